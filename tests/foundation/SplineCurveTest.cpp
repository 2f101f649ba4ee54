/*
 * The tests cover the curve itself, with points and parameters in one list that the segments
 * divide up by their counts, and the functions that copy, transform or generate a whole curve.
 * Segments have no start index: each one begins where the counts before it end. A curve is built
 * by resize first and the setters afterwards, since resize clears the segments.
 */
#include "foundation/SplineCurve.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/Count.h"
#include "foundation/Log.h"
#include "foundation/SplineFunctions.h"

using sylvo::copySpline;
using sylvo::makeCircle;
using sylvo::Matrix4;
using sylvo::SplineCurve;
using sylvo::transformSpline;
using sylvo::Vector;

namespace {

// Three open points, then four closed ones.
SplineCurve twoSegments() {
    SplineCurve c;
    c.resize(7, 2);
    const Vector p[7] = {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {10, 0, 0}, {10, 1, 0}, {11, 1, 0}, {11, 0, 0}};
    // The parameters start again at 0 in each segment. The closed one stops at 0.75, which leaves
    // the last quarter for the way back to its first point.
    const double u[7] = {0.0, 0.5, 1.0, 0.0, 0.25, 0.5, 0.75};
    for (uint32_t i = 0; i < 7; ++i) c.setPoint(i, p[i], u[i]);
    c.setSegment(0, 3, false);
    c.setSegment(1, 4, true);
    return c;
}

void expectSame(const SplineCurve& a, const SplineCurve& b) {
    ASSERT_EQ(a.pointCount(), b.pointCount());
    ASSERT_EQ(a.segmentCount(), b.segmentCount());
    for (uint32_t i = 0; i < a.pointCount(); ++i) {
        // The two start values differ, so the comparison fails if neither getPoint call writes
        // anything.
        double ua = -1, ub = -2;
        Vector pa, pb;
        a.getPoint(i, &ua, &pa);
        b.getPoint(i, &ub, &pb);
        EXPECT_EQ(ua, ub) << i;
        EXPECT_EQ(pa, pb) << i;
    }
    for (uint32_t s = 0; s < a.segmentCount(); ++s) {
        EXPECT_EQ(a.segmentPointCount(s), b.segmentPointCount(s));
        EXPECT_EQ(a.isSegmentClosed(s), b.isSegmentClosed(s));
    }
}

// A curve whose resize always refuses, like a host spline.
struct FixedLayoutCurve : SplineCurve {
    // Shows how the spline functions behave when they cannot get the layout they ask for: they
    // return false.
    bool resize(uint32_t, uint32_t) override { return false; }
};

}  // namespace

TEST(SplineCurve, NewCurveIsEmpty) {
    SplineCurve c;
    EXPECT_FALSE(c.isValid());
    EXPECT_TRUE(c.isInvalid());
    EXPECT_EQ(c.segmentCount(), 0u);
    EXPECT_EQ(c.pointCount(), 0u);
    EXPECT_TRUE(c.isEditable());
    uint32_t s = 0;
    double t = 0;
    EXPECT_FALSE(c.nearestPoint({0, 0, 0}, &s, &t));
    EXPECT_EQ(c.positionAt(0, 0.5), Vector());
}

TEST(SplineCurve, ResizeKeepsPointsAndClearsSegments) {
    SplineCurve c = twoSegments();
    ASSERT_TRUE(c.resize(9, 3));
    double u = -1;
    Vector p;
    ASSERT_TRUE(c.getPoint(2, &u, &p));
    EXPECT_EQ(p, Vector(3, 0, 0));
    EXPECT_EQ(u, 1.0);
    // Points added by growing start at the origin with parameter 0.
    ASSERT_TRUE(c.getPoint(8, &u, &p));
    EXPECT_EQ(p, Vector());
    EXPECT_EQ(u, 0.0);
    for (uint32_t s = 0; s < 3; ++s) {
        EXPECT_EQ(c.segmentPointCount(s), 0u);
        EXPECT_FALSE(c.isSegmentClosed(s));
    }
    ASSERT_TRUE(c.resize(2, 1));
    EXPECT_EQ(c.pointCount(), 2u);
    EXPECT_TRUE(c.finish());
}

TEST(SplineCurve, IndicesAtTheEndAreRefused) {
    SplineCurve c = twoSegments();
    // Values that no point of the curve has, to show that a refused read leaves both outputs
    // alone.
    double u = 42;
    Vector p(4, 4, 4);
    EXPECT_FALSE(c.getPoint(7, &u, &p));
    EXPECT_EQ(u, 42);
    EXPECT_EQ(p, Vector(4, 4, 4));
    EXPECT_FALSE(c.setPoint(7, {1, 1, 1}, 1));
    EXPECT_FALSE(c.setSegment(2, 1, true));
    EXPECT_EQ(c.segmentPointCount(2), 0u);
    EXPECT_FALSE(c.isSegmentClosed(2));
    EXPECT_EQ(c.pointCount(), 7u);
    EXPECT_EQ(c.segmentCount(), 2u);
}

// The parameter is looked up between the values stored with the points. In segment 0, t = 0.25 is
// halfway from 0 to 0.5 and gives x = 1, and t = 0.75 is halfway along the second edge and gives y
// = 2. Values outside the range stop at the end points, and segment 2, which does not exist, gives
// the origin.
TEST(SplineCurve, PositionFollowsThePolyline) {
    SplineCurve c;
    c.resize(5, 2);
    c.setPoint(0, {0, 0, 0}, 0.0);
    c.setPoint(1, {2, 0, 0}, 0.5);
    c.setPoint(2, {2, 4, 0}, 1.0);
    c.setPoint(3, {7, 7, 7}, 0.0);
    c.setPoint(4, {9, 7, 7}, 1.0);
    c.setSegment(0, 3, false);
    c.setSegment(1, 2, false);
    const struct {
        uint32_t segment;
        double t;
        Vector expected;
    } cases[] = {
        {0, 0.25, {1, 0, 0}}, {0, 0.5, {2, 0, 0}}, {0, 0.75, {2, 2, 0}}, {0, 1.5, {2, 4, 0}},
        {0, -1.0, {0, 0, 0}}, {1, 0.5, {8, 7, 7}}, {1, 0.0, {7, 7, 7}},  {2, 0.5, {0, 0, 0}},
    };
    for (const auto& k : cases) EXPECT_EQ(c.positionAt(k.segment, k.t), k.expected) << k.segment << " " << k.t;

    SplineCurve single;
    single.resize(1, 1);
    single.setPoint(0, {3, 2, 1}, 0.4);
    single.setSegment(0, 1, false);
    EXPECT_EQ(single.positionAt(0, 0.9), Vector(3, 2, 1));

    // Segment counts beyond the stored points read only what exists.
    SplineCurve overlong;
    overlong.resize(2, 1);
    overlong.setPoint(0, {0, 0, 0}, 0.0);
    overlong.setPoint(1, {1, 0, 0}, 1.0);
    // The segment claims 50 points where two are stored.
    overlong.setSegment(0, 50, false);
    EXPECT_EQ(overlong.positionAt(0, 5.0), Vector(1, 0, 0));
    EXPECT_EQ(overlong.tangentAt(0, true, 0.5), Vector(1, 0, 0));
}

TEST(SplineCurve, CopiesAreIndependentValues) {
    const SplineCurve original = twoSegments();
    SplineCurve copy = original;
    expectSame(copy, original);
    copy.setPoint(0, {5, 5, 5}, 0.9);
    copy.setSegment(1, 1, false);
    double u = -1;
    Vector p;
    original.getPoint(0, &u, &p);
    EXPECT_EQ(p, Vector());
    EXPECT_EQ(original.segmentPointCount(1), 4u);
}

TEST(SplineFunctions, CopySplineCopiesPointsAndSegments) {
    const SplineCurve source = twoSegments();
    SplineCurve target;
    // The target starts with another layout, so the copy has to replace its counts and not just
    // fill them.
    target.resize(2, 5);
    ASSERT_TRUE(copySpline(target, source));
    expectSame(target, source);
    EXPECT_EQ(target.segmentPointCount(0), 3u);
    EXPECT_FALSE(target.isSegmentClosed(0));
    EXPECT_EQ(target.segmentPointCount(1), 4u);
    EXPECT_TRUE(target.isSegmentClosed(1));

    FixedLayoutCurve fixed;
    EXPECT_FALSE(copySpline(fixed, source));
    EXPECT_EQ(fixed.pointCount(), 0u);
}

TEST(SplineFunctions, TransformSplineMovesPointsAsRows) {
    SplineCurve c = twoSegments();
    Matrix4 shift;
    // The translation sits in the fourth row, as points are multiplied from the left as rows.
    shift(3, 0) = 1;
    shift(3, 1) = 2;
    shift(3, 2) = 3;
    ASSERT_TRUE(transformSpline(c, shift));
    const SplineCurve original = twoSegments();
    for (uint32_t i = 0; i < 7; ++i) {
        double u0, u1;
        Vector p0, p1;
        original.getPoint(i, &u0, &p0);
        c.getPoint(i, &u1, &p1);
        EXPECT_EQ(p1, p0 + Vector(1, 2, 3));
        EXPECT_EQ(u1, u0);
    }
    // Row-vector convention: x' = m00 x + m10 y + m20 z + m30.
    Matrix4 m;
    m(0, 0) = 0; m(0, 1) = 1;   // x axis goes to +y
    m(1, 0) = -1; m(1, 1) = 0;  // y axis goes to -x
    m(0, 3) = 5;                // a fourth column is ignored: no division
    SplineCurve one;
    one.resize(1, 1);
    one.setPoint(0, {1, 2, 3}, 0.5);
    ASSERT_TRUE(transformSpline(one, m));
    double u;
    Vector p;
    one.getPoint(0, &u, &p);
    // From (1, 2, 3): x = -1 * 2 = -2, y = 1 * 1 = 1, and z stays 3. Dividing by the fourth
    // component, 5 * 1 + 1 = 6, would give a different point.
    EXPECT_EQ(p, Vector(-2, 1, 3));

    SplineCurve empty;
    EXPECT_TRUE(transformSpline(empty, m));
}

TEST(SplineFunctions, MakeCircle) {
    // Counts below three are raised to three and not refused.
    for (uint32_t n : {0u, 1u, 2u}) {
        SplineCurve c;
        ASSERT_TRUE(makeCircle(c, n, 1.0));
        EXPECT_EQ(c.pointCount(), 3u) << n;
        EXPECT_EQ(c.segmentPointCount(0), 3u);
    }
    SplineCurve c = twoSegments();
    ASSERT_TRUE(makeCircle(c, 4, 2.0));
    ASSERT_EQ(c.pointCount(), 4u);
    ASSERT_EQ(c.segmentCount(), 1u);
    EXPECT_EQ(c.segmentPointCount(0), 4u);
    EXPECT_TRUE(c.isSegmentClosed(0));
    // The circle starts at the top and runs clockwise: point i lies at (r sin, r cos) of i / n of
    // a turn, with i / n as its parameter.
    const Vector expected[4] = {{0, 2, 0}, {2, 0, 0}, {0, -2, 0}, {-2, 0, 0}};
    for (uint32_t i = 0; i < 4; ++i) {
        double u;
        Vector p;
        c.getPoint(i, &u, &p);
        // The sine and cosine of multiples of a quarter turn are not exactly 0 in floating point,
        // hence the tolerance.
        EXPECT_NEAR(p.x, expected[i].x, 1e-15);
        EXPECT_NEAR(p.y, expected[i].y, 1e-15);
        EXPECT_EQ(p.z, 0.0);
        EXPECT_EQ(u, 0.25 * i);
    }
    FixedLayoutCurve fixed;
    EXPECT_FALSE(makeCircle(fixed, 8, 1.0));
}

TEST(SplineFunctions, MakeCircleCapsItsCount) {
    struct Capture : sylvo::Logger {
        int warnings = 0;
        void error(const std::string&) override {}
        void warning(const std::string&) override { ++warnings; }
        void info(const std::string&) override {}
        void debug(const std::string&) override {}
        void message(const std::string&) override {}
    } log;
    sylvo::setLogSink(&log);
    SplineCurve c;
    const bool made = makeCircle(c, 3000000, 1.0);
    // The sink is removed before the first ASSERT. A failing one would return at once and leave
    // the logger pointing at a local that is gone.
    sylvo::setLogSink(nullptr);
    ASSERT_TRUE(made);
    // The request is cut down to the limit and still succeeds, with a single warning.
    EXPECT_EQ(c.pointCount(), static_cast<uint32_t>(sylvo::kMaxElementCount));
    EXPECT_EQ(log.warnings, 1);
}
