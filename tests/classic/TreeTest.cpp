// The classic tree: its trunk, its branch, tip and base placements.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "classic/ClassicTree.h"
#include "classic/TreeFixture.h"
#include "foundation/ExpressionGlobals.h"
#include "foundation/MersenneTwister.h"

using namespace sylvo;
using classic_test::constant;
using classic_test::expectNear;
using classic_test::TreeRig;
using classic_test::turnX;
using classic_test::turnZ;

namespace {

constexpr double kPi = 3.141592653589793;

// The default branch density, the polyline (0, 0), (0.5, 0.2), (1, 0.1) of
// area 0.125, reaches i × 0.125 / 11 at these x (i = 1 … 10), solved by hand
// on each linear piece: 0.2x² = a below 0.5, then x = 1.5 − √(1 − 10(a − 0.05)).
const double kDefaultKnots[] = {0.2383656473113981, 0.337099931231621,  0.41286141192238524,
                                0.4767312946227962, 0.5346927008365772, 0.5954659662667091,
                                0.6606279403354823, 0.7312938852141926, 0.8091507202922426,
                                0.8969773108444726};

// What a branch placement does to a child's point p on a straight trunk
// whose frame at t has identity axes: Rz(φ), Rx(∓a), Rz(θ), scale g, then up to t.
Vector branchMove(Vector p, double phi, double a, double theta, double g, double t) {
    p = turnZ(turnX(turnZ(p, phi), a), theta) * g;
    return p + Vector(0, 0, t);
}

void expectPlacement(const Matrix4& m, double phi, double a, double theta, double g, double t) {
    for (const Vector& p : {Vector(1, 0, 0), Vector(0, 1, 0), Vector(0, 0, 1), Vector(0.3, -2, 0.7)}) {
        // The trunk's frames pass the tropisms in float.
        expectNear(m.transformPoint(p), branchMove(p, phi, a, theta, g, t), 1e-6);
    }
}

}  // namespace

TEST(ClassicTree, RolesAndDefaults) {
    ClassicTree tree;
    std::vector<int32_t> types;
    EXPECT_TRUE(tree.listOutputTypes(nullptr, &types, 5));
    EXPECT_EQ(types, (std::vector<int32_t>{1, 4, 8, 16, 16}));
    EXPECT_EQ(tree.getName(), "ClassicTree");
    EXPECT_TRUE(tree.usesLinkedGeometry(nullptr));
    ParamSet params;
    ASSERT_TRUE(tree.initParams(&params, 1.0));
    EXPECT_EQ(params.getReal(TreeParam::Segments), 19.0);
    EXPECT_EQ(params.getReal(TreeParam::BranchCount), 10.0);
    EXPECT_EQ(params.getInt(TreeParam::Version), 6);
    EXPECT_TRUE(params.getBool(TreeParam::Top));
    // The screw's ends lie above its range and stay there.
    const CurveParam* screw = params.getCurve(TreeParam::Screw);
    ASSERT_NE(screw, nullptr);
    EXPECT_EQ(screw->getMax(), kPi);
    EXPECT_EQ(screw->getPointByIndex(0)->y, 3.8832221);
    EXPECT_EQ(params.getCurve(TreeParam::GeomScale)->getMax(), 2.0);
    EXPECT_FALSE(tree.initParams(nullptr, 1.0));
}

TEST(ClassicTree, DefaultTrunkIsStraightWithBranchesAtItsInnerKnots) {
    TreeRig rig;
    EXPECT_EQ(rig.run(), 28);
    ASSERT_EQ(rig.outputs.size(), 3u);
    const std::vector<Link>& branches = rig.branches();
    ASSERT_EQ(branches.size(), 10u);
    double sigma = kPi;
    for (size_t k = 0; k < branches.size(); ++k) {
        SCOPED_TRACE(k);
        const Link& b = branches[k];
        EXPECT_NEAR(b.position, kDefaultKnots[k], 1e-12);
        EXPECT_EQ(b.index, static_cast<int32_t>(k));
        EXPECT_EQ(b.count, 10);
        EXPECT_TRUE(b.hasInstanceData);
        sigma += 3.8832221;
        expectPlacement(b.transform, kPi, -0.4, -sigma, 1.0, b.position);
    }
    EXPECT_EQ(rig.tip().position, 1.0);
    EXPECT_EQ(rig.tip().index, 0);
    EXPECT_EQ(rig.tip().count, 1);
    expectNear(rig.tip().transform.row(3), {0, 0, 1}, 1e-6);
    const Link& base = rig.output(16)->links.at(0);
    EXPECT_EQ(base.transform, Matrix4());
    EXPECT_FALSE(base.hasInstanceData);

    // 12 knots and 7 samples between them: 19 rings straight up to 1.
    const std::vector<Vector> rings = rig.rings();
    ASSERT_EQ(rings.size(), 19u);
    for (size_t j = 0; j < rings.size(); ++j) {
        EXPECT_NEAR(rings[j].x, 0.0, 1e-7);
        EXPECT_NEAR(rings[j].y, 0.0, 1e-7);
        if (j > 0) {
            EXPECT_GT(rings[j].z, rings[j - 1].z);
        }
    }
    EXPECT_NEAR(rings.back().z, 1.0, 1e-6);
}

TEST(ClassicTree, HalfGrownTreeStopsItsBranchesAndTipAtHalf) {
    TreeRig rig;
    rig.params.growth = 0.5;
    rig.params.setCurve(TreeParam::Scale, constant(0.6));
    rig.run();
    const std::vector<Link>& branches = rig.branches();
    ASSERT_EQ(branches.size(), 4u);  // the knots below 0.5
    for (size_t k = 0; k < branches.size(); ++k) {
        EXPECT_NEAR(branches[k].position, kDefaultKnots[k], 1e-12);
        EXPECT_NEAR(branches[k].growth, 0.3, 1e-12);
    }
    // The tip sits at t = 0.5, blended between the frames around it; its
    // position is the t of the frame above.
    const Link& tip = rig.tip();
    expectNear(tip.transform.row(3), {0, 0, 0.5}, 1e-6);
    EXPECT_GE(tip.position, 0.5);
    EXPECT_LE(tip.position, kDefaultKnots[4]);
    EXPECT_NEAR(tip.growth, 0.3, 1e-12);
    // The surface ends there, closed onto the tip.
    const std::vector<Vector> rings = rig.rings();
    ASSERT_FALSE(rings.empty());
    expectNear(rings.back(), {0, 0, 0.5}, 1e-6);
}

TEST(ClassicTree, PairsArrangeTheBranches) {
    struct Case {
        int32_t pairs;
        int perPosition;
        double phi;
        bool halfTurns;  // the screw is the constant π, not 20210
    };
    const Case cases[] = {{0, 1, kPi, false},      {1, 1, -kPi / 2, false}, {2, 1, kPi, true},
                          {3, 1, -kPi / 2, true},  {4, 2, kPi, true},       {5, 2, -kPi / 2, true},
                          {17, 1, kPi, false},     {-1, 1, kPi, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Pairs " << c.pairs);
        TreeRig rig;
        rig.params.setInt(TreeParam::Pairs, c.pairs);
        rig.params.setCurve(TreeParam::Screw, constant(0.3));
        rig.run(4);
        const std::vector<Link>& branches = rig.branches();
        ASSERT_EQ(branches.size(), 10u * c.perPosition);
        double sigma = kPi;
        for (size_t k = 0; k < 10; ++k) {
            sigma += c.halfTurns ? kPi : 0.3;
            for (int side = 0; side < c.perPosition; ++side) {
                const Link& b = branches[k * c.perPosition + side];
                EXPECT_EQ(b.index, static_cast<int32_t>(k * c.perPosition + side));
                EXPECT_EQ(b.count, 10);
                EXPECT_NEAR(b.position, kDefaultKnots[k], 1e-12);
                // The second of a pair is the mirror image across the trunk.
                expectPlacement(b.transform, c.phi, side == 0 ? -0.4 : 0.4, -sigma, 1.0, b.position);
            }
        }
        if (c.halfTurns && c.perPosition == 1) {
            // Consecutive branches lean to opposite sides.
            const Vector a = branches[0].transform.row(2), b = branches[1].transform.row(2);
            EXPECT_NEAR(a.x, -b.x, 1e-6);
            EXPECT_NEAR(a.y, -b.y, 1e-6);
        }
    }
}

TEST(ClassicTree, OutputsFollowTheMask) {
    struct Case {
        int32_t mask, result;
        std::vector<int32_t> types;
    };
    const Case cases[] = {{28, 28, {4, 8, 16}}, {1, 0, {}}, {4, 4, {4}}, {8, 8, {8}},
                          {16, 16, {16}},       {24, 24, {8, 16}}, {0, 0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        TreeRig rig;
        EXPECT_EQ(rig.run(c.mask), c.result);
        ASSERT_EQ(rig.outputs.size(), c.types.size());
        for (size_t k = 0; k < c.types.size(); ++k) {
            EXPECT_EQ(rig.outputs[k].type, c.types[k]);
            EXPECT_FALSE(rig.outputs[k].flag);
        }
        // The trunk is swept whatever the mask.
        EXPECT_EQ(rig.rings().size(), 19u);
    }
}

TEST(ClassicTree, ProfileThatIsNoCurveGivesNoTrunkButTheSamePlacements) {
    TreeRig withCurve;
    withCurve.run();
    for (bool unlinked : {false, true}) {
        TreeRig rig;
        rig.profile.isMesh = true;
        if (unlinked) rig.params.geometryLink = nullptr;
        EXPECT_EQ(rig.run(), 28);
        EXPECT_TRUE(rig.stream.tokens.empty());
        ASSERT_EQ(rig.branches().size(), withCurve.branches().size());
        for (size_t k = 0; k < rig.branches().size(); ++k) {
            EXPECT_EQ(rig.branches()[k].transform, withCurve.branches()[k].transform);
        }
    }
}

TEST(ClassicTree, ProfileMovedByItsInverseWithTheOriginTimesTheSize) {
    // Profile point (1, 0, 0) with a local move by (0.5, 0.25, 0) and a local
    // turn: the inverse's axes apply as they are, its origin times the size 2.
    TreeRig rig;
    rig.params.setReal(20102, 2.0);
    rig.params.setCurve(TreeParam::Shape, constant(1.0));
    rig.profile.curve.setPoint(0, {1, 0, 0}, 0.0);
    Matrix4 local = Matrix4::rotateZ(0.5);
    local.setRow(3, {0.5, 0.25, 0});
    rig.profile.local = local;
    rig.run(0);
    const Matrix4 inverse = Matrix4::inverse(local);
    const Vector want = inverse.transformDirection({1, 0, 0}) + inverse.row(3) * 2.0;
    expectNear(rig.rings().at(0), {want.x, want.y, 0}, 1e-12);
}

TEST(ClassicTree, MissingCurvesOrNoGrowthMakeNothing) {
    const int64_t curves[] = {20205, 20206, 20208, 20209, 20210, 20211, 20212,
                              20213, 20214, 20216, 20217, 20107};
    for (int64_t id : curves) {
        SCOPED_TRACE(id);
        TreeRig rig;
        rig.params.hidden = id;
        EXPECT_EQ(rig.run(), 0);
        EXPECT_TRUE(rig.outputs.empty());
        EXPECT_TRUE(rig.stream.tokens.empty());
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const auto& [growth, initial] : {std::pair{0.0, 1.0}, std::pair{1.0, 1e-9}, std::pair{1.0, -1.0},
                                          std::pair{nan, 1.0}, std::pair{1.0, inf}}) {
        SCOPED_TRACE(testing::Message() << growth << " × " << initial);
        TreeRig rig;
        rig.params.growth = growth;
        rig.params.setReal(TreeParam::InitialScale, initial);
        EXPECT_EQ(rig.run(), 0);
        EXPECT_TRUE(rig.outputs.empty());
        EXPECT_TRUE(rig.stream.tokens.empty());
    }
}

TEST(ClassicTree, DefaultAlignmentLeansTheTrunk) {
    // Axis 0 with amount 1: makeFrameTransform turns z onto −x, pushes it up
    // by k = 2t and aims back, so a frame at t turns about y towards +x by
    // atan(2t). A straight frame at height h = t moves to h·(2t, 0, 1)/√(1 + 4t²):
    // every ring origin p has y = 0 and x = 2·z·|p|, and the tip is (2, 0, 1)/√5.
    TreeRig rig;
    rig.params.setReal(20105, 1.0);
    rig.run();
    const std::vector<Vector> rings = rig.rings();
    ASSERT_EQ(rings.size(), 19u);
    for (const Vector& p : rings) {
        EXPECT_NEAR(p.y, 0.0, 1e-6);
        EXPECT_NEAR(p.x, 2.0 * p.z * length(p), 1e-6);
    }
    expectNear(rig.tip().transform.row(3), Vector(2, 0, 1) / std::sqrt(5.0), 1e-6);
    expectNear(rig.tip().transform.row(2), Vector(2, 0, 1) / std::sqrt(5.0), 1e-6);
}

TEST(ClassicTree, CurvesAreReadInPlacingOrder) {
    // Per branch: GeomScale, screw, Angle, Scale, Shape, Dense, each drawing
    // once from the process-wide rnd generator, whose draws a copy predicts.
    TreeRig rig;
    rig.params.geometryLink = nullptr;  // no sweep: the Shape curve is read by the branches alone
    rig.params.setCurve(TreeParam::GeomScale, CurveParam("1+0.25*rnd(1)", -10, 10, 0, 0));
    rig.params.setCurve(TreeParam::Screw, CurveParam("rnd(1)", -10, 10, 0, 0));
    rig.params.setCurve(TreeParam::Angle, CurveParam("rnd(1)", -10, 10, 0, 0));
    for (int64_t id : {TreeParam::Scale, TreeParam::Shape, TreeParam::Dense}) {
        rig.params.setCurve(id, CurveParam("0.5+0.25*rnd(1)", -10, 10, 0, 0));
    }
    MersenneTwister predicted = rndGenerator;
    auto next = [&] { return 2.0 * predicted.genrand() - 1.0; };
    rig.run(4);
    const std::vector<Link>& branches = rig.branches();
    ASSERT_EQ(branches.size(), 10u);
    double sigma = kPi;
    for (size_t k = 0; k < branches.size(); ++k) {
        SCOPED_TRACE(k);
        const double g = 1 + 0.25 * next();
        sigma += next();
        const double a = next();
        const double growth = 0.5 + 0.25 * next();
        const double thickness = 0.5 + 0.25 * next();
        const double density = 0.5 + 0.25 * next();
        expectPlacement(branches[k].transform, kPi, -a, -sigma, g, branches[k].position);
        EXPECT_DOUBLE_EQ(branches[k].growth, growth);
        EXPECT_DOUBLE_EQ(branches[k].thickness, thickness);
        EXPECT_DOUBLE_EQ(branches[k].density, density);
    }
    EXPECT_EQ(rndGenerator.genrand(), predicted.genrand());
}
