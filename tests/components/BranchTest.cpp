/*
 * Checks Branch apart from the geometry of its sweep: its default parameters, the output types
 * handed to children, when linked splines count as usable, and what happens when an input is
 * missing. The failure tests hide one parameter id in a rig, evaluate with a mask of output types,
 * and look at three things together: the returned mask, the outputs left in the list and the
 * logged errors. A zero result does not imply an empty list, and the last test relies on that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BranchFixture.h"

using namespace sylvo;
using namespace sylvo::branch_test;

TEST(Branch, DefaultsAreWrittenWithTheirValues) {
    Branch branch;
    ParamSet params;
    EXPECT_TRUE(branch.initParams(&params, 100.0));
    EXPECT_EQ(branch.getName(), "Branch");

    struct RealCase {
        int64_t id;
        double value;
    } reals[] = {{1103, 1.0}, {1301, 10.0}};
    for (const RealCase& c : reals) {
        // The flag separates a stored value from a fallback, which matters most for the bools
        // expected to be false.
        bool found = false;
        EXPECT_EQ(params.getReal(c.id, &found), c.value) << c.id;
        EXPECT_TRUE(found) << c.id;
    }
    struct BoolCase {
        int64_t id;
        bool value;
    } bools[] = {{1106, true}, {1114, true}, {1134, true}, {1302, true},
                 {1323, true}, {1330, true}, {1130, false}, {1131, false}};
    for (const BoolCase& c : bools) {
        bool found = false;
        EXPECT_EQ(params.getBool(c.id, &found), c.value) << c.id;
        EXPECT_TRUE(found) << c.id;
    }
    EXPECT_EQ(params.getInt(1311), 0);
    EXPECT_EQ(params.getInt(1308), 1);
    EXPECT_EQ(params.getInt(1121), 1);

    // Curves: value at 0, at 0.5 and at 1, and the range.
    struct CurveCase {
        int64_t id;
        double at0, atHalf, at1, lo, hi;
    } curves[] = {
        {1304, kPi / 2, kPi / 2, kPi / 2, 0.0, kPi},
        {1305, 0.0, 0.0, 0.0, -kPi / 2, kPi},
        {1306, 0.0, 0.5, 0.2, 0.0, 1.0},
        {1307, 1.0, 1.0, 1.0, 0.0, 4.0},
        {1309, 3.883221519818898, 3.883221519818898, 3.883221519818898, 0.0, 2 * kPi},
        {1303, 0.5, 0.5, 0.0, 0.0, 1.0},
        {1310, 1.0, 1.0, 1.0, 0.0, 4.0},
    };
    for (const CurveCase& c : curves) {
        const CurveParam* curve = params.getCurve(c.id);
        // Stops the test here, since the lines below dereference the curve.
        ASSERT_NE(curve, nullptr) << c.id;
        EXPECT_NEAR(curve->evaluate(0.0), c.at0, 1e-12) << c.id;
        EXPECT_NEAR(curve->evaluate(0.5), c.atHalf, 1e-12) << c.id;
        EXPECT_NEAR(curve->evaluate(1.0), c.at1, 1e-12) << c.id;
        EXPECT_DOUBLE_EQ(curve->getMin(), c.lo) << c.id;
        EXPECT_DOUBLE_EQ(curve->getMax(), c.hi) << c.id;
    }
    // The distribution is a polyline of corners; the node growth bends smoothly.
    EXPECT_EQ(params.getCurve(1306)->getPointInterpolation(2), CurveInterpolation::Corner);
    EXPECT_EQ(params.getCurve(1303)->getPointInterpolation(2), CurveInterpolation::Smooth);
    // The thickness is baked into five plain points on cos(pi t / 2).
    const CurveParam* thickness = params.getCurve(1104);
    ASSERT_NE(thickness, nullptr);
    // The points sit at x = 0, 0.25, 0.5, 0.75 and 1; the middle one has y = cos(pi / 4), about
    // 0.707.
    ASSERT_EQ(thickness->getPointCount(), 5);
    for (uint32_t i = 0; i < 5; ++i) {
        const CurvePoint* point = thickness->getPointByIndex(i);
        ASSERT_NE(point, nullptr);
        EXPECT_DOUBLE_EQ(point->x, i / 4.0);
        // A tolerance is needed because cos(pi / 2) in floating point is not exactly 0.
        EXPECT_NEAR(point->y, std::cos(kPi * i / 8.0), 1e-12) << i;
        const bool end = i == 0 || i == 4;
        EXPECT_EQ(point->interpolation, end ? CurveInterpolation::Corner : CurveInterpolation::Smooth);
    }
}

TEST(Branch, ChildrenReceiveTheirRolesInOrder) {
    Branch branch;
    // The leading 99 shows that the call appends and leaves existing entries alone.
    std::vector<int32_t> types{99};
    EXPECT_TRUE(branch.listOutputTypes(nullptr, &types, 6));
    // The first four children get 1, 2, 4 and 8; the fifth and the sixth both get 16.
    EXPECT_EQ(types, (std::vector<int32_t>{99, 1, 2, 4, 8, 16, 16}));
    std::vector<int32_t> none;
    EXPECT_TRUE(branch.listOutputTypes(nullptr, &none, 0));
    EXPECT_TRUE(none.empty());
    std::vector<int32_t> two;
    EXPECT_TRUE(branch.listOutputTypes(nullptr, &two, 2));
    EXPECT_EQ(two, (std::vector<int32_t>{1, 2}));
}

TEST(Branch, UsesLinkedGeometryOnlyWithProfileAndPathSplines) {
    Branch branch;
    ParamSet params;
    SplineProxy spline;
    // An object of another kind, to show that a link which is set but is no spline does not count.
    PlaneTarget notASpline(0.0);
    struct Case {
        ObjectProxy* profile;
        ObjectProxy* path;
        bool expected;
    } cases[] = {{&spline, &spline, true},
                 {nullptr, &spline, false},
                 {&spline, nullptr, false},
                 {&notASpline, &spline, false}};
    for (const Case& c : cases) {
        // Both links are overwritten for each case, so the shared parameters carry nothing over.
        params.geometryLink = c.profile;
        params.pathLink = c.path;
        EXPECT_EQ(branch.usesLinkedGeometry(&params), c.expected);
    }
}

TEST(Branch, MissingInputsAreReportedAndEndTheEvaluation) {
    // Two straight segments; mask 1 | 4 | 8.
    struct Case {
        int64_t hidden;  // -1: the path is not linked
        const char* label;
        std::vector<int32_t> kept;  // output types that stay in the list
    } cases[] = {
        {-1, "Branch::pathSpline", {}},
        {1104, "Branch::thickness", {}},
        {1303, "Branch::nodeGrowth", {}},
        {1310, "Branch::nodeDensity", {}},
        {1306, "Branch::nodeDistribution,nodeScale,thickness", {}},
        {1307, "Branch::nodeDistribution,nodeScale,thickness", {}},
        {1304, "Branch::nodeAngle,nodeFlap,nodeScrew", {1}},
        {1305, "Branch::nodeAngle,nodeFlap,nodeScrew", {1}},
        {1309, "Branch::nodeAngle,nodeFlap,nodeScrew", {1}},
    };
    for (const Case& c : cases) {
        // A new log per case keeps the error of one case out of the next comparison.
        test::CapturedLog log;
        BranchRig rig;
        appendSegment(rig.path.curve, {{Vector(0, 0, 0), 0.0}, {Vector(0, 0, 1), 1.0}}, false);
        appendSegment(rig.path.curve, {{Vector(1, 0, 0), 0.0}, {Vector(1, 0, 1), 1.0}}, false);
        if (c.hidden < 0) rig.params.pathLink = nullptr;
        rig.params.hidden = c.hidden;
        // Starts at a value the evaluation is not expected to give, so the 0 must have been
        // written by the call.
        int32_t result = -1;
        const auto outputs = rig.evaluateLinks(1 | 4 | 8, &result);
        EXPECT_EQ(result, 0) << c.hidden;
        std::vector<int32_t> types;
        for (const auto& output : outputs) types.push_back(output.type);
        // In the node angle group the type 1 output is already in the list when the curves turn
        // out to be missing, and it stays. It appears once although the path has two segments, so
        // the evaluation ends within the first.
        EXPECT_EQ(types, c.kept) << c.hidden;
        const std::string message = std::string("Parameter Retrieval failed!") + c.label;
        // Comparing the whole list also demands that the error is logged once, not once per
        // segment.
        EXPECT_EQ(linesAt(log, "E:"), std::vector<std::string>{message}) << c.hidden;
    }
}

TEST(Branch, NodeCurvesAreOnlyNeededWhenNodesAreWanted) {
    // Mask 9 does not ask for nodes although the count is 10; mask 13 asks for them but the count
    // is 0. The hidden angle curve must go unnoticed in both.
    for (int32_t mask : {1 | 8, 1 | 4 | 8}) {
        test::CapturedLog log;
        BranchRig rig;
        makeStraight(rig.path.curve, 3, 1.0);
        rig.params.hidden = 1304;
        rig.params.setReal(Branch::nodeCount, mask & 4 ? 0.0 : 10.0);  // no nodes either way
        int32_t result = 0;
        rig.evaluateLinks(mask, &result);
        // Bit 4 is absent even when it was asked for, because no node was made.
        EXPECT_EQ(result, 1 | 8) << mask;
        EXPECT_TRUE(linesAt(log, "E:").empty()) << mask;
    }
}

TEST(Branch, EvaluateSweepsTheFramesKeptAfterAMissingNodeCurve) {
    test::CapturedLog log;
    BranchRig rig;
    makeStraight(rig.path.curve, 3, 1.0);
    appendSegment(rig.profile.curve, circlePoints(4, 1.0), true);
    rig.linkProfile();
    rig.params.hidden = 1309;
    NamedTokenRecorder stream;
    std::vector<ComponentOutput> outputs;
    // The result is 0 because of the hidden curve, yet the kept type 1 output is swept: one output
    // and one profile segment make one patch.
    EXPECT_EQ(rig.branch.evaluate(&rig.params, &stream, 1 | 4 | 8, &outputs, 1.0), 0);
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(stream.count("begin 16"), 1u);
    // The same hidden curve does no harm when the mask leaves out the nodes.
    EXPECT_EQ(rig.branch.evaluateLinksForward(&rig.params, 1, &outputs), 1);
}
