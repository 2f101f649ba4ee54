/*
 * Pins the conversions that turn classic expressions, placements and curves into their engine
 * forms. Most tests are tables: a row's input goes through one converter and the result is
 * compared with a value worked out by hand. Matrices and curves are first written into a Record,
 * and compareRecords answers an empty text when two of them match. Placement is checked twice,
 * with fixed points and with seeded random ones rebuilt step by step by the turnAbout helpers. The
 * curve tests share knots(), which writes the expected fields itself, so a wrong knot can't hide
 * on both sides of a comparison.
 */
#include "scene/ClassicConverters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "foundation/Angles.h"
#include "scene/ExpressionTranslation.h"
#include "scene/support/Record.h"

namespace sylvo {
namespace {

using test::compareRecords;
using test::Record;

TEST(ExpressionTranslationTest, ClassicTextsBecomeEngineTexts) {
    // In "frame()*0.1" the token that goes with the name is its empty group, which leaves "f*0.1";
    // in "iter*2" it is the operator.
    const struct {
        const char* classic;
        const char* engine;
    } cases[] = {
        {"cos(frame()*0.1)", "cos(f*0.1)"},
        {"iter()", "i"},
        {"rec()+1", "0+1"},
        {"chdrn()", "n"},
        {"ftime()", "a"},
        {"frame", "f"},
        // The token after a classic name goes, whatever it is.
        {"iter*2", "i2"},
        // White space ends the text outside a group, and inside one too once
        // the group is translated on its own.
        {"x + 1", "x"},
        {"(a + b)*2", "(a)*2"},
        // An unclosed group runs to the end and is closed.
        {"sin(x", "sin(x)"},
        {"", ""},
        // Names compare exactly.
        {"Frame()", "Frame()"},
        {"(frame)*2", "(f)2"},
        {"sin(cos(iter()))", "sin(cos(i))"},
        {"a-b/c", "a-b/c"},
    };
    for (const auto& c : cases) EXPECT_EQ(translateExpression(c.classic), c.engine) << c.classic;
}

TEST(ExpressionTranslationTest, NestingBeyondTheLimitLeavesTheTextAlone) {
    // nested(2) gives "((frame()))". The empty group of frame() doesn't count as a level, since
    // the text with kMaxExpressionNesting groups around it is still translated.
    auto nested = [](int depth) {
        return std::string(depth, '(') + "frame()" + std::string(depth, ')');
    };
    EXPECT_EQ(translateExpression(nested(kMaxExpressionNesting)),
              std::string(kMaxExpressionNesting, '(') + "f" + std::string(kMaxExpressionNesting, ')'));
    // One level too many gives back the whole text, frame() included, not a partly translated one.
    const std::string deep = nested(kMaxExpressionNesting + 1);
    EXPECT_EQ(translateExpression(deep), deep);
    // The depth has to be checked before descending: a translator that called itself once per
    // level could run out of stack here.
    const std::string veryDeep = nested(100000);
    EXPECT_EQ(translateExpression(veryDeep), veryDeep);
}

// The point (x, y, z) turned by `angle` about one axis, counter-clockwise
// when looking down the axis (the usual right-handed turn).
Vector turnAboutX(const Vector& p, double a) {
    return {p.x, p.y * std::cos(a) - p.z * std::sin(a), p.y * std::sin(a) + p.z * std::cos(a)};
}
// The sine signs are swapped against the other two because the cyclic order is z to x: a quarter
// turn takes (1, 0, 0) to (0, 0, -1).
Vector turnAboutY(const Vector& p, double a) {
    return {p.x * std::cos(a) + p.z * std::sin(a), p.y, -p.x * std::sin(a) + p.z * std::cos(a)};
}
Vector turnAboutZ(const Vector& p, double a) {
    return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a), p.z};
}

// EXPECT instead of ASSERT lets all three components report, so a failure shows the full error of
// the point.
void expectNear(const Vector& actual, const Vector& expected, double tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// The turns about x and z run against the right-handed sense and the one about y runs with it: (1,
// 0, 0) goes to (0, -1, 0) about z, where turnAboutZ gives (0, 1, 0). The import scale multiplies
// the translation alone, so 1·10 + 3·1 = 13. In the overflow row 1e308·100 is infinite and that
// component counts as 0, while y still moves by 2·100.
TEST(MakeTransformTest, PlacesPointsAsTheClassicProgramDid) {
    const struct {
        const char* what;
        Vector translation, rotation, scale;
        double importScale;
        Vector point, expected;
    } cases[] = {
        {"translation only", {1, 2, 3}, {0, 0, 0}, {1, 1, 1}, 100.0, {0, 0, 0}, {100, 200, 300}},
        {"quarter turn about z", {0, 0, 0}, {0, 0, kHalfPi}, {1, 1, 1}, 1.0, {1, 0, 0}, {0, -1, 0}},
        {"quarter turn about x", {0, 0, 0}, {kHalfPi, 0, 0}, {1, 1, 1}, 1.0, {0, 1, 0}, {0, 0, -1}},
        {"quarter turn about y", {0, 0, 0}, {0, kHalfPi, 0}, {1, 1, 1}, 1.0, {1, 0, 0}, {0, 0, -1}},
        {"scale before the turn", {0, 0, 0}, {0, 0, kHalfPi}, {2, 1, 1}, 1.0, {1, 0, 0}, {0, -2, 0}},
        {"the scale leaves the translation", {1, 0, 0}, {0, 0, 0}, {3, 3, 3}, 10.0, {1, 1, 1}, {13, 3, 3}},
        {"an overflowing translation moves by 0", {1e308, 2, -1e308}, {0, 0, 0}, {1, 1, 1}, 100.0, {1, 1, 1},
         {1, 201, 1}},
    };
    for (const auto& c : cases) {
        const Matrix4 m = makeTransform(c.translation, c.rotation, c.scale, c.importScale);
        expectNear(m.transformPoint(c.point), c.expected, 1e-12, c.what);
    }
    // The default matrix stands for the identity, and the translation belongs in row 3, which
    // fixes the layout that transformPoint alone wouldn't show.
    Matrix4 expected;
    expected.setRow(3, Vector(100, 200, 300));
    EXPECT_EQ(compareRecords(Record("m").matrix(makeTransform({1, 2, 3}, {0, 0, 0}, {1, 1, 1}, 100.0)),
                             Record("m").matrix(expected)),
              "");
}

TEST(MakeTransformTest, ScalesThenTurnsAboutXYZThenMoves) {
    // The fixed seed repeats the same placements on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-3.0, 3.0);
    for (int i = 0; i < 200; ++i) {
        // The order in which the three arguments are evaluated is unspecified, so components may
        // differ between compilers. That is harmless, as both sides of the comparison use the same
        // vectors.
        const Vector t(value(random), value(random), value(random));
        const Vector r(value(random), value(random), value(random));
        const Vector s(value(random), value(random), value(random));
        const Vector p(value(random), value(random), value(random));
        const double k = value(random);
        Vector q(p.x * s.x, p.y * s.y, p.z * s.z);
        // The order of these steps is the contract: scale, x, y, z, move. Turns about different
        // axes don't commute, and the negated x and z angles match the senses in the table test
        // above.
        q = turnAboutX(q, -r.x);
        q = turnAboutY(q, r.y);
        q = turnAboutZ(q, -r.z);
        // k touches t only; multiplying the sum would scale the object as well.
        q = q + t * k;
        expectNear(makeTransform(t, r, s, k).transformPoint(p), q, 1e-10, "random placement");
    }
}

TEST(FunctionToCurveParamTest, TheClassicCosineDefaultIsTheConstantOne) {
    // The replacement needs the default expression together with both leading values at 0: with
    // 0.5 the same cosine is kept as written. Those two values come last in CurveParam.
    const struct {
        CurveValue value;
        Record expected;
    } cases[] = {
        {makeCurveValue(0, 0, "cos", -3.14159, 3.14159),
         Record("c").curve(CurveParam("id", -1.0, 2.0, 1.0, 1.0))},
        {makeCurveValue(0, 0, "cos(x)", -3.14159, 3.14159),
         Record("c").curve(CurveParam("id", -1.0, 2.0, 1.0, 1.0))},
        {makeCurveValue(0.5, 0, "cos", -3.14159, 3.14159),
         Record("c").curve(CurveParam("cos", -3.14159, 3.14159, 0.5, 0.0))},
        {makeCurveValue(0.25, 0.75, "iter*3", -1, 4), Record("c").curve(CurveParam("i3", -1, 4, 0.25, 0.75))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compareRecords(Record("c").curve(functionToCurveParam(c.value)), c.expected), "");
    }
}

// A knot curve as expected: ends and inner points by index with their kinds.
Record knots(double min, double max, std::vector<std::pair<double, double>> points, CurveInterpolation ends,
             const char* expression = "id(x)") {
    Record record("c");
    // The sequence has to match what Record::curve writes, field by field, including the constant
    // 0 before the point count.
    record.text("curve").real(min).real(max).integer(0).integer(static_cast<int64_t>(points.size()));
    for (size_t i = 0; i < points.size(); ++i) {
        // Inner points stay Smooth whatever `ends` says, so three points with Corner are recorded
        // as Corner, Smooth, Corner.
        const bool end = i == 0 || i + 1 == points.size();
        record.real(points[i].first).real(points[i].second);
        record.integer(static_cast<int64_t>(end ? ends : CurveInterpolation::Smooth));
    }
    return record.text(expression);
}

TEST(PointsToCurveParamTest, NormalisesTheChosenAxisOverThePoints) {
    // y runs 2, 4, 6 and becomes 0, 0.5, 1; z runs 0, 8, 2 and becomes 0, 1, 0.25. The two axes
    // therefore can't be mistaken for each other.
    const std::vector<Vector> rising{{0, 2, 0}, {0.5, 4, 8}, {1, 6, 2}};
    const auto yKnots = knots(0, 1, {{0, 0}, {0.5, 0.5}, {1, 1}}, CurveInterpolation::Smooth);
    // Axes below 1 read y and those above 2 read z. Points that don't reach 0 or 1 get an extra
    // knot there with the value of the nearest point. Fewer than two points span no range and give
    // the constant curve.
    const struct {
        const char* what;
        std::vector<Vector> points;
        int axis;
        bool cornerEnds;
        Record expected;
    } cases[] = {
        {"axis y", rising, 1, false, yKnots},
        {"axis 0 reads y", rising, 0, false, yKnots},
        {"axis -3 reads y", rising, -3, false, yKnots},
        {"axis z", rising, 2, false, knots(0, 1, {{0, 0}, {0.5, 1}, {1, 0.25}}, CurveInterpolation::Smooth)},
        {"axis 7 reads z", rising, 7, true, knots(0, 1, {{0, 0}, {0.5, 1}, {1, 0.25}}, CurveInterpolation::Corner)},
        {"range is the span of x", {{0.25, 1, 0}, {0.75, 3, 0}}, 1, false,
         knots(0.25, 0.75, {{0, 0}, {0.25, 0}, {0.75, 1}, {1, 1}}, CurveInterpolation::Smooth)},
        {"a repeated x keeps the first point", {{0, 1, 0}, {0.5, 3, 0}, {0.5, 2, 0}, {1, 2, 0}}, 1, false,
         knots(0, 1, {{0, 0}, {0.5, 1}, {1, 0.5}}, CurveInterpolation::Smooth)},
        {"a flat list gives knots of 1", {{0, 5, 0}, {0.5, 5, 0}, {1, 5, 0}}, 1, false,
         knots(0, 1, {{0, 1}, {0.5, 1}, {1, 1}}, CurveInterpolation::Smooth)},
        {"a single point", {{0.5, 3, 0}}, 1, false, Record("c").curve(CurveParam("id", -0.1, 1.1, 1.0, 1.0))},
        {"no point", {}, 1, false, Record("c").curve(CurveParam("id", -0.1, 1.1, 1.0, 1.0))},
        {"x outside [0, 1] is clamped, the range keeps it", {{-0.5, 0, 0}, {0.5, 1, 0}, {1.5, 2, 0}}, 1, false,
         knots(-0.5, 1.5, {{0, 0}, {0.5, 0.5}, {1, 1}}, CurveInterpolation::Smooth)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compareRecords(Record("c").curve(pointsToCurveParam(c.points, c.axis, c.cornerEnds)), c.expected),
                  "")
            << c.what;
    }
}

TEST(CurveToKeyMapTest, CollapsesFlatListsAndKeepsTheFirstOfAnX) {
    using Map = std::map<double, double>;
    // Collapsing keeps the first value exactly and sets it at 0 and 1. The tolerance lies between
    // 1e-10 and 2e-8. An x that is not a number must be dropped, since it has no place in the
    // ordering of a std::map.
    const struct {
        const char* what;
        std::vector<Vector> points;
        bool collapse;
        Map expected;
    } cases[] = {
        {"collapsed", {{0, 0.3, 0}, {0.5, 0.3 + 1e-10, 0}}, true, {{0, 0.3}, {1, 0.3}}},
        {"not collapsed", {{0, 0.3, 0}, {0.5, 0.3 + 1e-10, 0}}, false, {{0, 0.3}, {0.5, 0.3 + 1e-10}}},
        {"too far apart to collapse", {{0.2, 0.3, 0}, {0.5, 0.3 + 2e-8, 0}}, true, {{0.2, 0.3}, {0.5, 0.3 + 2e-8}}},
        {"one point collapses", {{0.4, 2, 0}}, true, {{0, 2}, {1, 2}}},
        {"first of an x", {{0.5, 1, 0}, {0.5, 2, 0}}, false, {{0.5, 1}}},
        {"keys outside [0, 1] stay", {{-0.5, 1, 0}, {1.5, 2, 0}}, false, {{-0.5, 1}, {1.5, 2}}},
        {"x not a number", {{std::nan(""), 1, 0}, {0.5, 2, 0}}, false, {{0.5, 2}}},
        {"empty", {}, true, {}},
    };
    // Map equality is exact, so the values have to come through unrounded.
    for (const auto& c : cases) EXPECT_EQ(curveToKeyMap(c.points, c.collapse), c.expected) << c.what;
}

TEST(KnotCurveTest, KeysOutsideTheUnitIntervalAreClamped) {
    // Without keys no end knots are made up: the result equals a CurveParam built from the empty
    // map.
    const struct {
        const char* what;
        std::map<double, double> keys;
        Record expected;
    } cases[] = {
        {"keys at -0.5 and 1.5", {{-0.5, 2}, {0.5, 3}, {1.5, 4}},
         knots(0, 1, {{0, 2}, {0.5, 3}, {1, 4}}, CurveInterpolation::Smooth)},
        // Walking upwards, the clamped -0.5 takes 0 first; 1 is met before 1.5.
        {"a clamped key meeting another", {{-0.5, 2}, {0, 5}, {1, 6}, {1.5, 4}},
         knots(0, 1, {{0, 2}, {1, 6}}, CurveInterpolation::Smooth)},
        {"no key", {}, Record("c").curve(CurveParam(std::map<double, double>{}, false, "id", 0, 1))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compareRecords(Record("c").curve(knotCurve(c.keys, false, "id", 0, 1)), c.expected), "") << c.what;
    }
}

}  // namespace
}  // namespace sylvo
