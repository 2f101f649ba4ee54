/*
 * Checks the area under a piecewise-linear density between two bounds, its inverse, and the knot
 * iterator that feeds both. Helpers build a curve from a map of knots and give each library call a
 * fresh iterator, while lerpKnots and simpson work out the same area from the map alone as an
 * independent reference. Hand-solved cases are joined by random curves and by densities that reach
 * or cross zero, where the inverse may have no solution.
 */
#include "foundation/DensityIntegration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <vector>

#include "foundation/CurveKnotIterator.h"
#include "foundation/CurveParam.h"

using sylvo::CurveInterpolation;
using sylvo::CurveKnotIterator;
using sylvo::CurveParam;

namespace {

// A curve whose control points are the given knots (x 0 and 1 included).
CurveParam polyline(const std::map<double, double>& knots, const char* expression = "id") {
    return CurveParam(knots, true, expression, 0.0, 1.0);
}

double integral(const CurveParam& curve, double a, double b) {
    CurveKnotIterator knots(curve);
    return sylvo::integrateSegments(&knots, a, b);
}

double inverse(const CurveParam& curve, double a, double b, double target) {
    CurveKnotIterator knots(curve);
    return sylvo::inverseIntegral(&knots, a, b, target);
}

// The piecewise-linear function through the knots at x.
double lerpKnots(const std::map<double, double>& knots, double x) {
    // lower_bound finds the first knot at or after x. The two guards hold the end values outside
    // the knots, so the interpolation below has a knot on either side.
    auto hi = knots.lower_bound(x);
    if (hi == knots.end()) return std::prev(hi)->second;
    if (hi == knots.begin()) return hi->second;
    const auto lo = std::prev(hi);
    return lo->second + (hi->second - lo->second) * (x - lo->first) / (hi->first - lo->first);
}

// Simpson's rule between consecutive breakpoints, exact for each linear piece.
double simpson(const std::map<double, double>& knots, double a, double b) {
    std::vector<double> cuts{a};
    for (const auto& [x, y] : knots) {
        // Only knots strictly inside (a, b) cut the range; one equal to a bound would add a piece
        // of zero width.
        if (x > a && x < b) cuts.push_back(x);
    }
    cuts.push_back(b);
    double sum = 0.0;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double l = cuts[i], r = cuts[i + 1];
        // For a line rising from 0 to 2 over [0, 1] this gives 1/6 * (0 + 4 * 1 + 2) = 1.
        sum += (r - l) / 6.0 * (lerpKnots(knots, l) + 4.0 * lerpKnots(knots, 0.5 * (l + r)) + lerpKnots(knots, r));
    }
    return sum;
}

struct NoKnots : sylvo::KnotIterator {
    void reset() override {}
    void seek(double) override {}
    bool next(double*, double*) override { return false; }
};

}  // namespace

// Seeking 0.5 starts at 0.3 and leaves three knots: 0.3, 0.6 and 1.0. A position before the first
// knot, or NaN, starts at the first; one past the last starts at the last.
TEST(CurveKnotIterator, SeekStartsAtTheLastKnotAtOrBefore) {
    CurveParam curve = polyline({{0.0, 1.0}, {0.3, 2.0}, {0.6, 3.0}, {1.0, 4.0}});
    const struct {
        double seek, firstX;
        int remaining;
    } cases[] = {{0.5, 0.3, 3}, {0.3, 0.3, 3}, {0.2999, 0.0, 4}, {-1.0, 0.0, 4}, {std::nan(""), 0.0, 4},
                 {0.6, 0.6, 2}, {0.99, 0.6, 2}, {1.0, 1.0, 1}, {7.0, 1.0, 1}};
    for (const auto& c : cases) {
        CurveKnotIterator knots(curve);
        knots.seek(c.seek);
        double x = -1.0, y = -1.0;
        ASSERT_TRUE(knots.next(&x, &y)) << c.seek;
        EXPECT_EQ(x, c.firstX) << c.seek;
        int count = 1;
        while (knots.next(&x, &y)) ++count;
        EXPECT_EQ(count, c.remaining) << c.seek;
        // x and y must still hold the last knot, so a next() that returns false may not overwrite
        // its outputs.
        EXPECT_EQ(x, 1.0);
        EXPECT_EQ(y, 4.0);
    }
    CurveKnotIterator knots(curve);
    knots.seek(0.7);
    knots.reset();
    double x, y;
    ASSERT_TRUE(knots.next(&x, &y));
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 1.0);
}

TEST(DensityIntegration, WorkedCases) {
    const CurveParam flat = polyline({{0.0, 1.0}, {1.0, 1.0}});
    const CurveParam rising = polyline({{0.0, 0.0}, {1.0, 2.0}});
    const CurveParam falling = polyline({{0.0, 2.0}, {1.0, 0.0}});
    EXPECT_DOUBLE_EQ(integral(flat, 0.0, 1.0), 1.0);
    EXPECT_DOUBLE_EQ(integral(flat, 0.25, 0.75), 0.5);
    EXPECT_DOUBLE_EQ(inverse(flat, 0.0, 1.0, 0.3), 0.3);
    EXPECT_DOUBLE_EQ(integral(rising, 0.0, 1.0), 1.0);
    EXPECT_DOUBLE_EQ(inverse(rising, 0.0, 1.0, 0.25), 0.5);   // x² = 0.25
    EXPECT_DOUBLE_EQ(inverse(falling, 0.0, 1.0, 0.75), 0.5);  // 2d - d² = 0.75
    // The density is 2x, so the area is 0.5² - 0.25² = 0.1875. The next target, 0.2, exceeds that
    // and gives the end bound.
    EXPECT_DOUBLE_EQ(integral(rising, 0.25, 0.5), 0.1875);
    EXPECT_DOUBLE_EQ(inverse(rising, 0.25, 0.5, 0.2), 0.5);
    EXPECT_EQ(inverse(rising, 0.0, 1.0, 5.0), 1.0);
    // With a at or past b the interval is empty: the area is 0 and the inverse is a itself, even
    // at 1.5.
    for (double a : {1.0, 1.5}) {
        EXPECT_EQ(integral(rising, a, 1.0), 0.0) << a;
        EXPECT_EQ(inverse(rising, a, 1.0, 0.1), a) << a;
    }
}

TEST(DensityIntegration, KindsHandlesAndExpressionPlayNoPart) {
    const std::map<double, double> knots{{0.0, 0.5}, {0.4, 2.0}, {0.7, 0.2}, {1.0, 1.0}};
    CurveParam plain = polyline(knots);
    CurveParam dressed = polyline(knots, "sin(x)");
    dressed.setInterpolationAll(CurveInterpolation::Smooth);
    EXPECT_EQ(integral(plain, 0.1, 1.0), integral(dressed, 0.1, 1.0));
    EXPECT_EQ(inverse(plain, 0.1, 1.0, 0.4), inverse(dressed, 0.1, 1.0, 0.4));
}

TEST(DensityIntegration, WithoutKnotsGivesZeroAndTheStart) {
    NoKnots none;
    EXPECT_EQ(sylvo::integrateSegments(&none, 0.2, 1.0), 0.0);
    EXPECT_EQ(sylvo::inverseIntegral(&none, 0.2, 1.0, 0.5), 0.2);
    EXPECT_EQ(sylvo::integrateSegments(nullptr, 0.2, 1.0), 0.0);
    EXPECT_EQ(sylvo::inverseIntegral(nullptr, 0.2, 1.0, 0.5), 0.2);
}

// Random positive polylines: the integral against Simpson's rule, and the
// inverse of the running integral back to where it started.
TEST(DensityIntegration, RandomPolylinesIntegrateAndInvert) {
    std::mt19937 random(5);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 200; ++round) {
        // Heights of at least 0.05 keep the running integral strictly rising, so each target has a
        // single answer.
        std::map<double, double> knots{{0.0, 0.05 + 3.0 * unit(random)}, {1.0, 0.05 + 3.0 * unit(random)}};
        const int inner = round % 7;
        // Inner knots stay between 0.01 and 0.99 and so never replace the two end knots.
        for (int i = 0; i < inner; ++i) knots[0.01 + 0.98 * unit(random)] = 0.05 + 3.0 * unit(random);
        const CurveParam curve = polyline(knots);
        const double a = round % 3 == 0 ? 0.0 : 0.9 * unit(random);
        EXPECT_NEAR(integral(curve, a, 1.0), simpson(knots, a, 1.0), 1e-12) << round;
        for (int i = 0; i < 10; ++i) {
            const double x = a + (1.0 - a) * unit(random);
            EXPECT_NEAR(integral(curve, a, x), simpson(knots, a, x), 1e-12) << round;
            // An error in the area grows at most 1 / 0.05 = 20 times in x: 1e-12 becomes 2e-11,
            // well within 1e-9.
            EXPECT_NEAR(inverse(curve, a, 1.0, simpson(knots, a, x)), x, 1e-9) << round;
            EXPECT_NEAR(inverse(curve, a, 1.0, integral(curve, a, x)), x, 1e-9) << round;
        }
    }
}

// Where the quadratic's root misses the segment or does not exist the answer
// is still a number inside [a, b].
TEST(DensityIntegration, ZeroAndNegativeDensitiesStayInside) {
    // The target equals the area before a sloped segment: its start.
    EXPECT_DOUBLE_EQ(inverse(polyline({{0.0, 1.0}, {0.5, 1.0}, {1.0, 3.0}}), 0.0, 1.0, 0.5), 0.5);
    // Zero density at the start of a nearly flat segment: √(2r/m).
    EXPECT_NEAR(inverse(polyline({{0.0, 0.0}, {1.0, 5e-9}}), 0.0, 1.0, 1e-9), std::sqrt(0.4), 1e-9);
    // Running integral -d + d²: it first reaches -0.2 at (1 - √0.2) / 2.
    const CurveParam dipping = polyline({{0.0, -1.0}, {1.0, 1.0}});
    // d² - d + 0.2 = 0 has roots near 0.276 and 0.724; the smaller is expected.
    EXPECT_NEAR(inverse(dipping, 0.0, 1.0, -0.2), (1.0 - std::sqrt(0.2)) / 2.0, 1e-12);
    // ... and never reaches -0.3 nor 0.1.
    for (double target : {-0.3, 0.1}) {
        // On [0, 1] the integral runs between -0.25, at d = 0.5, and 0, so both targets lie
        // outside its range. NaN would fail both comparisons below.
        const double x = inverse(dipping, 0.0, 1.0, target);
        EXPECT_TRUE(x >= 0.0 && x <= 1.0) << target << " " << x;
    }
    // Running integral d - 1.25d²: it never reaches -1 in [0, 1].
    const double x = inverse(polyline({{0.0, 1.0}, {1.0, -1.5}}), 0.0, 1.0, -1.0);
    // The integral's lowest value here is 1 - 1.25 = -0.25, at d = 1.
    EXPECT_TRUE(x >= 0.0 && x <= 1.0) << x;
}
