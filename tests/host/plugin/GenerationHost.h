#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include "Branch.h"
#include "HostThread.h"
#include "InProcessHost.h"
#include "Main.h"
#include "PhyllotaxisOb.h"
#include "SylvoObjectData.h"
#include "SylvoTag.h"
#include "Tropism.h"
#include "Variation.h"
#include "c4d/c4d.h"

namespace generation {

constexpr c4d::Long kPlacer = 900101;
constexpr c4d::Long kCountingModifier = 900102;

// What the test component does: the roles it appends, whether it makes a
// quad of its own, and the outputs it hands back.
struct PlacerScript {
    std::vector<int32_t> roles;
    bool mesh = false;
    bool usesGeometry = false;
    std::vector<sylvo::ComponentOutput> outputs;
    int evaluations = 0;
};
inline PlacerScript& script() {
    static PlacerScript s;
    return s;
}

// A component that follows the script, as a plug-in object built like the
// plug-in's own.
class PlacerComponent : public virtual sylvo::Simple {
public:
    bool usesLinkedGeometry(sylvo::ParameterSource*) override { return script().usesGeometry; }
    bool listOutputTypes(sylvo::ParameterSource*, std::vector<int32_t>* types, uint32_t) override {
        types->insert(types->end(), script().roles.begin(), script().roles.end());
        return true;
    }
    int32_t evaluate(sylvo::ParameterSource*, sylvo::GeometryStream* geometry, int32_t mask,
                     std::vector<sylvo::ComponentOutput>* outputs, double) override;
};

class PlacerObject : public SylvoObjectData, public PlacerComponent {
public:
    static c4d::NodeData* Alloc() { return new (std::nothrow, "PlacerObject") PlacerObject; }
};

// A modifier that counts its calls and reports itself dirty while its
// container holds 1 at 7003.
class CountingModifier : public c4d::ObjectData {
public:
    static c4d::NodeData* Alloc() { return new (std::nothrow, "CountingModifier") CountingModifier; }
    void CheckDirty(c4d::BaseObject* op, c4d::BaseDocument*) override {
        if (op->GetDataInstance()->GetLong(7003) == 1) op->SetDirty(c4d::DIRTYFLAGS_DATA);
    }
};

struct GenerationHost : InProcessHost, ::testing::Test {
    GenerationHost();
    ~GenerationHost() override;

    c4d::BaseObject* add(c4d::Long type, const char* name, c4d::BaseObject* parent = nullptr);
    // Three points along y, then a kink: a path for a Branch.
    c4d::SplineObject* path(const char* name, c4d::BaseObject* parent);
    c4d::BaseObject* circle(const char* name, c4d::BaseObject* parent);
    void evaluate(c4d::BaseThread* thread = nullptr) { host.evaluate(doc, 1.0, thread); }
    size_t calls(const std::string& call, const std::string& object) const;
    static std::vector<std::string> childNames(c4d::BaseObject* o);
    static size_t tagsOf(c4d::BaseObject* o, c4d::Long type);
    // Links 0 .. n-1 of the type, moved along x by their index.
    static sylvo::ComponentOutput output(int32_t type, int32_t links);
    bool cleanAfterFree();

    c4d::BaseDocument* doc = nullptr;
    std::map<std::string, size_t> baseline;
    size_t objectsBefore = 0;
};

}  // namespace generation
