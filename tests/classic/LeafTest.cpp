// The classic leaf: a unit spine tilted by two tropisms, closed at its tip.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "classic/ClassicFixture.h"
#include "classic/ClassicHorn.h"
#include "classic/ClassicLeaf.h"
#include "components/TokenRecorder.h"
#include "foundation/ParamsWithout.h"

using namespace sylvo;
using classic_test::constant;
using classic_test::expectNear;

namespace {

// A leaf at its defaults with every curve set, ten segments straight up z,
// the alignment off and an open two-point profile from (1, 0) to (2, 0).
struct LeafRig {
    ClassicLeaf leaf;
    test::ParamsWithout params;
    classic_test::ProfileProxy profile;
    test::TokenRecorder stream;
    std::vector<ComponentOutput> outputs;

    LeafRig() {
        leaf.initParams(&params, 1.0);
        params.setReal(20105, 0.0);
        params.setReal(HornParam::Segments, 10);
        params.setReal(HornParam::AdvanceScale, 1);
        params.setCurve(HornParam::Radius, constant(1));
        for (int64_t id = HornParam::TurnX; id <= HornParam::Scale; ++id) params.setCurve(id, constant(0));
        params.setCurve(HornParam::AdvanceZ, constant(1));
        profile.curve.resize(2, 1);
        profile.curve.setSegment(0, 2, false);
        profile.curve.setPoint(0, {1, 0, 0}, 0.0);
        profile.curve.setPoint(1, {2, 0, 0}, 1.0);
        params.geometryLink = &profile;
    }

    int32_t run(int32_t mask = 24) {
        outputs.clear();
        return leaf.evaluate(&params, &stream, mask, &outputs, 1.0);
    }

    std::vector<Vector> patch() const {
        const std::vector<std::vector<Vector>> patches = stream.patchPoints();
        return patches.size() == 1 ? patches[0] : std::vector<Vector>{};
    }
};

// A base that lays the leaf's z axis along world x.
Matrix4 horizontal() { return Matrix4::rotateY(1.5707963267948966); }

}  // namespace

TEST(ClassicLeaf, Roles) {
    ClassicLeaf leaf;
    std::vector<int32_t> types;
    EXPECT_TRUE(leaf.listOutputTypes(nullptr, &types, 4));
    EXPECT_EQ(types, (std::vector<int32_t>{1, 8, 16, 16}));
    EXPECT_EQ(leaf.getName(), "ClassicLeaf");
    ParamSet params;
    ASSERT_TRUE(leaf.initParams(&params, 1.0));
    for (int64_t id : {20510, 20511}) {
        const CurveParam* c = params.getCurve(id);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->evaluate(0.5), 0.0);
    }
    EXPECT_NE(params.getCurve(HornParam::Steps), nullptr);  // the horn's defaults come first
}

TEST(ClassicLeaf, UnitSpineClosedAtTheTip) {
    struct Case {
        const char* name;
        double segments, size;
        int32_t mask, result;
        std::vector<int32_t> types;
        size_t rings;
        size_t tips;
    };
    const Case cases[] = {
        {"ten segments", 10, 1, 24, 24, {8, 16}, 11, 1},
        {"size scales the positions", 10, 2.5, 24, 24, {8, 16}, 11, 1},
        {"tip only", 4, 1, 8, 8, {8}, 5, 1},
        {"mask 4: no output, the surface all the same", 10, 1, 4, 0, {}, 11, 0},
        {"no frames: an empty tip", -1, 1, 24, 24, {8, 16}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LeafRig rig;
        rig.params.setReal(HornParam::Segments, c.segments);
        rig.params.setReal(20102, c.size);
        // The horn's length, top and smooth have no effect on a leaf.
        rig.params.setReal(HornParam::Length, 0.05);
        rig.params.setBool(HornParam::Top, false);
        rig.params.setBool(HornParam::Smooth, false);
        EXPECT_EQ(rig.run(c.mask), c.result);
        ASSERT_EQ(rig.outputs.size(), c.types.size());
        for (size_t k = 0; k < c.types.size(); ++k) EXPECT_EQ(rig.outputs[k].type, c.types[k]);

        const std::vector<Vector> points = rig.patch();
        ASSERT_EQ(points.size(), 2 * c.rings);
        if (c.rings > 0) {
            // The last ring falls onto the tip's origin.
            expectNear(points[points.size() - 2], {0, 0, c.size}, 1e-6);
            expectNear(points.back(), {0, 0, c.size}, 1e-6);
        }
        if (!(c.mask & 8)) continue;
        ASSERT_EQ(rig.outputs[0].links.size(), c.tips);
        if (c.tips) {
            const Link& tip = rig.outputs[0].links[0];
            expectNear(tip.transform.row(3), {0, 0, c.size}, 1e-6);
            EXPECT_EQ(tip.position, 1.0);
            EXPECT_TRUE(tip.hasInstanceData);
        }
    }
}

TEST(ClassicLeaf, UpAndDownTiltTheirOwnWay) {
    // Lying along world x, an upward tilt (20510) lifts the tip and a
    // downward one (20511) lowers it; swapping the curves swaps the sides.
    struct Case {
        double up, down;
        double sign;
    };
    for (const Case& c : {Case{1, 0, +1}, Case{0, 1, -1}, Case{0.3, 0, +1}}) {
        SCOPED_TRACE(testing::Message() << "up " << c.up << " down " << c.down);
        LeafRig rig;
        rig.params.globalMatrix = Matrix4::inverse(horizontal());
        rig.params.setCurve(20510, constant(c.up));
        rig.params.setCurve(20511, constant(c.down));
        rig.run(8);
        const Vector world = horizontal().transformPoint(rig.outputs[0].links[0].transform.row(3));
        EXPECT_GT(c.sign * world.z, 0.05);
    }
}

TEST(ClassicLeaf, ProfileMappedByItsInverseAlone) {
    // Unlike the horn, no size conjugation: p − (0.5, 0.25, 0) whatever the size.
    // Screw, flap and scale must be there but turn nothing.
    LeafRig rig;
    rig.params.setReal(20102, 2.0);
    for (int64_t id : {HornParam::Screw, HornParam::Flap, HornParam::Scale}) {
        rig.params.setCurve(id, constant(0.7));
    }
    rig.profile.local = Matrix4::translation({0.5, 0.25, 0});
    rig.run(0);
    const std::vector<Vector> points = rig.patch();
    ASSERT_EQ(points.size(), 22u);
    expectNear(points[0], {0.5, -0.25, 0}, 1e-12);
    expectNear(points[1], {1.5, -0.25, 0}, 1e-12);
}

TEST(ClassicLeaf, MissingInputs) {
    const int64_t curves[] = {20107, 20405, 20406, 20407, 20408, 20409, 20410,
                              20411, 20412, 20413, 20414, 20510, 20511};
    for (int64_t id : curves) {
        SCOPED_TRACE(id);
        LeafRig rig;
        rig.params.hidden = id;
        EXPECT_EQ(rig.run(), 0);
        EXPECT_TRUE(rig.outputs.empty());
        EXPECT_TRUE(rig.stream.tokens.empty());
    }
    LeafRig withoutSteps;
    withoutSteps.params.hidden = HornParam::Steps;  // not read by a leaf
    EXPECT_EQ(withoutSteps.run(), 24);
    for (double size : {0.0, std::numeric_limits<double>::quiet_NaN()}) {
        LeafRig rig;
        rig.params.setReal(20102, size);
        EXPECT_EQ(rig.run(), 0);
        EXPECT_TRUE(rig.stream.tokens.empty());
    }
    LeafRig meshProfile;
    meshProfile.profile.isMesh = true;
    EXPECT_EQ(meshProfile.run(), 24);
    EXPECT_TRUE(meshProfile.stream.tokens.empty());
    EXPECT_EQ(meshProfile.outputs.size(), 2u);
}

TEST(ClassicLeaf, AlignsTheInverseOfTheParentRelativeMatrixUnconjugated) {
    // Axis 2 at amount 1 stands the z axis of m = inverse(M4 × inverse(M5))
    // straight up, and the base placement is that rotation itself.
    std::mt19937 random(4104);
    std::uniform_real_distribution<double> angle(-3.0, 3.0), move(-2.0, 2.0);
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        LeafRig rig;
        rig.params.setInt(20103, 2);
        rig.params.setReal(20105, 1.0);
        rig.params.globalMatrix = classic_test::rigid(angle(random), angle(random), angle(random),
                                                      {move(random), move(random), move(random)});
        rig.params.localMatrix = classic_test::rigid(angle(random), angle(random), angle(random),
                                                     {move(random), move(random), move(random)});
        rig.run(16);
        const Matrix4& b = rig.outputs.back().links.at(0).transform;
        const Matrix4 m = Matrix4::inverse(
            Matrix4::multiply(rig.params.globalMatrix, Matrix4::inverse(rig.params.localMatrix)));
        expectNear(Matrix4::multiply(b, m).row(2), {0, 0, 1}, 1e-5);
        expectNear(b.row(3), {0, 0, 0}, 1e-12);
    }
}
