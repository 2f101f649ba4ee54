// A generator whose component defaults cannot all be written is not made:
// the host's allocation, the plug-in menu and the scene builder all answer
// failure and every block comes back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Branch.h"
#include "C4dCurvatureSpline.h"
#include "Deviation.h"
#include "Hydra.h"
#include "PhyllotaxisOb.h"
#include "SceneBuilderHost.h"
#include "Tropism.h"
#include "Variation.h"

namespace {

using scenebuilder::SceneBuilderHost;

// The label of a curve value's block; each curve default needs at least one.
constexpr const char* kCurveLabel = "CurveData";

struct Generator {
    const char* name;
    int32_t id;
    int curveDefaults;  // curve-valued defaults of the component, from its parameter table
};

const Generator kGenerators[] = {
    {"Branch", BranchObject::ID, 8},
    {"Phyllotaxis", PhyllotaxisObject::ID, 4},
    {"Hydra", HydraObject::ID, 5},
    {"Variation", VariationObject::ID, 0},
    {"Curvature Spline", C4dCurvatureSpline::ID, 6},
    {"Tropism", TropismObject::ID, 1},
    {"Deviation", DeviationObject::ID, 1},
};

struct ObjectInitFailure : SceneBuilderHost {
    // Fails the (skip + 1)-th curve block from now on, runs make and answers
    // whether that failure was reached.
    template <class Make>
    bool failCurve(unsigned skip, Make make) {
        const uint64_t failures = host.allocator.failures();
        host.allocator.failLabel(kCurveLabel, skip);
        make();
        host.allocator.clearFailures();
        return host.allocator.failures() != failures;
    }
};

// Every curve block of the defaults fails in turn: no object, nothing left;
// once no failure is reached the object is made as usual.
TEST_F(ObjectInitFailure, AllocationWithAFailedCurveDefaultGivesNoObject) {
    for (const Generator& g : kGenerators) {
        SCOPED_TRACE(g.name);
        int refusals = 0;
        for (unsigned skip = 0; skip < 64; ++skip) {
            c4d::BaseObject* op = nullptr;
            if (!failCurve(skip, [&] { op = c4d::BaseObject::Alloc(g.id); })) {
                ASSERT_NE(op, nullptr);
                EXPECT_EQ(op->GetType(), g.id);
                c4d::BaseObject::Free(op);
                break;
            }
            ++refusals;
            EXPECT_EQ(op, nullptr) << skip;
            c4d::BaseObject::Free(op);
            ASSERT_TRUE(cleanAfterFree()) << skip;
        }
        if (g.curveDefaults == 0) {
            EXPECT_EQ(refusals, 0);
        } else {
            EXPECT_GE(refusals, g.curveDefaults);
        }
        EXPECT_TRUE(cleanAfterFree());
    }
}

TEST_F(ObjectInitFailure, TheMenuCreatesNothingWhenACurveDefaultFails) {
    for (const Generator& g : kGenerators) {
        if (g.curveDefaults == 0) continue;
        SCOPED_TRACE(g.name);
        c4d::BaseObject* op = nullptr;
        ASSERT_TRUE(failCurve(0, [&] { op = host.createFromMenu(g.id, doc); }));
        EXPECT_EQ(op, nullptr);
        EXPECT_EQ(doc->GetFirstObject(), nullptr);
        EXPECT_TRUE(host.recorder.menuCreations.empty());
        EXPECT_TRUE(cleanAfterFree());
    }
}

// The first curve block is the generator's own first default: the builder
// answers no name and registers nothing.
TEST_F(ObjectInitFailure, TheSceneBuilderMakesNoGeneratorWhenACurveDefaultFails) {
    const sylvo::CurveParam c("id", 0.0, 1.0, 0.0, 1.0);
    const std::string track =
        builder->createPathFromPoints("Track", false, sylvo::Matrix4(), 0, false, 0, {{0, 0, 0}, {0, 1, 0}});
    const std::string disc = builder->createNull(scenebuilder::record("Disc"));
    ASSERT_FALSE(track.empty() || disc.empty());
    const size_t registered = builder->objects().size();
    struct Road {
        const char* name;
        std::function<std::string()> create;
    };
    const Road roads[] = {
        {"Branch",
         [&] {
             return builder->createBranch(scenebuilder::record("Stem"), "", track, true, true, true, c, false, true, c,
                                          true, c, c, c, c, c, true, c, 0, 1.0, 10.0);
         }},
        {"Phyllotaxis",
         [&] {
             return builder->createPhyllotaxis(scenebuilder::record("Ball"), disc, c, c, true, false, c, true, 5.0, 1.0);
         }},
        {"Hydra", [&] { return builder->createHydra(scenebuilder::record("Star"), true, c, c, 0, c, c, 8.0, 1.0); }},
        {"Curvature Spline",
         [&] { return builder->createCurvatureSpline("Spine", true, c, c, c, c, c, c, 20.0, 1.0, 1.0); }},
        {"Tropism", [&] { return builder->createTropism("Pull", 0, 4, c); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        std::string name = "unset";
        ASSERT_TRUE(failCurve(0, [&] { name = road.create(); }));
        EXPECT_EQ(name, "");
        EXPECT_EQ(builder->objects().size(), registered);
        EXPECT_EQ(object(track)->GetUp(), nullptr);
        EXPECT_EQ(object(disc)->GetDown(), nullptr);
    }
    EXPECT_TRUE(cleanAfterFree());
}

}  // namespace
