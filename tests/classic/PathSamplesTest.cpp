// The trunk line and trunk samples: laid along the z axis or the tree path,
// kinked at the knots, wobbled between them and re-timed by arc length.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "classic/SplinePath.h"
#include "classic/TreeFrames.h"
#include "foundation/CapturedLog.h"
#include "foundation/Count.h"
#include "foundation/CurveParam.h"

using namespace sylvo;

namespace {

constexpr double kPi = 3.141592653589793;

// The tree's flat default: three control points at 0.
CurveParam flat() { return CurveParam(CurveInterpolation::Smooth, 0.0, 1.0, 0.0, 0.0, 0.0); }
CurveParam constant(double y) { return CurveParam("id", -10.0, 10.0, y, y); }

struct PathRun {
    std::vector<KnotSample> samples;
    double trunkLength = -1.0;
    SplinePath line;
};

struct Inputs {
    std::vector<double> knots{0.0, 0.5, 1.0};
    uint16_t version = 6;
    CurveParam wobble = flat();
    CurveParam kink = flat();
    SplinePath path;
    CurveParam screw = constant(0.0);
    double segments = 3.0;
    double length = 1.0;
    double knotFactor = 0.0;
    double density = 1.0;

    PathRun run() const {
        PathRun r;
        r.line = buildPathSamples(knots, version, wobble, kink, path, screw, r.samples,
                                  r.trunkLength, segments, length, knotFactor, density);
        return r;
    }
};

std::vector<double> keys(const SplinePath& line) {
    std::vector<double> k;
    for (const auto& [key, point] : line.points()) k.push_back(key);
    return k;
}

std::vector<Vector> linePoints(const SplinePath& line) {
    std::vector<Vector> p;
    for (const auto& [key, point] : line.points()) p.push_back(point);
    return p;
}

double polylineLength(const std::vector<Vector>& p) {
    double sum = 0.0;
    for (size_t i = 1; i < p.size(); ++i) sum += length(p[i] - p[i - 1]);
    return sum;
}

void expectNear(const Vector& got, const Vector& want, double tolerance) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

}  // namespace

TEST(BuildPathSamples, StraightTrunkAlongZ) {
    Inputs in;
    in.segments = 7.0;  // 7 − 3 knots: four inserted trunk samples
    in.length = 2.0;
    in.knotFactor = 2.0;  // ⌊2 × 2⌋ = 4 dense samples inserted
    const PathRun r = in.run();

    // refineSamples of (0, 0.5, 1) with 4: two inside each half.
    const double t[] = {0, 1.0 / 6, 2.0 / 6, 0.5, 4.0 / 6, 5.0 / 6, 1.0};
    const bool knot[] = {true, false, false, true, false, false, false};
    ASSERT_EQ(r.samples.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_NEAR(r.samples[i].t, t[i], 1e-15) << i;
        EXPECT_EQ(r.samples[i].isKnot, knot[i]) << i;
    }
    EXPECT_EQ(r.trunkLength, 2.0);
    const std::vector<double> k = keys(r.line);
    const std::vector<Vector> p = linePoints(r.line);
    ASSERT_EQ(k.size(), 7u);
    for (size_t j = 0; j < 7; ++j) {
        EXPECT_NEAR(k[j], j / 6.0, 1e-15) << j;
        expectNear(p[j], {0, 0, t[j] * 2.0}, 1e-15);
    }
}

TEST(BuildPathSamples, InsertedTrunkSamplesFollowTheVersion) {
    struct Case {
        uint16_t version;
        double segments, density;
        size_t expected;
    };
    // Three knots; version 3: 9 − 3 = 6 inserted, version 4: 9 / 0.5 − 3 = 15.
    const Case cases[] = {
        {3, 9.0, 0.5, 9}, {4, 9.0, 0.5, 18}, {6, 9.9, 0.5, 18}, {3, 9.9, 0.5, 9},
        {6, 9.0, 1.0, 9}, {6, 2.0, 1.0, 3},  // fewer segments than knots: the knots alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << " segments " << c.segments);
        Inputs in;
        in.version = c.version;
        in.segments = c.segments;
        in.density = c.density;
        EXPECT_EQ(in.run().samples.size(), c.expected);
    }
}

TEST(BuildPathSamples, ThreeIntervalsShareTheirSamplesFromWhatRemains) {
    // Each interval takes ⌊remaining × (1/3 + 5e-6 + carry)⌋ of what is left:
    // 6 × 0.333338 gives 2; the carry is then 1/3 − 2/6 = 0, 4 × 0.333338
    // gives 1; the last interval takes the remaining 3. Counted by hand.
    Inputs in;
    in.knots = {0.0, 1.0 / 3, 2.0 / 3, 1.0};
    in.segments = 10.0;  // 10 − 4 knots = 6
    const PathRun r = in.run();
    const double t[] = {0, 1.0 / 9, 2.0 / 9, 1.0 / 3, 0.5, 2.0 / 3, 0.75, 5.0 / 6, 11.0 / 12, 1.0};
    ASSERT_EQ(r.samples.size(), 10u);
    for (size_t i = 0; i < 10; ++i) EXPECT_NEAR(r.samples[i].t, t[i], 1e-15) << i;
}

TEST(BuildPathSamples, KinkTurnsTheLineBySixtyDegreesAboutAScrewedAxis) {
    // Knot 1 at (0, 0, 0.5) turns the frame by a = −κ·60° about an axis that
    // the screw sum σ turns, so knot 2 lies 0.5 further along
    // (sin a·sin σ, sin a·cos σ, cos a); κ is +1 up to version 5 and −1 from 6.
    struct Case {
        uint16_t version;
        double screw;
        double a;
    };
    const Case cases[] = {{5, 0.0, -kPi / 3}, {6, 0.0, kPi / 3}, {65535, 0.0, kPi / 3},
                          {4, 0.7, -kPi / 3}, {6, -1.9, kPi / 3}, {6, 2.5, kPi / 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << " screw " << c.screw);
        Inputs in;
        in.version = c.version;
        in.kink = constant(1.0);
        in.screw = constant(c.screw);
        const PathRun r = in.run();
        const std::vector<Vector> p = linePoints(r.line);
        ASSERT_EQ(p.size(), 3u);
        expectNear(p[1], {0, 0, 0.5}, 1e-7);
        const Vector want = Vector(0, 0, 0.5) + 0.5 * Vector(std::sin(c.a) * std::sin(c.screw),
                                                             std::sin(c.a) * std::cos(c.screw),
                                                             std::cos(c.a));
        expectNear(p[2], want, 1e-6);
        const Vector in1 = normalized(p[1] - p[0]), out1 = normalized(p[2] - p[1]);
        EXPECT_NEAR(std::acos(dot(in1, out1)), kPi / 3, 1e-5);
        EXPECT_NEAR(r.trunkLength, 1.0, 1e-7);
    }
}

TEST(BuildPathSamples, WobblePushesInsertedSamplesAndLeavesKnots) {
    // A constant wobble of 0.3 moves sample j by 0.3·(sin σj, cos σj, 0) off
    // the axis, σj = (j + 1)·screw the screw sum including sample 0.
    const double screw = 0.4;
    Inputs in;
    in.wobble = CurveParam("id", 0.0, 1.0, 0.3, 0.3);
    in.screw = constant(screw);
    in.knotFactor = 2.0;
    in.segments = 7.0;
    const PathRun r = in.run();
    const double t[] = {0, 1.0 / 6, 2.0 / 6, 0.5, 4.0 / 6, 5.0 / 6, 1.0};
    std::vector<Vector> want;
    for (int j = 0; j < 7; ++j) {
        Vector p(0, 0, t[j]);
        if (j % 3 != 0) p += 0.3 * Vector(std::sin((j + 1) * screw), std::cos((j + 1) * screw), 0);
        want.push_back(p);
    }
    const std::vector<Vector> got = linePoints(r.line);
    ASSERT_EQ(got.size(), 7u);
    for (int j = 0; j < 7; ++j) expectNear(got[j], want[j], 1e-12);

    // Keys and trunk knots follow the arc length of the wobbled line; the
    // trunk samples between knots are spread evenly (in float).
    const double total = polylineLength(want);
    EXPECT_NEAR(r.trunkLength, total, 1e-12);
    const std::vector<double> k = keys(r.line);
    const double half = polylineLength({want.begin(), want.begin() + 4}) / total;
    for (int j = 0; j < 7; ++j) {
        EXPECT_NEAR(k[j], polylineLength({want.begin(), want.begin() + j + 1}) / total, 1e-12);
    }
    ASSERT_EQ(r.samples.size(), 7u);
    const double trunkT[] = {0, half / 3, 2 * half / 3, half, half + (1 - half) / 3,
                             half + 2 * (1 - half) / 3, 1.0};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(r.samples[i].t, trunkT[i], 1e-6) << i;
}

TEST(BuildPathSamples, WhatMakesTheLineShaped) {
    // Shaped, the keys follow arc length (here the t values); unshaped
    // without a path they are j / (count − 1). Dense samples of (0, 0.2, 1)
    // with 2 inserted: 0, 0.2, 0.2 + 0.8/3, 0.2 + 1.6/3, 1.
    const double t[] = {0, 0.2, 0.2 + 0.8 / 3, 0.2 + 1.6 / 3, 1.0};
    CurveParam onlyExpression = flat();
    ASSERT_TRUE(onlyExpression.setExpression("1"));
    struct Case {
        const char* name;
        CurveParam wobble, kink;
        bool shaped;
    };
    const Case cases[] = {
        {"both flat defaults", flat(), flat(), false},
        {"zero kink of two points", flat(), CurveParam("id", 0, 1, 0, 0), true},
        {"zero wobble of two points", CurveParam("id", 0, 1, 0, 0), flat(), true},
        {"zero wobble of four points",
         CurveParam(std::map<double, double>{{0, 0}, {0.3, 0}, {0.6, 0}, {1, 0}}, true, "id", 0, 1),
         flat(), true},
        {"expression-only kink over three zeros", flat(), onlyExpression, false},
        {"expression-only wobble over three zeros", onlyExpression, flat(), false},
        {"a non-zero inner point",
         CurveParam(CurveInterpolation::Smooth, 0.0, 1.0, 0.0, 1e-300, 0.0), flat(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Inputs in;
        in.knots = {0.0, 0.2, 1.0};
        in.knotFactor = 1.0;
        in.wobble = c.wobble;
        in.kink = c.kink;
        const PathRun r = in.run();
        const std::vector<double> k = keys(r.line);
        ASSERT_EQ(k.size(), 5u);
        for (size_t j = 0; j < 5; ++j) EXPECT_NEAR(k[j], c.shaped ? t[j] : j / 4.0, 1e-12) << j;
        EXPECT_NEAR(r.trunkLength, 1.0, 1e-12);
    }
}

TEST(BuildPathSamples, UnshapedOnAPathTheTotalIsThePathsPolyline) {
    Inputs in;
    ASSERT_TRUE(in.path.setPoint(0.0, {0, 0, 0}));
    ASSERT_TRUE(in.path.setPoint(0.5, {1, 0, 1}));
    ASSERT_TRUE(in.path.setPoint(1.0, {0, 0, 2}));
    in.knotFactor = 4.0;
    const PathRun r = in.run();
    EXPECT_DOUBLE_EQ(r.trunkLength, 2.0 * std::sqrt(2.0));

    // Points on the path at the dense samples, keyed by their own polyline
    // over the path's control-point polyline.
    const std::vector<Vector> p = linePoints(r.line);
    ASSERT_EQ(p.size(), 11u);
    for (int j = 0; j <= 10; ++j) expectNear(p[j], in.path.pointAt(j / 10.0), 1e-12);
    const std::vector<double> k = keys(r.line);
    EXPECT_NEAR(k.back(), polylineLength(p) / (2.0 * std::sqrt(2.0)), 1e-12);
    // The curve swings wider than its control polyline: its keys run past 1.
    EXPECT_GT(k.back(), 1.0);
}

TEST(BuildPathSamples, DegenerateInputsStayInsideTheirLists) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::vector<double> knots;
        double segments, length, knotFactor, density;
        CurveParam wobble;
    };
    const CurveParam shaping("id", 0, 1, 0, 0);
    const Case cases[] = {
        {"no knots", {}, 10, 1, 2, 1, shaping},
        {"one knot", {0.0}, 10, 1, 2, 1, shaping},
        {"shaped to no length", {0.0, 0.5, 1.0}, 10, 0.0, 2, 1, shaping},
        {"NaN length", {0.0, 0.5, 1.0}, 10, nan, 2, 1, shaping},
        {"NaN segments and factor", {0.0, 0.5, 1.0}, nan, 1, nan, 1, shaping},
        {"density 0", {0.0, 0.5, 1.0}, 10, 1, 2, 0.0, shaping},
        {"infinite segments", {0.0, 0.5, 1.0}, inf, 1, 2, 1, flat()},
        {"NaN wobble", {0.0, 0.5, 1.0}, 10, 1, 2, 1, CurveParam("sqrt(x-1)", -1, 1, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::CapturedLog log;
        Inputs in;
        in.knots = c.knots;
        in.segments = c.segments;
        in.length = c.length;
        in.knotFactor = c.knotFactor;
        in.density = c.density;
        in.wobble = c.wobble;
        const PathRun r = in.run();
        ASSERT_LE(r.samples.size(), static_cast<size_t>(kMaxElementCount) + c.knots.size());
        if (!r.samples.empty()) {
            EXPECT_EQ(r.samples.back().t, 1.0);
            EXPECT_FALSE(r.samples.back().isKnot);
        }
        for (double k : keys(r.line)) EXPECT_TRUE(std::isfinite(k));
    }
}

TEST(BuildPathSamples, HugeCountsAreCappedWithAWarning) {
    test::CapturedLog log;
    Inputs in;
    in.segments = 1e12;
    const PathRun r = in.run();
    EXPECT_EQ(r.samples.size(), static_cast<size_t>(kMaxElementCount) + 3);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("W:", 0), 0u);
}
