// What the classic tree's version changes, one row per version.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "classic/ClassicTree.h"
#include "classic/TreeFixture.h"

using namespace sylvo;
using classic_test::constant;
using classic_test::expectNear;
using classic_test::TreeRig;
using classic_test::turnX;
using classic_test::turnZ;

namespace {

constexpr double kPi = 3.141592653589793;

// Three branches over an even density, nine segments, a density of 0.5
// handed in, growth scale 2 (so u = t / 2) and Pairs 1.
void evenTree(TreeRig& rig, int32_t version) {
    rig.params.setInt(TreeParam::Version, version);
    rig.params.setCurve(TreeParam::BranchDensity, CurveParam("id", 0, 1, 1, 1));
    rig.params.setReal(TreeParam::BranchCount, 3);
    rig.params.setReal(TreeParam::Segments, 9);
    rig.params.setReal(TreeParam::WobbleSamples, 0);
    rig.params.setReal(TreeParam::InitialScale, 2);
    rig.params.setInt(TreeParam::Pairs, 1);
    rig.params.setCurve(TreeParam::Dense, CurveParam("id", 0, 1, 0.2, 0.8));
    rig.params.setCurve(TreeParam::Scale, constant(0.5));
    rig.params.setCurve(TreeParam::Shape, constant(0.5));
    rig.params.setCurve(TreeParam::Screw, constant(0.3));
    rig.params.setCurve(TreeParam::Angle, constant(0.4));
    rig.params.setCurve(TreeParam::GeomScale, constant(1));
    rig.params.density = 0.5;
}

}  // namespace

TEST(ClassicTreeVersions, EachRuleShowsInItsOwnPlace) {
    // Up to 3 the branch positions are count + 1 = 4 and the trunk samples
    // segments − knots = 4 more; from 4 on they are 4 / 0.5 = 8 and
    // 9 / 0.5 − 9 = 9 more. Up to 3 the steps take the density 0.5 as well.
    // Up to 5 the trunk is turned half about z and the screw turns by π − σ;
    // the Dense curve is read at u up to 4 (times the density up to 3), at t
    // from 5 on. The start angle is −π/2 (Pairs 1), 0 for version 2 and
    // −3π/2 for 3 to 5. Version −1 takes the new rules in the routines and
    // the old ones in the evaluation.
    struct Row {
        int32_t version;
        size_t branches, frames;
        double tipHeight;
        bool flipped;
        bool denseAtT;
        bool denseTimesDensity;
        bool screwFromPi;
        double phi;
    };
    const Row rows[] = {
        {2, 3, 9, 0.5, true, false, true, true, 0.0},
        {3, 3, 9, 0.5, true, false, true, true, -1.5 * kPi},
        {4, 7, 18, 1.0, true, false, false, true, -1.5 * kPi},
        {5, 7, 18, 1.0, true, true, false, true, -1.5 * kPi},
        {6, 7, 18, 1.0, false, true, false, false, -0.5 * kPi},
        {-1, 7, 18, 1.0, true, false, true, true, -0.5 * kPi},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "version " << row.version);
        TreeRig rig;
        evenTree(rig, row.version);
        EXPECT_EQ(rig.run(), 28);
        ASSERT_EQ(rig.branches().size(), row.branches);
        EXPECT_EQ(rig.rings().size(), row.frames);

        const Matrix4& tip = rig.tip().transform;
        expectNear(tip.row(3), {0, 0, row.tipHeight}, 1e-6);
        const double side = row.flipped ? -1.0 : 1.0;
        expectNear(tip.row(0), {side, 0, 0}, 1e-6);
        expectNear(tip.row(1), {0, side, 0}, 1e-6);

        const Link& first = rig.branches()[0];
        const double t = row.branches == 3 ? 0.25 : 0.125;
        EXPECT_NEAR(first.position, t, 1e-12);
        const double u = t / 2;
        const double dense = 0.2 + 0.6 * (row.denseAtT ? t : u);
        EXPECT_NEAR(first.density, row.denseTimesDensity ? dense * 0.5 : dense, 1e-12);
        EXPECT_NEAR(first.growth, 1.0, 1e-12);
        EXPECT_NEAR(first.thickness, 0.5, 1e-12);

        const double sigma = kPi + 0.3;
        const double theta = row.screwFromPi ? kPi - sigma : -sigma;
        const double height = t * row.tipHeight;
        for (const Vector& p : {Vector(1, 0, 0), Vector(0, 1, 0), Vector(0, 0, 1), Vector(0.3, -2, 0.7)}) {
            Vector q = turnZ(turnX(turnZ(p, row.phi), -0.4), theta);
            q = Vector(side * q.x, side * q.y, q.z + height);
            expectNear(first.transform.transformPoint(p), q, 1e-6);
        }
    }
}

TEST(ClassicTreeVersions, KinkBendsTheOtherWayFromVersionSix) {
    // A kink of 1 at the middle knot only: the line turns there by 60°
    // towards −y up to version 5 and towards +y from 6 on; the half turn of
    // the older versions brings their trunk to +y again. Version −1 kinks as
    // the new versions and turns as the old, ending at −y.
    struct Row {
        int32_t version;
        double side;
    };
    for (const Row& row : {Row{2, 1}, Row{3, 1}, Row{4, 1}, Row{5, 1}, Row{6, 1}, Row{-1, -1}}) {
        SCOPED_TRACE(testing::Message() << "version " << row.version);
        TreeRig rig;
        rig.params.setInt(TreeParam::Version, row.version);
        rig.params.setCurve(TreeParam::BranchDensity, CurveParam("id", 0, 1, 1, 1));
        rig.params.setReal(TreeParam::BranchCount, 1);
        rig.params.setReal(TreeParam::Segments, 9);
        rig.params.setCurve(TreeParam::Screw, constant(0));
        rig.params.setCurve(TreeParam::Kink, CurveParam("floor(u*2)*(1-floor(u))", 0, 1, 0, 0));
        rig.run(8);
        const Vector tip = rig.tip().transform.row(3);
        EXPECT_NEAR(tip.x, 0.0, 1e-6);
        EXPECT_GT(row.side * tip.y, 0.1);
        EXPECT_GT(tip.z, 0.5);
    }
}

TEST(ClassicTreeVersions, OlderTrunksAreTurnedHalfAboutZ) {
    // A wobble of 0.1 with no screw pushes the samples between the knots
    // towards +y in every version; the half turn up to version 5 (and for
    // −1) puts the trunk on −y.
    struct Row {
        int32_t version;
        double side;
    };
    for (const Row& row : {Row{2, -1}, Row{3, -1}, Row{4, -1}, Row{5, -1}, Row{6, 1}, Row{-1, -1}}) {
        SCOPED_TRACE(testing::Message() << "version " << row.version);
        TreeRig rig;
        rig.params.setInt(TreeParam::Version, row.version);
        rig.params.setCurve(TreeParam::BranchDensity, CurveParam("id", 0, 1, 1, 1));
        rig.params.setReal(TreeParam::BranchCount, 1);
        rig.params.setReal(TreeParam::Segments, 9);
        rig.params.setCurve(TreeParam::Screw, constant(0));
        rig.params.setCurve(TreeParam::Wobble, CurveParam("id", 0, 1, 0.1, 0.1));
        rig.run(0);
        double sumY = 0.0;
        for (const Vector& p : rig.rings()) {
            EXPECT_NEAR(p.x, 0.0, 1e-6);
            sumY += p.y;
        }
        EXPECT_GT(row.side * sumY, 0.05);
    }
}
