#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BranchFixture.h"

using namespace sylvo;
using namespace sylvo::branch_test;

namespace {

constexpr int32_t kFrames = OutputType::Geometry;
constexpr int32_t kNodes = OutputType::Elements;
constexpr int32_t kTip = OutputType::Tip;

Vector translation(const Link& link) { return link.transform.row(3); }

// The default node distribution is the polyline (0, 0), (0.5, 0.5), (1, 0.2):
// its running integral is x^2 / 2 up to 0.5 and 0.125 + d / 2 - 0.3 d^2 beyond
// (d = x - 0.5), 0.3 in all. This inverts it in closed form.
double distributionInverse(double target) {
    if (target <= 0.125) return std::sqrt(2.0 * target);
    const double c = target - 0.125;
    return 0.5 + (0.5 - std::sqrt(0.25 - 1.2 * c)) / 0.6;
}

}  // namespace

TEST(BranchPlacements, PathPiecesEndWhereTheGrowthEnds) {
    // 11 points up to z = 10, parameters i / 10; the thickness is held at 1.
    struct Case {
        double growth;
        double inherited;  // the parent's growth, 6000
        bool inherit;
        std::vector<double> positions;
    } cases[] = {
        {1.0, 1.0, true, {0, .1, .2, .3, .4, .5, .6, .7, .8, .9, 1}},
        {0.5, 1.0, true, {0, .1, .2, .3, .4, .5}},
        {0.45, 1.0, true, {0, .1, .2, .3, .4, .45}},  // cut between two points
        {0.5, 0.5, true, {0, .1, .2, .25}},           // a quarter of the path
        {0.5, 0.5, false, {0, .1, .2, .3, .4, .5}},
        {1.7, 1.0, true, {0, .1, .2, .3, .4, .5, .6, .7, .8, .9, 1}},  // clamped to 1
    };
    for (const Case& c : cases) {
        BranchRig rig;
        makeStraight(rig.path.curve, 11, 10.0);
        rig.params.setCurve(Branch::thickness, constantCurve(1.0));
        rig.params.setReal(Branch::growth, c.growth);
        rig.params.setBool(Branch::inheritGrowth, c.inherit);
        rig.params.growth = c.inherited;
        int32_t result = 0;
        const auto outputs = rig.evaluateLinks(kFrames, &result);
        EXPECT_EQ(result, kFrames);
        ASSERT_EQ(outputs.size(), 1u) << c.growth;
        EXPECT_EQ(outputs[0].type, kFrames);
        EXPECT_FALSE(outputs[0].flag);
        const auto& links = outputs[0].links;
        ASSERT_EQ(links.size(), c.positions.size()) << c.growth;
        for (size_t j = 0; j < links.size(); ++j) {
            EXPECT_NEAR(links[j].position, c.positions[j], 1e-12) << c.growth << " " << j;
            // Along a straight z path the frames are the fixed axes at the point.
            Matrix4 expected = Matrix4::translation(Vector(0, 0, 10.0 * c.positions[j]));
            for (int e = 0; e < 16; ++e) EXPECT_NEAR(links[j].transform.m[e], expected.m[e], 1e-12);
            EXPECT_TRUE(links[j].hasInstanceData);
            EXPECT_EQ(links[j].index, static_cast<int32_t>(j));
            EXPECT_EQ(links[j].count, 11);
            EXPECT_EQ(links[j].growth, 1.0);
            EXPECT_EQ(links[j].thickness, 1.0);
            EXPECT_EQ(links[j].density, 1.0);
        }
    }
}

TEST(BranchPlacements, NothingGrowsWithoutGrowth) {
    for (double growth : {0.0, -0.5}) {
        BranchRig rig;
        makeStraight(rig.path.curve, 11, 10.0);
        rig.params.setReal(Branch::growth, growth);
        int32_t result = -1;
        EXPECT_TRUE(rig.evaluateLinks(kFrames | kNodes | kTip, &result).empty());
        EXPECT_EQ(result, 0);
    }
}

TEST(BranchPlacements, DefaultThicknessFallsLikeACosine) {
    const CurveParam curve = Branch::defaultThickness();
    EXPECT_NEAR(curve.evaluate(0.0), 1.0, 1e-12);
    EXPECT_LT(std::fabs(curve.evaluate(1.0)), 1e-8);
    for (double t : {0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9}) {
        EXPECT_NEAR(curve.evaluate(t), std::cos(kPi * t / 2.0), 0.01) << t;
    }
}

TEST(BranchPlacements, FramesAreScaledByThicknessOverTheBranchLength) {
    // Thickness linear from 0 at the base to 1 at the tip, inherited factor 0.5.
    // A plane at z = 3.5 prunes the path at the parameter 0.35.
    for (int32_t mode : {1, 0}) {
        BranchRig rig;
        makeStraight(rig.path.curve, 11, 10.0);
        PlaneTarget plane(3.5);
        rig.params.rayTarget = &plane;
        rig.params.setCurve(Branch::thickness, CurveParam("id", 0.0, 1.0, 0.0, 1.0));
        rig.params.thickness = 0.5;
        rig.params.setInt(Branch::positionMode, mode);
        const auto outputs = rig.evaluateLinks(kFrames);
        ASSERT_EQ(outputs.size(), 1u);
        const auto& links = outputs[0].links;
        ASSERT_EQ(links.size(), 5u);
        const double base = mode == 1 ? 0.35 : 1.0;  // realised or grown length
        for (const Link& link : links) {
            const double scale = 0.5 * link.position / base;
            EXPECT_NEAR(link.transform(0, 0), scale, 1e-12) << mode;
            EXPECT_NEAR(link.transform(1, 1), scale, 1e-12) << mode;
            EXPECT_NEAR(link.transform(2, 2), scale, 1e-12) << mode;
            EXPECT_NEAR(link.transform(3, 2), 10.0 * link.position, 1e-12) << mode;
        }
    }
    // Without inheriting, the factor is 1 whatever the parent's thickness.
    BranchRig rig;
    makeStraight(rig.path.curve, 3, 2.0);
    rig.params.setCurve(Branch::thickness, constantCurve(2.0));
    rig.params.thickness = 0.25;
    rig.params.setBool(Branch::inheritThickness, false);
    const auto outputs = rig.evaluateLinks(kFrames);
    ASSERT_EQ(outputs.size(), 1u);
    for (const Link& link : outputs[0].links) EXPECT_DOUBLE_EQ(link.transform(1, 1), 2.0);
}

TEST(BranchPlacements, ClosedPathClosesOnlyWhenFullyGrown) {
    // Eight points on a circle of radius 5, parameters i / 8.
    const auto ring = circlePoints(8, 5.0);
    {
        BranchRig rig;
        appendSegment(rig.path.curve, ring, true);
        const auto outputs = rig.evaluateLinks(kFrames | kTip);
        ASSERT_EQ(outputs.size(), 2u);
        EXPECT_TRUE(outputs[0].flag);
        ASSERT_EQ(outputs[0].links.size(), 8u);  // no wrap piece
        for (size_t j = 0; j < 8; ++j) EXPECT_DOUBLE_EQ(outputs[0].links[j].position, j / 8.0);
        EXPECT_EQ(outputs[1].type, kTip);
        EXPECT_TRUE(outputs[1].links.empty());  // a closed branch has no tip
    }
    {
        BranchRig rig;
        appendSegment(rig.path.curve, ring, true);
        rig.params.setCurve(Branch::thickness, constantCurve(1.0));
        rig.params.setReal(Branch::growth, 0.9);
        const auto outputs = rig.evaluateLinks(kFrames | kTip);
        ASSERT_EQ(outputs.size(), 2u);
        EXPECT_FALSE(outputs[0].flag);
        const auto& links = outputs[0].links;
        ASSERT_EQ(links.size(), 9u);  // past the last point towards the first
        EXPECT_DOUBLE_EQ(links[8].position, 0.9);
        // 0.9 lies a fifth of the way from the last point (0.875) to the wrap at 1.0.
        const Vector expected = ring[7].first * 0.8 + ring[0].first * 0.2;
        expectNear(translation(links[8]), expected, 1e-12, "cut on the wrap piece");
        EXPECT_TRUE(outputs[1].links.empty());
    }
}

TEST(BranchPlacements, SegmentsGrowOneAfterAnother) {
    // Three open segments of five points side by side, growth 0.5: the first
    // grows fully, the second to half, the third not at all.
    BranchRig rig;
    for (int s = 0; s < 3; ++s) {
        std::vector<std::pair<Vector, double>> points;
        for (int i = 0; i < 5; ++i) points.push_back({Vector(s * 10.0, 0, i), i / 4.0});
        appendSegment(rig.path.curve, points, false);
    }
    rig.params.setReal(Branch::growth, 0.5);
    int32_t result = 0;
    const auto outputs = rig.evaluateLinks(kFrames | kNodes | kTip, &result);
    EXPECT_EQ(result, kFrames | kNodes | kTip);
    std::vector<int32_t> types;
    for (const auto& output : outputs) types.push_back(output.type);
    EXPECT_EQ(types, (std::vector<int32_t>{1, 4, 8, 1, 4, 8}));

    const auto& second = outputs[3].links;
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[0].index, 5);  // absolute point index
    EXPECT_EQ(second[2].index, 7);
    EXPECT_DOUBLE_EQ(second[2].position, 0.5);

    const Link& tip0 = outputs[2].links.at(0);
    expectNear(translation(tip0), Vector(0, 0, 4), 1e-12, "first tip");
    EXPECT_EQ(tip0.index, 0);
    EXPECT_EQ(tip0.count, 3);
    EXPECT_DOUBLE_EQ(tip0.position, 1.0);
    const Link& tip1 = outputs[5].links.at(0);
    expectNear(translation(tip1), Vector(10, 0, 2), 1e-12, "second tip");
    EXPECT_EQ(tip1.index, 1);
    EXPECT_DOUBLE_EQ(tip1.position, 0.5);
    for (const Link& node : outputs[4].links) EXPECT_LT(node.position, 0.5);
}

TEST(BranchPlacements, NodesSitWhereTheDistributionIntegralSaysAndCarryCurveValues) {
    // Default distribution, the rest linear so that the values show which
    // parameter each curve was read at. Growth 0.5 stops the nodes halfway.
    struct Case {
        double count;
        double density;  // inherited, 6004
        bool byDensity;
        double growth;
        int32_t expected;
        int32_t carried;  // the count every node carries
    } cases[] = {
        {10.0, 1.0, true, 1.0, 10, 10},
        {10.5, 1.0, true, 1.0, 10, 10},
        {5.0, 2.0, true, 1.0, 10, 10},
        {5.0, 2.0, false, 1.0, 5, 5},
        {10.0, 1.0, true, 0.5, 4, 10},  // only the nodes below the end parameter
    };
    for (const Case& c : cases) {
        BranchRig rig;
        makeStraight(rig.path.curve, 101, 10.0);
        rig.params.setReal(Branch::nodeCount, c.count);
        rig.params.setBool(Branch::nodeCountByDensity, c.byDensity);
        rig.params.density = c.density;
        rig.params.setReal(Branch::growth, c.growth);
        rig.params.setInt(Branch::nodeMode, 2);  // unrotated
        rig.params.setCurve(Branch::thickness, CurveParam("id", 0.0, 1.0, 0.0, 1.0));
        rig.params.setCurve(Branch::nodeScale, CurveParam("id", 0.0, 1.0, 0.0, 1.0));
        rig.params.setCurve(Branch::nodeGrowth, CurveParam("id", 0.0, 1.0, 0.0, 1.0));
        rig.params.setCurve(Branch::nodeDensity, CurveParam("id", 0.0, 1.0, 0.0, 1.0));
        rig.params.thickness = 0.5;
        int32_t result = 0;
        const auto outputs = rig.evaluateLinks(kNodes, &result);
        EXPECT_EQ(result, kNodes);
        ASSERT_EQ(outputs.size(), 1u);
        const auto& nodes = outputs[0].links;
        ASSERT_EQ(nodes.size(), static_cast<size_t>(c.expected)) << c.count;
        const double n = c.byDensity ? c.count * c.density : c.count;
        const double step = 0.3 / (1.0 + n);
        for (int32_t i = 0; i < c.expected; ++i) {
            const Link& node = nodes[i];
            const double x = distributionInverse((i + 1) * step);
            const double t = x / c.growth;
            EXPECT_NEAR(node.position, x, 1e-9) << c.count << " node " << i;
            EXPECT_EQ(node.index, i);
            EXPECT_EQ(node.count, c.carried);
            EXPECT_TRUE(node.hasInstanceData);
            EXPECT_NEAR(node.thickness, 0.5 * t, 1e-9);
            EXPECT_NEAR(node.growth, t * c.growth, 1e-9);
            EXPECT_NEAR(node.density, x, 1e-9);  // the density curve takes the path parameter
            EXPECT_NEAR(node.transform(0, 0), t, 1e-9);  // scaled by the node scale
            expectNear(translation(node), Vector(0, 0, 10.0 * x), 1e-9, "node position");
        }
    }
}

TEST(BranchPlacements, NodeValuesComeFromTheParentWhenTheirCurvesAreOff) {
    BranchRig rig;
    makeStraight(rig.path.curve, 11, 10.0);
    rig.params.setBool(Branch::passThickness, false);
    rig.params.setBool(Branch::useNodeGrowth, false);
    rig.params.setBool(Branch::useNodeDensity, false);
    rig.params.setBool(Branch::nodeCountByDensity, false);
    rig.params.thickness = 0.3;
    rig.params.growth = 0.6;
    rig.params.density = 0.7;
    rig.params.setBool(Branch::inheritGrowth, false);
    const auto outputs = rig.evaluateLinks(kNodes | kTip);
    ASSERT_EQ(outputs.size(), 2u);
    ASSERT_EQ(outputs[0].links.size(), 10u);
    for (const Link* link : {&outputs[0].links[3], &outputs[1].links.at(0)}) {
        EXPECT_EQ(link->thickness, 0.3);
        EXPECT_EQ(link->growth, 0.6);
        EXPECT_EQ(link->density, 0.7);
    }
}

TEST(BranchPlacements, NodeElementsTurnTiltAndFlap) {
    // Constant angle a, flap f and screw; node k is turned by
    // theta = pi + (k + 1) screw. For Rz(-f) Rx(-a) Rz(phi) applied to the
    // fixed axes (worked by hand), element axes come out as
    //   Z = (-sin a sin phi, sin a cos phi, cos a)
    //   X = (x cos phi - y sin phi, x sin phi + y cos phi, sin f sin a)
    //       with x = cos f, y = -sin f cos a,
    // phi = e 2pi/m - theta for element e of a whorl of m; the mirrored twin
    // takes y and the Z row's y (before the turn) with the opposite sign.
    const double a = 1.1, f = 0.4, screw = 2.3;
    struct Case {
        int32_t mode;
        int32_t elements;
        size_t perNode;
    } cases[] = {{0, 1, 1}, {0, 3, 3}, {1, 1, 2}, {2, 3, 1}, {0, 0, 1}};
    for (const Case& c : cases) {
        BranchRig rig;
        makeStraight(rig.path.curve, 11, 10.0);
        rig.params.setInt(Branch::nodeMode, c.mode);
        rig.params.setInt(Branch::nodeElements, c.elements);
        rig.params.setReal(Branch::nodeCount, 4.0);
        rig.params.setCurve(Branch::nodeAngle, constantCurve(a));
        rig.params.setCurve(Branch::nodeFlap, constantCurve(f));
        rig.params.setCurve(Branch::nodeScrew, constantCurve(screw));
        rig.params.setCurve(Branch::nodeScale, constantCurve(1.0));
        const auto outputs = rig.evaluateLinks(kNodes);
        ASSERT_EQ(outputs.size(), 1u);
        const auto& links = outputs[0].links;
        ASSERT_EQ(links.size(), 4 * c.perNode) << c.mode << " " << c.elements;
        for (size_t k = 0; k < 4; ++k) {
            const double theta = kPi + (k + 1) * screw;
            for (size_t e = 0; e < c.perNode; ++e) {
                const Link& link = links[k * c.perNode + e];
                const Vector z = link.transform.row(2);
                const Vector x = link.transform.row(0);
                const bool rotated = c.mode == 1 || (c.mode == 0 && c.elements >= 1);
                if (!rotated) {
                    expectNear(z, Vector(0, 0, 1), 1e-12, "unrotated");
                    EXPECT_EQ(link.index, static_cast<int32_t>(k));
                    continue;
                }
                const bool twin = c.mode == 1 && e == 1;
                const double phi = (c.mode == 0 ? e * 2.0 * kPi / c.elements : 0.0) - theta;
                const double zy = twin ? -std::sin(a) : std::sin(a);
                expectNear(z, Vector(-zy * std::sin(phi), zy * std::cos(phi), std::cos(a)), 1e-12, "Z");
                const double px = std::cos(f);
                const double py = (twin ? 1.0 : -1.0) * std::sin(f) * std::cos(a);
                expectNear(x,
                           Vector(px * std::cos(phi) - py * std::sin(phi),
                                  px * std::sin(phi) + py * std::cos(phi), std::sin(f) * std::sin(a)),
                           1e-12, "X");
                // Every element stays at its node.
                EXPECT_NEAR(link.transform(3, 2), 10.0 * links[k * c.perNode].position, 1e-12);
                EXPECT_EQ(link.position, links[k * c.perNode].position);
                if (c.mode == 1) {
                    EXPECT_EQ(link.index, static_cast<int32_t>(2 * k + e));
                    EXPECT_EQ(link.count, 8);
                } else {
                    EXPECT_EQ(link.index, static_cast<int32_t>(k));
                    EXPECT_EQ(link.count, 4);
                }
            }
        }
    }
}

TEST(BranchPlacements, DefaultScrewTurnsEachNodeByItsLiteralAngle) {
    BranchRig rig;
    makeStraight(rig.path.curve, 11, 10.0);
    const auto outputs = rig.evaluateLinks(kNodes);
    ASSERT_EQ(outputs.size(), 1u);
    ASSERT_EQ(outputs[0].links.size(), 10u);
    // Default angle pi/2: the element's Z axis is (sin theta, cos theta, 0).
    for (size_t k = 0; k < 10; ++k) {
        const double theta = kPi + (k + 1) * 3.883221519818898;
        expectNear(outputs[0].links[k].transform.row(2), Vector(std::sin(theta), std::cos(theta), 0.0),
                   1e-9, "default screw");
    }
}

TEST(BranchPlacements, TipSitsAtTheGrownEnd) {
    // Mask 8 alone: no walk, the tip goes to the grown share.
    BranchRig rig;
    makeStraight(rig.path.curve, 11, 10.0);
    rig.params.setReal(Branch::growth, 0.45);
    rig.params.thickness = 2.0;
    rig.params.setCurve(Branch::thickness, CurveParam("id", 0.0, 10.0, 0.0, 10.0));
    rig.params.setCurve(Branch::nodeGrowth, CurveParam("id", 0.0, 10.0, 0.0, 10.0));
    rig.params.setCurve(Branch::nodeDensity, CurveParam("id", 0.0, 10.0, 0.0, 10.0));
    int32_t result = 0;
    const auto outputs = rig.evaluateLinks(kTip, &result);
    EXPECT_EQ(result, kTip);
    ASSERT_EQ(outputs.size(), 1u);
    ASSERT_EQ(outputs[0].links.size(), 1u);
    const Link& tip = outputs[0].links[0];
    expectNear(translation(tip), Vector(0, 0, 4.5), 1e-12, "tip");
    EXPECT_DOUBLE_EQ(tip.transform(0, 0), 1.0);  // not scaled by the thickness
    EXPECT_DOUBLE_EQ(tip.position, 0.45);
    // The tip reads thickness and growth at 1 / e and 1 / g (clamped to the
    // curve's end), density at 1.
    EXPECT_NEAR(tip.thickness, 10.0 * 2.0, 1e-12);
    EXPECT_NEAR(tip.growth, 10.0 * 0.45, 1e-12);
    EXPECT_NEAR(tip.density, 10.0, 1e-12);
    EXPECT_EQ(tip.index, 0);
    EXPECT_EQ(tip.count, 1);
}

TEST(BranchPlacements, RayTargetPrunesTheBranch) {
    struct Case {
        double plane;      // the target's height in world space
        double offset;     // the generator's world offset along z
        double growth;
        std::vector<double> positions;
        double tipZ;
    } cases[] = {
        {3.5, 0.0, 1.0, {0, .1, .2, .3, .35}, 3.5},         // cut between points
        {3.00005, 0.0, 1.0, {0, .1, .2, .3}, 3.0},          // hit right after a point
        {4.0, 0.0, 1.0, {0, .1, .2, .3, .4}, 4.0},          // hit on a point
        {7.5, 0.0, 0.5, {0, .1, .2, .3, .4, .5}, 5.0},      // beyond the grown part
        {3.5, 1.0, 1.0, {0, .1, .2, .25}, 2.5},             // rays are cast in world space
        {-1.0, 0.0, 1.0, {0, .1, .2, .3, .4, .5, .6, .7, .8, .9, 1}, 10.0},  // never hit
    };
    for (const Case& c : cases) {
        BranchRig rig;
        makeStraight(rig.path.curve, 11, 10.0);
        PlaneTarget plane(c.plane);
        rig.params.rayTarget = &plane;
        rig.params.globalMatrix = Matrix4::translation(Vector(0, 0, c.offset));
        rig.params.setReal(Branch::growth, c.growth);
        rig.params.setCurve(Branch::thickness, constantCurve(1.0));
        const auto outputs = rig.evaluateLinks(kFrames | kTip);
        ASSERT_EQ(outputs.size(), 2u) << c.plane;
        const auto& links = outputs[0].links;
        ASSERT_EQ(links.size(), c.positions.size()) << c.plane;
        for (size_t j = 0; j < links.size(); ++j) {
            EXPECT_NEAR(links[j].position, c.positions[j], 1e-9) << c.plane;
            EXPECT_NEAR(links[j].transform(3, 2), 10.0 * c.positions[j], 1e-9) << c.plane;
        }
        ASSERT_EQ(outputs[1].links.size(), 1u);
        EXPECT_NEAR(outputs[1].links[0].transform(3, 2), c.tipZ, 1e-9) << c.plane;
        // One ray per piece after the first point, from frame to frame, limited.
        ASSERT_FALSE(plane.rays.empty());
        EXPECT_TRUE(plane.rays[0].limited);
        expectNear(plane.rays[0].origin, Vector(0, 0, c.offset), 1e-12, "first ray");
        expectNear(plane.rays[0].direction, Vector(0, 0, 1), 1e-12, "first ray");
    }
}

TEST(BranchPlacements, PruningAlsoShortensTheTipWithoutFrames) {
    BranchRig rig;
    makeStraight(rig.path.curve, 11, 10.0);
    PlaneTarget plane(3.5);
    rig.params.rayTarget = &plane;
    const auto outputs = rig.evaluateLinks(kTip);
    ASSERT_EQ(outputs.size(), 1u);
    ASSERT_EQ(outputs[0].links.size(), 1u);
    EXPECT_NEAR(outputs[0].links[0].transform(3, 2), 3.5, 1e-9);
    EXPECT_DOUBLE_EQ(outputs[0].links[0].position, 1.0);  // the grown share, not the cut
}

TEST(BranchPlacements, BranchCutAtItsFirstPointReadsItsCurvesAtTheBase) {
    // A target just above the first point: one frame, a zero-length branch.
    BranchRig rig;
    makeStraight(rig.path.curve, 11, 10.0);
    PlaneTarget plane(0.00001);
    rig.params.rayTarget = &plane;
    rig.params.setCurve(Branch::thickness, CurveParam("id", 0.0, 4.0, 3.0, 1.0));
    const auto outputs = rig.evaluateLinks(kFrames | kNodes | kTip);
    ASSERT_EQ(outputs.size(), 2u);  // frames and an empty tip; no node fits
    ASSERT_EQ(outputs[0].links.size(), 1u);
    EXPECT_DOUBLE_EQ(outputs[0].links[0].transform(0, 0), 3.0);
    EXPECT_TRUE(outputs[1].links.empty());
}
