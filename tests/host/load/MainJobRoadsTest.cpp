// The main job's roads through the loaded library: each generator made from
// the menu, evaluated, converted and written as OBJ text, with the objects,
// point and polygon counts worked out by hand; the host's live objects and
// allocations back where they started after each road.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "HostNode.h"
#include "MainJob.h"
#include "PluginHarness.h"
#include "c4d/BaseContainer.h"
#include "c4d/BaseDocument.h"
#include "c4d/BaseObject.h"
#include "c4d/DescID.h"
#include "c4d/Ids.h"

namespace {

constexpr int32_t kTropism = 1011500;

// One "g" group of an OBJ text: its name, its "v" and "f" lines.
struct Group {
    std::string name;
    size_t points = 0;
    size_t polygons = 0;
    bool operator==(const Group&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Group& g) {
    return out << g.name << " (" << g.points << " points, " << g.polygons << " polygons)";
}

// The groups in order, and every "v" line's text.
struct ObjSummary {
    std::vector<Group> groups;
    std::vector<std::string> vertexLines;
};

ObjSummary summarise(const std::string& text) {
    ObjSummary s;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.compare(0, 2, "g ") == 0) s.groups.push_back(Group{line.substr(2)});
        if (s.groups.empty()) continue;
        if (line.compare(0, 2, "v ") == 0) {
            ++s.groups.back().points;
            s.vertexLines.push_back(line);
        }
        if (line.compare(0, 2, "f ") == 0) ++s.groups.back().polygons;
    }
    return s;
}

struct JobRoads : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(h.openAndStart());
        liveBefore = h.host.allocator.liveByLabel();
        objectsBefore = h.host.liveNodes(host::NodeKind::Object);
    }
    // Converts the scene, frees it and answers what was written; the host
    // must hold what it held before the road.
    ObjSummary run(c4d::BaseDocument* doc) {
        std::string text;
        host::ObjCounts counts;
        EXPECT_TRUE(host::convertDocument(h.host, doc, text, counts));
        host::freeDocument(h.host, doc);
        EXPECT_EQ(h.host.allocator.liveByLabel(), liveBefore);
        EXPECT_EQ(h.host.liveNodes(host::NodeKind::Object), objectsBefore);
        ObjSummary s = summarise(text);
        EXPECT_EQ(s.groups.size(), counts.objects);
        size_t points = 0, polygons = 0;
        for (const Group& g : s.groups) points += g.points, polygons += g.polygons;
        EXPECT_EQ(points, counts.points);
        EXPECT_EQ(polygons, counts.polygons);
        return s;
    }
    c4d::BaseDocument* scene(const char* generator, const std::vector<int32_t>& children = {}) {
        return host::buildJobScene(h.host, host::generatorId(generator), children);
    }

    PluginHarness h;
    std::map<std::string, size_t> liveBefore;
    size_t objectsBefore = 0;
};

// The counts, worked by hand from the stand-in's written rules (line
// building, primitives) and the sweep's grid:
//
// Branch: the profile circle (radius 20, 20 degrees) gives its line in the
//   fewest equal steps within the angle, 360 / 20 = 18 points, closed. The
//   path (3 control points, cubic, mode 2 with 9 intermediate points) gives
//   2 spans of 9 + 1 steps plus its end point, 21 line points, one Link each
//   (fully grown, nothing pruned). The patch has 18 + 1 columns (the first
//   repeated) and 21 rows; closed rows drop the repeated column: 21 * 18 =
//   378 points and (19 - 1) * (21 - 1) = 360 quads; no caps by default.
// Cube: 6 faces of one segment with points of their own: 24 points, 6 quads.
// Sphere: 24 segments around, 12 rings: 24 * 11 + 2 = 266 points, 24 * 12 =
//   288 polygons (triangles at the poles).
// Merged copies (1115 false from the menu) join one polygon object named
//   like the converted child; the Null around a single child is dropped.
// Phyllotaxis: 50 elements (count 50.0): 50 cubes, 1200 points, 300 quads.
// Hydra: 8 arms: 8 spheres (2128, 2304), or 8 cubes (192, 48).
// Variation (separate copies from the menu), children cube, cube, sphere:
//   mode 2 with seed 4357, no data tag so index 1, so the second draw of
//   MT19937 seeded the linear-congruential way. A short Python version of
//   the generator (word i = 69069 * word i-1, the published tempering,
//   divided by 4294967295) prints the draws [0.8173300600185361,
//   0.9990608997175147]; trunc(0.99906... * 3) = 2: the sphere, one copy
//   named "Sphere.0".
TEST_F(JobRoads, EachGeneratorFromTheMenuWritesItsCountedObjects) {
    struct Road {
        const char* what;
        std::function<c4d::BaseDocument*(JobRoads&)> build;
        std::vector<Group> expected;
    };
    const Road roads[] = {
        {"a Branch", [](JobRoads& t) { return t.scene("branch"); }, {{"Branch", 378, 360}}},
        {"a Phyllotaxis with a cube", [](JobRoads& t) { return t.scene("phyllotaxis", {c4d::Ocube}); },
         {{"Cube", 50 * 24, 50 * 6}}},
        {"a Hydra with its sphere", [](JobRoads& t) { return t.scene("hydra"); }, {{"Sphere", 8 * 266, 8 * 288}}},
        {"a Hydra with an active cube",
         [](JobRoads& t) {
             c4d::BaseDocument* doc = t.h.host.allocDocument();
             t.h.host.controls.activeDocument = doc;
             c4d::BaseObject* cube = t.h.host.allocObject(c4d::Ocube);
             doc->InsertObject(cube, nullptr, nullptr);
             t.h.host.controls.activeObject = cube;
             c4d::BaseObject* hydra = t.h.host.createFromMenu(host::generatorId("hydra"), doc);
             EXPECT_EQ(hydra->GetDown(), cube);
             EXPECT_EQ(doc->GetFirstObject(), hydra);
             EXPECT_EQ(hydra->GetNext(), nullptr);
             return doc;
         },
         {{"Cube", 8 * 24, 8 * 6}}},
        {"a Variation with three children",
         [](JobRoads& t) { return t.scene("variation", {c4d::Ocube, c4d::Ocube, c4d::Osphere}); },
         {{"Sphere.0", 266, 288}}},
    };
    for (const Road& r : roads) {
        SCOPED_TRACE(r.what);
        c4d::BaseDocument* doc = r.build(*this);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(run(doc).groups, r.expected);
    }
}

TEST_F(JobRoads, ATropismUnderTheBranchPathKeepsTheCountsAndMovesThePoints) {
    const ObjSummary plain = run(scene("branch"));
    c4d::BaseDocument* doc = scene("branch");
    ASSERT_NE(doc, nullptr);
    c4d::BaseObject* path = doc->GetFirstObject()->GetDown()->GetNext();
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->GetType(), c4d::Ospline);
    c4d::BaseObject* tropism = h.host.allocObject(kTropism);
    ASSERT_NE(tropism, nullptr);
    tropism->InsertUnder(path);
    // Pulled towards +x, across the path's course along y.
    ASSERT_TRUE(tropism->SetParameter(c4d::DescID(c4d::DescLevel(7000)), c4d::GeData(c4d::Long(0)),
                                      c4d::DESCFLAGS_SET_0));
    const ObjSummary bent = run(doc);
    EXPECT_EQ(bent.groups, plain.groups);
    ASSERT_EQ(bent.vertexLines.size(), plain.vertexLines.size());
    size_t moved = 0;
    for (size_t i = 0; i < bent.vertexLines.size(); ++i) moved += bent.vertexLines[i] != plain.vertexLines[i];
    // The first ring stays at the path's start; the rest bends.
    EXPECT_GT(moved, bent.vertexLines.size() / 2);
}

// The Branch's node elements are merged copies of a generator: each is
// converted outside the document, in the document the Branch is evaluated
// in. Defaults give 10 nodes (the distribution's control polygon (0, 0),
// (0.5, 0.5), (1, 0.2) holds 0.3, the nodes sit at k * 0.3 / 11, k = 1..10,
// all before the end) of one element each; each Phyllotaxis places 50 cubes.
// The sweep's 378 points and 360 quads come first in the same totals.
TEST_F(JobRoads, ABranchCarryingPhyllotaxisLeavesConvertsEveryLeaf) {
    c4d::BaseDocument* doc = scene("branch");
    ASSERT_NE(doc, nullptr);
    c4d::BaseObject* branch = doc->GetFirstObject();
    c4d::BaseObject* leaves = h.host.createFromMenu(host::generatorId("phyllotaxis"), doc);
    ASSERT_NE(leaves, nullptr);
    leaves->Remove();
    leaves->InsertUnderLast(branch);
    h.host.allocObject(c4d::Ocube)->InsertUnderLast(leaves);
    const size_t console = h.host.recorder.console.size();
    size_t points = 0, polygons = 0;
    for (const Group& g : run(doc).groups) points += g.points, polygons += g.polygons;
    EXPECT_EQ(points, 378u + 10 * 50 * 24);
    EXPECT_EQ(polygons, 360u + 10 * 50 * 6);
    EXPECT_EQ(h.host.recorder.console.size(), console);  // no component failed
}

}  // namespace
