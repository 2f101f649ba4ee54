// Generation through the loaded library: objects made by plug-in id, scenes
// evaluated by the host's pass.
#include <gtest/gtest.h>

#include "../SceneHelpers.h"
#include "HostObject.h"
#include "PluginHarness.h"

namespace {

// Builds small scenes from the library's own object types, lets the host evaluate them and checks
// the cache left on the generator. SetUp starts the library, notes the live blocks and only then
// makes the document, so the document is not part of the baseline. Each test ends with freedClean,
// which frees the document, compares against that baseline and leaves doc null, so nothing may use
// the scene afterwards.
struct LoadedGeneration : ::testing::Test {
    void SetUp() override {
        h.overrideAllStrings();
        ASSERT_TRUE(h.openAndStart());
        baseline = h.host.allocator.liveByLabel();
        doc = h.host.allocDocument();
    }
    c4d::BaseObject* add(int32_t type, const char* name, c4d::BaseObject* parent) {
        return scene::place(doc, h.host.allocObject(type), name, parent);
    }
    bool freedClean() {
        h.host.freeAtom(doc);
        doc = nullptr;
        return h.host.allocator.liveByLabel() == baseline && h.host.liveNodes(host::NodeKind::Object) == 0;
    }

    PluginHarness h;
    c4d::BaseDocument* doc = nullptr;
    std::map<std::string, size_t> baseline;
};

TEST_F(LoadedGeneration, TheBranchRoad) {
    c4d::BaseObject* branch = add(1009761, "Branch", nullptr);
    c4d::BaseObject* circle = add(c4d::Osplinecircle, "profile", branch);
    circle->GetDataInstance()->SetReal(c4d::PRIM_CIRCLE_RADIUS, 5.0);
    auto* path = static_cast<c4d::SplineObject*>(h.host.allocPointObject(c4d::Ospline, 3, 0));
    path->GetPointW()[1] = c4d::Vector(0, 100, 0);
    path->GetPointW()[2] = c4d::Vector(20, 200, 0);
    // Added as the last child, so the circle stays ahead of the path under the branch.
    path->InsertUnderLast(branch);
    h.host.evaluate(doc, 1.0, nullptr);
    c4d::BaseObject* cache = branch->GetCache();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->GetType(), c4d::Opolygon);
    EXPECT_EQ(cache->GetName().Bytes(), "Branch");
    EXPECT_GT(static_cast<c4d::PolygonObject*>(cache)->GetPolygonCount(), 0);
    h.host.evaluate(doc, 1.0, nullptr);
    // Nothing changed between the two passes, so the second must keep the same cache object and
    // not build a new one.
    EXPECT_EQ(branch->GetCache(), cache);
    EXPECT_TRUE(freedClean());
}

TEST_F(LoadedGeneration, ASeparateVariationCopiesTheChildItsIndexPicks) {
    c4d::BaseObject* variation = add(1011514, "Variation", nullptr);
    variation->GetDataInstance()->SetBool(1115, true);
    variation->GetDataInstance()->SetLong(1000, 0);
    for (const char* name : {"first", "second", "third"}) add(c4d::Ocube, name, variation);
    h.host.evaluate(doc, 1.0, nullptr);
    c4d::BaseObject* cache = variation->GetCache();
    ASSERT_NE(cache, nullptr);
    // without a data tag the index 6001 reads 1: the second child
    EXPECT_EQ(cache->GetName().Bytes(), "second.0");
    EXPECT_EQ(cache->GetType(), c4d::Ocube);
    // The cache is the copied cube itself, with no children of its own.
    EXPECT_EQ(cache->GetDown(), nullptr);
    EXPECT_TRUE(freedClean());
}

}  // namespace
