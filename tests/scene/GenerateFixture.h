#pragma once

#include <memory>
#include <string>
#include <vector>

#include "components/TokenRecorder.h"
#include "foundation/MemoryMesh.h"
#include "foundation/PolygonStream.h"
#include "foundation/ProgressHolder.h"
#include "scene/GenerateState.h"
#include "scene/NameCodes.h"
#include "scene/SceneFixture.h"
#include "scene/World.h"

namespace sylvo::test {

// One written group of the recorded stream: the name code and material it
// carries (-2 when it carries none) and the points written inside it.
struct Group {
    int64_t nameCode = -2;
    int64_t material = -2;
    std::vector<Vector> points;
};

// Splits the recorded tokens at each begin(2) into groups.
inline std::vector<Group> groupsOf(const std::vector<TokenRecorder::Token>& tokens) {
    std::vector<Group> groups;
    for (size_t k = 0; k < tokens.size(); ++k) {
        const TokenRecorder::Token& t = tokens[k];
        if (t.kind == 'b' && t.number == 2) groups.emplace_back();
        if (groups.empty()) continue;
        if (t.kind == 'b' && t.number == 8 && k + 2 < tokens.size()) {
            groups.back().nameCode = tokens[k + 2].number;
        }
        if (t.kind == 'b' && t.number == 7 && k + 1 < tokens.size()) {
            groups.back().material = tokens[k + 1].number;
        }
        if (t.kind == 'p') groups.back().points.push_back(t.point);
    }
    return groups;
}

// A World with a reporter behind its own progress holder, generated into a
// token recorder or, through a polygon stream, into a mesh.
struct Scene {
    World world;
    std::vector<Seen> seen;
    RecordingReporter reporter;
    ProgressHolder holder{&reporter};

    bool generateInto(GeometryStream* out) {
        GenerateState root(&holder);
        lastNames.clear();
        const bool done = world.generate(root, out);
        if (root.nameCodes) lastNames = root.nameCodes->entries();
        return done;
    }
    bool record(TokenRecorder* recorder) { return generateInto(recorder); }
    bool mesh(MemoryMesh* mesh) {
        PolygonStream stream(mesh, 1);
        return generateInto(&stream);
    }
    // Shapes in the order they were evaluated.
    std::vector<std::string> evaluated() const {
        std::vector<std::string> names;
        for (const Seen& s : seen) names.push_back(s.shape);
        return names;
    }

    std::map<std::string, int> lastNames;
};

inline bool near(const Vector& a, const Vector& b, double tolerance = 1e-9) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance &&
           std::fabs(a.z - b.z) <= tolerance;
}

}  // namespace sylvo::test
