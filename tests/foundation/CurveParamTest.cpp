/*
 * Exercises a curve over u in [0, 1]: a start point (id 0), an end point (id 1) and optional inner
 * points joined by cubic Bezier segments, with a text expression applied on top. evaluate clamps
 * u, finds the spline value and passes it to the expression as x, next to the unclamped u;
 * evaluateSpline stops before the expression. Expected values come from hand-worked numbers, a
 * piecewise linear map or a bisection helper, so they do not depend on the curve's own root
 * solving. Tests that look at log output create their RecordingLogger before the curve that may
 * write to it.
 */
#include "foundation/CurveParam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>

#include "CurveTestSupport.h"

using sylvo::CurveInterpolation;
using sylvo::CurveParam;
using sylvo::CurvePoint;
using namespace curvetest;

namespace {

CurvePoint freePoint(uint32_t id, double x, double y, double leftX, double leftY, double rightX,
                     double rightY) {
    // The braces fill CurvePoint in member order, with the id last although it is the first
    // parameter here. All six coordinates are doubles, so swapping two of them would still
    // compile.
    CurvePoint p{x, y, leftX, leftY, rightX, rightY, kFree, id};
    return p;
}

// End points (0, 0) and (1, 0) as corners with smooth inner points (0.3, 2)
// and (0.6, -1).
CurveParam twoSmoothPoints() {
    // The numbers are the range minimum and maximum, then the y values of the start and end
    // points. Neither 2.0 nor -1.0 lies in the range 0 to 1, yet both are stored as given.
    CurveParam curve("id", 0.0, 1.0, 0.0, 0.0);
    curve.addPoint(kSmooth, 0.3, 2.0);
    curve.addPoint(kSmooth, 0.6, -1.0);
    return curve;
}

}  // namespace

TEST(CurveParamConstruction, DefaultCurveIsZeroWithIdentityExpression) {
    const CurveParam curve;
    EXPECT_EQ(curve.getExpression(), "id(x)");
    EXPECT_EQ(curve.getPointCount(), 2);
    EXPECT_EQ(curve.getMin(), 0.0);
    EXPECT_EQ(curve.getMax(), 1.0);
    EXPECT_EQ(curve.getRangeLock(), 0u);
    // Values of u on both sides of [0, 1] are included, so the clamped ends are covered as well as
    // the inside.
    for (double u : {-1.0, 0.0, 0.3, 1.0, 2.0}) EXPECT_EQ(curve.evaluate(u), 0.0) << u;
}

TEST(CurveParamConstruction, SplineClampsUButTheExpressionSeesItUnclamped) {
    // The ends (0, 0) and (1, 1) make the spline value equal to the clamped u, so any difference
    // between the two shows directly in the results.
    CurveParam curve("id", 0.0, 1.0, 0.0, 1.0);
    EXPECT_DOUBLE_EQ(curve.evaluate(0.25), 0.25);
    EXPECT_EQ(curve.evaluate(1.7), 1.0);
    EXPECT_EQ(curve.evaluate(-2.0), 0.0);
    EXPECT_EQ(curve.evaluateSpline(std::numeric_limits<double>::infinity()), 1.0);
    // NaN compares false with everything, so it needs a defined outcome of its own: it reads the
    // start of the curve, while positive infinity reads the end.
    EXPECT_EQ(curve.evaluateSpline(std::nan("")), 0.0);
    // Once the expression is u alone the spline value drops out: 1.7 and -2.0 come back as they
    // went in, where id(x) gave 1.0 and 0.0.
    ASSERT_TRUE(curve.setExpression("u"));
    EXPECT_EQ(curve.evaluate(1.7), 1.7);
    EXPECT_EQ(curve.evaluate(-2.0), -2.0);
}

TEST(CurveParamConstruction, TextThatDoesNotParseBecomesIdentityWithWarning) {
    // The logger has to exist before the curve, because the warning is written while the
    // constructor runs.
    curvetest::RecordingLogger log;
    const CurveParam curve("x+", 0.0, 1.0, 0.0, 1.0);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_EQ(log.warnings[0], "CurveParam initialized with invalid Expression (x+)!");
    EXPECT_EQ(curve.getExpression(), "id(x)");
    EXPECT_DOUBLE_EQ(curve.evaluate(0.4), 0.4);
}

TEST(CurveParamConstruction, FromMapOfKeys) {
    // The flag true makes both end points corners, and false makes them smooth; keys strictly
    // between 0 and 1 become smooth inner points either way. The range follows the text, so 4.0 is
    // the maximum.
    const CurveParam three({{0.0, 1.0}, {0.5, 2.0}, {1.0, 3.0}}, true, "id", 0.0, 4.0);
    ASSERT_EQ(three.getPointCount(), 3);
    EXPECT_EQ(three.getPointByIndex(0)->y, 1.0);
    EXPECT_EQ(three.getPointByIndex(0)->interpolation, kCorner);
    EXPECT_EQ(three.getPointByIndex(2)->x, 1.0);
    EXPECT_EQ(three.getPointByIndex(2)->y, 3.0);
    EXPECT_EQ(three.getPointByIndex(2)->interpolation, kCorner);
    const CurvePoint* inner = three.getPointById(2);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->x, 0.5);
    EXPECT_EQ(inner->y, 2.0);
    EXPECT_EQ(inner->interpolation, kSmooth);
    EXPECT_EQ(three.getMax(), 4.0);

    // A single key inside (0, 1) gives both end values and one inner point.
    const CurveParam single({{0.2, 5.0}}, false, "id", 0.0, 1.0);
    // The key at 0.2 is the nearest one to both ends, so its 5.0 is used at x = 0 and x = 1, and
    // the key itself stays as the inner point with id 2.
    ASSERT_EQ(single.getPointCount(), 3);
    EXPECT_EQ(single.getPointByIndex(0)->y, 5.0);
    EXPECT_EQ(single.getPointByIndex(0)->interpolation, kSmooth);
    EXPECT_EQ(single.getPointByIndex(1)->x, 0.2);
    EXPECT_EQ(single.getPointByIndex(1)->id, 2u);
    EXPECT_EQ(single.getPointByIndex(2)->y, 5.0);

    // With no keys there is no value to copy, so both ends take the middle of the range: (2 + 4) /
    // 2 = 3, and the curve is flat.
    const CurveParam empty(std::map<double, double>{}, true, "id", 2.0, 4.0);
    EXPECT_EQ(empty.getPointCount(), 2);
    EXPECT_EQ(empty.evaluate(0.7), 3.0);

    // Keys outside [0, 1] give end values only, never points outside the curve.
    const CurveParam wide({{-0.5, 1.0}, {0.5, 2.0}, {1.5, 3.0}}, true, "id", 0.0, 1.0);
    ASSERT_EQ(wide.getPointCount(), 3);
    // The end takes the y of the key beyond it and is not interpolated: between (-0.5, 1) and
    // (0.5, 2) the value at x = 0 would be 1.5, but 1.0 is expected.
    EXPECT_EQ(wide.getPointByIndex(0)->y, 1.0);
    EXPECT_EQ(wide.getPointByIndex(1)->x, 0.5);
    EXPECT_EQ(wide.getPointByIndex(2)->y, 3.0);
}

// Unlike the constructor that takes end values, the one taking a map does not fall back to id(x)
// when the text fails to parse. The curve then has no expression, and evaluate returns the bare
// spline value, here 0.25 · 2 = 0.5.
TEST(CurveParamConstruction, FromMapWithBadTextHasNoExpressionAndLogsNothing) {
    curvetest::RecordingLogger log;
    const CurveParam curve({{0.0, 0.0}, {1.0, 2.0}}, true, "2x", 0.0, 1.0);
    EXPECT_FALSE(curve.hasExpression());
    EXPECT_EQ(curve.getExpression(), "");
    EXPECT_EQ(curve.evaluate(0.25), 0.5);
    EXPECT_TRUE(log.warnings.empty());
}

TEST(CurveParamConstruction, ThreeValuesWithMiddleKind) {
    // After the kind and the range come the start, middle and end values. The middle point sits at
    // x = 0.5 with id 2, and both its handles lie on the point itself, since the chord rule for
    // smooth points does not move a mirrored one.
    const CurveParam curve(CurveInterpolation::Mirrored, 0.0, 1.0, 0.0, 0.5, 0.2);
    ASSERT_EQ(curve.getPointCount(), 3);
    const CurvePoint* middle = curve.getPointById(2);
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->interpolation, CurveInterpolation::Mirrored);
    EXPECT_EQ(middle->x, 0.5);
    EXPECT_EQ(middle->y, 0.5);
    EXPECT_EQ(middle->leftX, 0.5);
    EXPECT_EQ(middle->leftY, 0.5);
    EXPECT_EQ(middle->rightX, 0.5);
    EXPECT_EQ(middle->rightY, 0.5);
    EXPECT_EQ(curve.getPointByIndex(2)->y, 0.2);
    EXPECT_EQ(curve.getExpression(), "id(x)");
}

TEST(CurveParamLookup, OutOfRangeIndexAndUnknownIdGiveNothing) {
    const CurveParam curve = twoSmoothPoints();
    ASSERT_EQ(curve.getPointCount(), 4);
    // Index order follows x, not id: the end point has id 1 but comes last, after the two inner
    // points.
    EXPECT_EQ(curve.getPointByIndex(3)->id, 1u);
    EXPECT_EQ(curve.getPointByIndex(4), nullptr);
    // This is what -1 becomes when converted to uint32_t, so an index that underflowed must also
    // give null and not wrap around to a point.
    EXPECT_EQ(curve.getPointByIndex(0xffffffffu), nullptr);
    EXPECT_EQ(curve.getPointById(99), nullptr);
    EXPECT_EQ(curve.getPointById(-1), nullptr);
    // An unknown id is reported as a corner, so this result alone cannot tell a missing point from
    // a real corner; getPointById can.
    EXPECT_EQ(curve.getPointInterpolation(99), kCorner);
    EXPECT_EQ(curve.getPointInterpolation(3), kSmooth);
}

// Handles worked out by hand: a smooth inner point's handles reach a third of
// the way to each neighbour on the line whose slope is the mean of its two
// chord slopes; corner ends keep theirs on the point.
TEST(CurveParamHandles, SmoothInnerPointsBetweenCornerEnds) {
    const CurveParam curve = twoSmoothPoints();
    const CurvePoint& a = *curve.getPointByIndex(1);  // (0.3, 2): chords 20/3 and -10
    const CurvePoint& b = *curve.getPointByIndex(2);  // (0.6, -1): chords -10 and 2.5
    EXPECT_DOUBLE_EQ(a.leftX, 0.2);
    // The mean slope is (20/3 - 10) / 2 = -5/3. A third of the 0.3 gap is 0.1, so the handle on
    // the left lies 0.1 · 5/3 = 1/6 higher and the one on the right 1/6 lower.
    EXPECT_DOUBLE_EQ(a.leftY, 2.0 + 1.0 / 6.0);
    EXPECT_DOUBLE_EQ(a.rightX, 0.4);
    EXPECT_DOUBLE_EQ(a.rightY, 2.0 - 1.0 / 6.0);
    EXPECT_DOUBLE_EQ(b.leftX, 0.5);
    // Here the mean slope is (-10 + 2.5) / 2 = -3.75: 0.1 to the left gives -1 + 0.375 = -0.625,
    // and 0.4 / 3 to the right gives -1 - 0.5 = -1.5. The two handles differ in length because the
    // gaps do.
    EXPECT_DOUBLE_EQ(b.leftY, -0.625);
    EXPECT_DOUBLE_EQ(b.rightX, 0.6 + 0.4 / 3.0);
    EXPECT_DOUBLE_EQ(b.rightY, -1.5);
    const CurvePoint& start = *curve.getPointByIndex(0);
    EXPECT_EQ(start.rightX, 0.0);
    EXPECT_EQ(start.rightY, 0.0);

    // The curve passes through every control point exactly.
    for (uint32_t i = 0; i < 4; ++i) {
        const CurvePoint& p = *curve.getPointByIndex(i);
        EXPECT_EQ(curve.evaluate(p.x), p.y) << i;
    }
    // Handles at thirds make x(τ) linear, so u = 0.45 is τ = 0.5:
    // (2 + 3·11/6 - 3·5/8 - 1) / 8.
    EXPECT_NEAR(curve.evaluate(0.45), 0.578125, 1e-12);
}

TEST(CurveParamHandles, SmoothEndPointHandleIsAThirdAlongTheChord) {
    // The flag false gives smooth ends. An end has just one chord, so its slope is used
    // unaveraged: 2 at the start and 6 at the end, where a third of the 0.5 gap gives a drop of 1.
    CurveParam curve({{0.0, 0.0}, {0.5, 1.0}, {1.0, 4.0}}, false, "id", 0.0, 4.0);
    const CurvePoint& start = *curve.getPointByIndex(0);
    const CurvePoint& end = *curve.getPointByIndex(2);
    EXPECT_DOUBLE_EQ(start.rightX, 0.5 / 3.0);
    EXPECT_DOUBLE_EQ(start.rightY, 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(end.leftX, 1.0 - 0.5 / 3.0);
    EXPECT_DOUBLE_EQ(end.leftY, 4.0 - 1.0);
    // The incoming handle of the first point is never placed by the rule.
    EXPECT_EQ(start.leftX, 0.0);
    EXPECT_EQ(start.leftY, 0.0);
}

TEST(CurveParamSpline, EndsWithoutInnerPointsGiveAStraightLine) {
    // Both kinds must give the same line by different routes. Smooth handles lie on the chord at
    // its thirds, while corner handles lie on the end points; in the second case x and y still
    // follow the same cubic in τ, so y remains -1 + 4x.
    for (CurveInterpolation ends : {kCorner, kSmooth}) {
        CurveParam curve({{0.0, -1.0}, {1.0, 3.0}}, ends == kCorner, "id", 0.0, 1.0);
        // The step is 1/16, which a double holds exactly, so the loop reaches u = 1 without
        // rounding drift and tests the end too.
        for (double u = 0.0; u <= 1.0; u += 0.0625) {
            EXPECT_NEAR(curve.evaluate(u), -1.0 + 4.0 * u, 1e-14) << u;
        }
    }
}

TEST(CurveParamSpline, CornerPointsGivePiecewiseLinearInterpolation) {
    // The fixed seed makes every run draw the same curves, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 20; ++round) {
        CurveParam curve("id", 0.0, 1.0, unit(random), unit(random));
        // The end values are read back from the curve, since C++ leaves open which of the two
        // constructor arguments draws its random number first.
        std::map<double, double> knots{{0.0, curve.getPointByIndex(0)->y},
                                       {1.0, curve.getPointByIndex(1)->y}};
        for (int i = 0; i < 6; ++i) {
            // Scaling to between 0.01 and 0.99 keeps the new points clear of both ends.
            const double x = 0.01 + 0.98 * unit(random), y = 4.0 * unit(random) - 2.0;
            // addPoint may turn a point down, for instance when it lies too close to another.
            // Looking up the returned id tells whether it was placed, and the reference map gets
            // placed points only.
            if (curve.getPointById(curve.addPoint(kCorner, x, y))) knots[x] = y;
        }
        for (int i = 0; i <= 200; ++i) {
            const double u = i / 200.0;
            auto hi = knots.lower_bound(u);
            // At u = 0 lower_bound returns the first knot, which has no predecessor. Moving on by
            // one makes the first segment the one used and keeps std::prev valid.
            if (hi == knots.begin()) ++hi;
            const auto lo = std::prev(hi);
            const double expected =
                lo->second + (hi->second - lo->second) * (u - lo->first) / (hi->first - lo->first);
            EXPECT_NEAR(curve.evaluate(u), expected, 1e-12) << u;
        }
    }
}

// Free handles drawn at random inside each gap: the value at u must be the
// Bezier of the segment solved for x = u, found here by bisection.
TEST(CurveParamSpline, CubicSegmentsMatchBisectionOfTheirBezier) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 200; ++round) {
        const int inner = 1 + round % 5;
        std::vector<double> xs{0.0};
        // The shift is at most 0.4 of the spacing 1 / (inner + 1) each way, so neighbours stay in
        // order with at least 0.2 of a spacing between them.
        for (int i = 1; i <= inner; ++i) xs.push_back((i + 0.8 * (unit(random) - 0.5)) / (inner + 1));
        xs.push_back(1.0);
        CurveParam curve("id", 0.0, 1.0, unit(random), unit(random));
        for (int i = 1; i <= inner; ++i) {
            // Handles cover 5 to 95 percent of the gap on their side and never reach a neighbour.
            // With both inner control points inside the gap in x, x(τ) rises steadily and each u
            // has just one τ.
            const double before = xs[i] - xs[i - 1], after = xs[i + 1] - xs[i];
            const CurvePoint p = freePoint(static_cast<uint32_t>(i + 1), xs[i], unit(random),
                                           xs[i] - before * (0.05 + 0.9 * unit(random)),
                                           3.0 * unit(random) - 1.5,
                                           xs[i] + after * (0.05 + 0.9 * unit(random)),
                                           3.0 * unit(random) - 1.5);
            ASSERT_TRUE(curve.setPoint(p, true)) << round << " " << i;
        }
        for (int i = 0; i <= 100; ++i) {
            const double u = i / 100.0;
            // Finds the segment whose right end is the first point not left of u. The last point
            // is at x = 1 and u never exceeds 1, so the loop stops before the index runs out.
            uint32_t k = 0;
            while (curve.getPointByIndex(k + 1)->x < u) ++k;
            const double expected =
                curvetest::bezierValueAt(*curve.getPointByIndex(k), *curve.getPointByIndex(k + 1), u);
            EXPECT_NEAR(curve.evaluateSpline(u), expected, 1e-12) << round << " u=" << u;
        }
    }
}

// Handles that make the cubic term of x(τ) vanish or nearly vanish: the
// value must still lie on the drawn Bezier.
TEST(CurveParamSpline, NearlyQuadraticSegmentsStayOnTheirBezier) {
    // x control points 0, X1, X2, 1 give c3 = 3·X1 - 3·X2 + 1.
    const struct {
        double x1, c3;
    } cases[] = {{0.5, 0.0}, {0.5, 2e-9}, {0.5, 1e-7}, {0.5, -3e-6}, {0.2, 1e-5}, {0.6, 4e-8}};
    for (const auto& c : cases) {
        // Solves the formula above for X2. For x1 = 0.5 and c3 = 0 this is 2.5 / 3, about 0.833;
        // in all the cases X2 stays inside [0, 1].
        const double x2 = (3.0 * c.x1 + 1.0 - c.c3) / 3.0;
        CurveParam curve("id", 0.0, 1.0, 0.0, 1.0);
        CurvePoint start = *curve.getPointByIndex(0);
        // The kind must be free for the handles set below to count, because a corner's handles
        // stay on the point.
        start.interpolation = kFree;
        start.rightX = c.x1;
        // The y handles 0.9 and -0.3 bend the curve away from the diagonal, so a wrong τ shows up
        // as a wrong value.
        start.rightY = 0.9;
        CurvePoint end = *curve.getPointByIndex(1);
        end.interpolation = kFree;
        end.leftX = x2;
        end.leftY = -0.3;
        ASSERT_TRUE(curve.setPoint(start, false));
        ASSERT_TRUE(curve.setPoint(end, false));
        for (int i = 1; i < 100; ++i) {
            const double u = i / 100.0;
            const double expected = curvetest::bezierValueAt(*curve.getPointByIndex(0),
                                                             *curve.getPointByIndex(1), u);
            EXPECT_NEAR(curve.evaluate(u), expected, 1e-12) << c.x1 << " " << c.c3 << " u=" << u;
        }
    }
}

// x(τ) = 0.625τ³ + 0.375τ² has a double root at 0 that the discriminant's
// 1e-8 tolerance lets swallow the real one near u = 1e-7: the problem is
// logged and the value still lies on the Bezier.
TEST(CurveParamSpline, SegmentWithoutRootInsideIsLoggedAndStaysOnTheCurve) {
    curvetest::RecordingLogger log;
    CurveParam curve("id", 0.0, 1.0, 0.0, 1.0);
    CurvePoint start = *curve.getPointByIndex(0);
    start.interpolation = kFree;
    // Just the y of this handle moves; its x stays at 0. With the other handle at 0.125 the cubic
    // term is 1 - 3 · 0.125 = 0.625, the square term 3 · 0.125 = 0.375 and the linear term 0.
    start.rightY = 0.5;
    CurvePoint end = *curve.getPointByIndex(1);
    end.interpolation = kFree;
    end.leftX = 0.125;
    end.leftY = 0.5;
    ASSERT_TRUE(curve.setPoint(start, false));
    ASSERT_TRUE(curve.setPoint(end, false));
    // The true root is near sqrt(1e-7 / 0.375), about 5.2e-4, where y is about 7.7e-4. Returning
    // the start value 0 would therefore miss the tolerance below by far.
    const double value = curve.evaluate(1e-7);
    ASSERT_EQ(log.errors.size(), 1u);
    const std::string& line = log.errors[0];
    // rfind with position 0 can match only at the beginning, which makes this a test for the
    // prefix.
    EXPECT_EQ(line.rfind("Curve Evaluation Problem: [", 0), 0u) << line;
    // The coefficients run from the cubic term to the constant, which is -u.
    const std::string coefficients = "] [0.625 0.375 0 -1e-07]\n";
    ASSERT_GE(line.size(), coefficients.size());
    EXPECT_EQ(line.substr(line.size() - coefficients.size()), coefficients) << line;
    EXPECT_NEAR(value, curvetest::bezierValueAt(start, end, 1e-7), 1e-12);
}

TEST(CurveParamExpression, SeesXUAndTheCallersLetters) {
    CurveParam curve("id", 0.0, 1.0, 0.0, 2.0);
    ASSERT_TRUE(curve.setExpression("x*a+u-b"));
    // The values given for x and u must have no effect, because evaluate supplies both itself.
    curve.setVariables({{'a', 3.0}, {'x', 100.0}, {'u', 100.0}});
    // x is the spline value 2u, u the parameter itself; b is unbound and reads 0.
    EXPECT_DOUBLE_EQ(curve.evaluate(0.25), 0.5 * 3.0 + 0.25);
    // Past the end the two inputs part: x stays at the clamped spline value 2, while u enters as
    // 1.5.
    EXPECT_DOUBLE_EQ(curve.evaluate(1.5), 2.0 * 3.0 + 1.5);
    // A new set replaces the old one entirely, so a is unbound again and x*a vanishes, leaving u -
    // b.
    curve.setVariables({{'b', 1.0}});
    EXPECT_DOUBLE_EQ(curve.evaluate(0.25), 0.25 - 1.0);

    // The z must disappear, which shows that the set is overwritten and not added to. The letter a
    // is reported though it is no longer bound: the letters come from the expression, not from the
    // bindings.
    std::set<char> letters{'z'};
    curve.getVariables(letters);
    EXPECT_EQ(letters, (std::set<char>{'a', 'b', 'u', 'x'}));
}

TEST(CurveParamExpression, AFailedTextKeepsTheWorkingExpression) {
    CurveParam curve("cos", 0.0, 1.0, 0.0, 1.0);
    ASSERT_EQ(curve.getExpression(), "cos(x)");
    // The grammar is strict: there is no implied multiplication as in 2x, and spaces are refused
    // too.
    for (const char* typo : {"x+", "2x", "", "x + 1", "sin-x"}) {
        EXPECT_FALSE(curve.setExpression(typo)) << typo;
        EXPECT_EQ(curve.getExpression(), "cos(x)") << typo;
        EXPECT_DOUBLE_EQ(curve.evaluate(0.5), std::cos(0.5)) << typo;
    }
    // Without an expression a failure leaves none.
    CurveParam bare({{0.0, 0.0}, {1.0, 1.0}}, true, "x+", 0.0, 1.0);
    EXPECT_FALSE(bare.setExpression("x*"));
    EXPECT_FALSE(bare.hasExpression());
}

TEST(CurveParamEquality, CopiesShareTheTreeAndIgnoreIdsAndVariables) {
    const CurveParam original = twoSmoothPoints();
    CurveParam copy = original;
    EXPECT_TRUE(copy.equals(original));
    copy.setVariables({{'t', 2.0}});
    EXPECT_TRUE(copy.equals(original));

    // The same text again is a new tree.
    ASSERT_TRUE(copy.setExpression(copy.getExpression()));
    // Expressions are compared by tree identity, not by text, so setting even the identical text
    // makes the curves unequal.
    EXPECT_FALSE(copy.equals(original));
    EXPECT_TRUE(original.equals(original));

    // Same points under other ids, built with one shared expression.
    CurveParam a("id", 0.0, 1.0, 0.0, 0.0);
    a.addPoint(kSmooth, 0.5, 1.0);
    CurveParam b = a;
    // This takes the copied point out of b. The point at 0.25 then gets id 3 again and the one at
    // 0.5 gets id 4, so removing 3 once more leaves the same point as in a under another id.
    b.removePoint(3);
    b.addPoint(kSmooth, 0.25, 7.0);
    b.addPoint(kSmooth, 0.5, 1.0);
    b.removePoint(3);
    ASSERT_EQ(b.getPointByIndex(1)->id, 4u);
    EXPECT_TRUE(a.equals(b));

    b.setPointY(4, 1.5);
    EXPECT_FALSE(a.equals(b));
    // Copying a keeps the points and the tree the same, so the range lock is the sole difference.
    CurveParam locked = a;
    locked.setRangeLock(1);
    EXPECT_FALSE(a.equals(locked));

    // Two curves without any expression are equal in that respect.
    const CurveParam none1({{0.0, 1.0}}, true, "x+", 0.0, 1.0);
    const CurveParam none2({{0.0, 1.0}}, true, "*", 0.0, 1.0);
    EXPECT_TRUE(none1.equals(none2));
}
