/*
 * Checks tangents, frames and nearest-point queries on piecewise curves, and the point-to-segment
 * distance. Curves are built from plain lists of points and parameters, then queried either by
 * segment and parameter or by a point index that runs through the whole curve. Small curves are
 * compared with hand-worked vectors, while random ones are compared with a simple reference: a
 * linear walk for the span search, dense sampling for the nearest point, and the properties of a
 * rigid matrix for frames. The random generators have fixed seeds, so a failure repeats.
 */
#include "foundation/CurveBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "foundation/SegmentDistance.h"
#include "foundation/SplineCurve.h"

using sylvo::CurveBase;
using sylvo::distancePointSegment;
using sylvo::Matrix4;
using sylvo::SplineCurve;
using sylvo::Vector;

namespace {

// One segment as the tests write it. params needs an entry for each point, since makeCurve reads
// both lists with the same index.
struct Seg {
    std::vector<Vector> points;
    std::vector<double> params;
    bool closed = false;
};

// Sizes the curve first, then writes the points of the segments one after another with a single
// running index, so a point index counts through the whole curve. With segments of 4 and 3 points,
// indices 0 to 3 belong to segment 0 and 4 to 6 to segment 1.
SplineCurve makeCurve(const std::vector<Seg>& segs) {
    uint32_t total = 0;
    for (const Seg& s : segs) total += static_cast<uint32_t>(s.points.size());
    SplineCurve c;
    c.resize(total, static_cast<uint32_t>(segs.size()));
    uint32_t i = 0;
    for (uint32_t s = 0; s < segs.size(); ++s) {
        for (size_t k = 0; k < segs[s].points.size(); ++k) c.setPoint(i++, segs[s].points[k], segs[s].params[k]);
        c.setSegment(s, static_cast<uint32_t>(segs[s].points.size()), segs[s].closed);
    }
    return c;
}

// Segment 0: four points along a bent line with parameters 0, 0.2, 0.6, 1.
// Segment 1: three points of its own, far from segment 0.
SplineCurve twoSegments() {
    return makeCurve({{{{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {1, 2, 3}}, {0, 0.2, 0.6, 1.0}, false},
                      {{{10, 0, 0}, {10, 0, 5}, {12, 0, 5}}, {0, 0.5, 1.0}, false}});
}

void expectVectorNear(const Vector& a, const Vector& b, double tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Rows 0 to 2 are the frame's axes: unit length, mutually perpendicular, right-handed, with row 2
// along the tangent. The tangent must not be zero, as it is divided by its length. The position in
// row 3 is left to the caller.
void expectRigidAlong(const Matrix4& f, const Vector& tangent) {
    const Vector x = f.row(0), y = f.row(1), z = f.row(2);
    EXPECT_NEAR(sylvo::length(x), 1.0, 1e-12);
    EXPECT_NEAR(sylvo::length(y), 1.0, 1e-12);
    EXPECT_NEAR(sylvo::dot(x, y), 0.0, 1e-12);
    EXPECT_NEAR(sylvo::dot(y, z), 0.0, 1e-12);
    EXPECT_NEAR(sylvo::dot(x, z), 0.0, 1e-12);
    EXPECT_NEAR(sylvo::dot(sylvo::cross(x, y), z), 1.0, 1e-12) << "determinant +1";
    expectVectorNear(z, tangent / sylvo::length(tangent), 1e-12);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(f(r, 3), 0.0);
    EXPECT_EQ(f(3, 3), 1.0);
}

}  // namespace

TEST(CurveBaseTangent, ByParameterCases) {
    const SplineCurve c = twoSegments();
    const SplineCurve pair = makeCurve({{{{1, 1, 1}, {4, 5, 1}}, {0, 1}, false}});
    const struct {
        const SplineCurve* curve;
        uint32_t segment;
        bool smooth;
        double t;
        Vector expected;
    } cases[] = {
        {&pair, 0, false, 0.3, {3, 4, 0}},  // two points: the difference, whatever t
        {&pair, 0, true, 7.0, {3, 4, 0}},
        {&c, 0, false, 1.5, {0, 0, 0}},  // beyond the last parameter
        {&c, 0, true, 1.5, {0, 0, 0}},
        {&c, 0, false, 1.0, {0, 0, 3}},  // at the last parameter: the last piece
        {&c, 0, true, 1.0, {0, 0, 3}},
        {&c, 0, false, 0.1, {1, 0, 0}},  // the piece that holds t
        {&c, 0, false, 0.2, {1, 0, 0}},  // at a point: the piece ending there
        {&c, 0, false, 0.3, {0, 2, 0}},
        {&c, 0, true, 0.05, {1, 0, 0}},  // nearest point is the first
        {&c, 1, false, 0.7, {2, 0, 0}},  // the second segment's own points
        {&c, 1, true, 0.9, {2, 0, 0}},
        {&c, 1, true, 0.1, {0, 0, 5}},
        {&c, 2, false, 0.5, {0, 0, 0}},  // segment index == count
        {&c, 2, true, 0.5, {0, 0, 0}},
    };
    for (const auto& k : cases) {
        const Vector got = k.curve->tangentAt(k.segment, k.smooth, k.t);
        EXPECT_EQ(got, k.expected) << "segment " << k.segment << " smooth " << k.smooth << " t " << k.t;
    }
}

TEST(CurveBaseTangent, SmoothBlendsNeighbourDirections) {
    const SplineCurve c = twoSegments();
    // t = 0.3: u[1] = 0.2 is nearer than u[2] = 0.6, so k = 1. m0 = 0.1,
    // m1 = 0.4, w = (0.3 - 0.1) / 0.3 = 2/3; d0 = (1,0,0), d1 = (0,1,0).
    expectVectorNear(c.tangentAt(0, true, 0.3), {1.0 / 3.0, 2.0 / 3.0, 0}, 1e-15);
    // Exactly midway between u[1] = 0.2 and u[2] = 0.6 the later point wins:
    // k = 2, m0 = 0.4, m1 = 0.8, w = 0; d0 = (0,1,0).
    expectVectorNear(c.tangentAt(0, true, 0.4), {0, 1, 0}, 1e-15);

    // Three equal parameters give no span; the blend stays finite.
    const SplineCurve flat = makeCurve({{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}}, {0, 0.5, 0.5, 0.5}, false}});
    const Vector t = flat.tangentAt(0, true, 0.5);
    EXPECT_TRUE(std::isfinite(t.x) && std::isfinite(t.y) && std::isfinite(t.z));
}

TEST(CurveBaseTangent, SpanSearchMatchesLinearWalk) {
    // Reference: the walk from the segment start, first point whose u >= t.
    std::mt19937 gen(3);
    std::uniform_real_distribution<double> step(0.0, 1.0);
    std::vector<Vector> pts;
    std::vector<double> us;
    double u = 0.0;
    for (int i = 0; i < 60; ++i) {
        pts.push_back({step(gen), step(gen), step(gen)});
        us.push_back(u);
        // The parameter stands still after points 3, 10, 17 and so on, so points 3 and 4 share one
        // value and form a piece without parameter length.
        u += (i % 7 == 3) ? 0.0 : step(gen);  // a few repeated parameters
    }
    const SplineCurve c = makeCurve({{pts, us, false}});
    for (int q = 0; q < 400; ++q) {
        // One query in five hits a stored parameter exactly, where the choice between the two
        // adjoining pieces matters. The others spread from 0.5 before the first parameter to 0.5
        // past the last; u still equals the last one, because 59 % 7 is 3 and the final step added
        // nothing.
        const double t = q % 5 == 0 ? us[q % us.size()] : step(gen) * (u + 1.0) - 0.5;
        // Starting at 1 gives a t at or before the first parameter the first piece. Running off
        // the end means t lies past the last parameter, where the zero vector is expected.
        size_t j = 1;
        while (j < us.size() && t > us[j]) ++j;
        const Vector expected = j == us.size() ? Vector() : pts[j] - pts[j - 1];
        EXPECT_EQ(c.tangentAt(0, false, t), expected) << t;
    }
}

TEST(CurveBaseTangent, AtPoints) {
    const SplineCurve one = makeCurve({{{{5, 5, 5}}, {0.7}, false}});
    double u = -1;
    Vector t;
    ASSERT_TRUE(one.pointTangent(0, &u, &t));
    // With a single point in the whole curve the answer is parameter 0, not the stored 0.7, and +Z
    // stands in for the missing direction. The lone point at the end of this test has other
    // segments around it and does report its stored 0.5.
    EXPECT_EQ(u, 0.0);
    EXPECT_EQ(t, Vector(0, 0, 1));

    const SplineCurve c = twoSegments();
    EXPECT_FALSE(c.pointTangent(7, &u, &t));
    EXPECT_FALSE(SplineCurve().pointTangent(0, &u, &t));
    ASSERT_TRUE(c.pointTangent(4, &u, &t));  // first point of the second segment
    EXPECT_EQ(t, Vector(0, 0, 5));
    EXPECT_EQ(u, 0.0);
    ASSERT_TRUE(c.pointTangent(3, &u, &t));  // last point of the first segment
    EXPECT_EQ(t, Vector(0, 0, 3));
    EXPECT_EQ(u, 1.0);
    ASSERT_TRUE(c.pointTangent(1, &u, &t));  // inner: half of each unit direction
    EXPECT_EQ(t, Vector(0.5, 0.5, 0));
    EXPECT_EQ(u, 0.2);

    // Closed square: the first point's previous neighbour is the last point.
    const SplineCurve square =
        makeCurve({{{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, {0, 0.25, 0.5, 0.75}, true}});
    ASSERT_TRUE(square.pointTangent(0, &u, &t));
    // The piece arriving from (0, 2, 0) has direction (0, -1, 0) and the one leaving has (1, 0,
    // 0); half of each gives (0.5, -0.5, 0).
    EXPECT_EQ(t, Vector(0.5, -0.5, 0));
    ASSERT_TRUE(square.pointTangent(3, &u, &t));
    // Closing works at the other end too: arriving direction (-1, 0, 0), leaving direction (0, -1,
    // 0) back to the first point.
    EXPECT_EQ(t, Vector(-0.5, -0.5, 0));
    EXPECT_EQ(u, 0.75);

    // A lone point in an open segment between others reads nothing of its neighbours.
    const SplineCurve lone = makeCurve({{{{0, 0, 0}, {1, 0, 0}}, {0, 1}, false},
                                        {{{9, 9, 9}}, {0.5}, false},
                                        {{{3, 0, 0}, {3, 1, 0}}, {0, 1}, false}});
    ASSERT_TRUE(lone.pointTangent(2, &u, &t));
    EXPECT_EQ(t, Vector(0, 0, 1));
    EXPECT_EQ(u, 0.5);
}

TEST(CurveBaseFrame, AxisTangents) {
    const SplineCurve alongZ = makeCurve({{{{0, 0, 0}, {0, 0, 2}}, {0, 1}, false}});
    const Matrix4 fz = alongZ.transportedFrameAt(0, true, 0.5);
    // The first twelve entries are the three axis rows. A tangent along +Z needs no turn, so they
    // must equal the identity exactly; the position in row 3 is halfway up the line.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(fz.m[i], Matrix4().m[i]) << i;
    expectVectorNear(fz.row(3), {0, 0, 1}, 1e-15);

    const SplineCurve alongX = makeCurve({{{{1, 0, 0}, {3, 0, 0}}, {0, 1}, false}});
    const Matrix4 fx = alongX.transportedFrameAt(0, false, 0.25);
    // Turning +Z onto +X is a quarter turn about Y, which carries the old X axis to -Z and leaves
    // Y alone. The position is 1 + 0.25 * 2 = 1.5.
    expectVectorNear(fx.row(0), {0, 0, -1}, 1e-15);
    expectVectorNear(fx.row(1), {0, 1, 0}, 1e-15);
    expectVectorNear(fx.row(2), {1, 0, 0}, 1e-15);
    expectVectorNear(fx.row(3), {1.5, 0, 0}, 1e-15);

    // The identity as reference with a tangent along +Y falls back to its X axis.
    const SplineCurve alongY = makeCurve({{{{0, 0, 0}, {0, 4, 0}}, {0, 1}, false}});
    const Matrix4 fy = alongY.frameAt(Matrix4(), 0, true, 0.5);
    EXPECT_EQ(fy.row(0), Vector(1, 0, 0));
    // Row 1 follows from the other two as row 2 x row 0: (0, 1, 0) x (1, 0, 0) = (0, 0, -1).
    EXPECT_EQ(fy.row(1), Vector(0, 0, -1));
    EXPECT_EQ(fy.row(2), Vector(0, 1, 0));
    EXPECT_EQ(fy.row(3), Vector(0, 2, 0));
}

TEST(CurveBaseFrame, RigidAndAlongTheTangentOnRandomSplines) {
    std::mt19937 gen(17);
    std::normal_distribution<double> coord(0.0, 3.0);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // A reference tilted about two axes, so that a frame built from it does not agree with an
    // untilted one by chance.
    const Matrix4 reference = Matrix4::multiply(Matrix4::rotateX(0.4), Matrix4::rotateY(1.2));
    for (int round = 0; round < 20; ++round) {
        std::vector<Vector> pts;
        std::vector<double> us;
        for (int i = 0; i < 8; ++i) {
            pts.push_back({coord(gen), coord(gen), coord(gen)});
            us.push_back(i / 7.0);
        }
        const SplineCurve c = makeCurve({{pts, us, round % 2 == 1}});
        for (int q = 0; q < 10; ++q) {
            // The parameters run from 0 to 1, so t stays on the curve. Past the last parameter
            // tangentAt gives the zero vector, and expectRigidAlong could not divide by its
            // length.
            const double t = unit(gen);
            for (bool smooth : {false, true}) {
                const Vector tangent = c.tangentAt(0, smooth, t);
                expectRigidAlong(c.transportedFrameAt(0, smooth, t), tangent);
                expectRigidAlong(c.frameAt(reference, 0, smooth, t), tangent);
            }
        }
        for (uint32_t i = 0; i < 8; ++i) {
            double u = -1, u2 = -1;
            Vector tangent;
            Matrix4 frame;
            ASSERT_TRUE(c.pointTangent(i, &u, &tangent));
            ASSERT_TRUE(c.transportedPointFrame(i, &u2, &frame));
            expectRigidAlong(frame, tangent);
            EXPECT_EQ(frame.row(3), pts[i]);
            EXPECT_EQ(u2, us[i]);
            ASSERT_TRUE(c.pointFrame(i, reference, &u2, &frame));
            expectRigidAlong(frame, tangent);
            EXPECT_EQ(frame.row(3), pts[i]);
        }
    }
}

TEST(CurveBaseNearest, AgreesWithDenseSampling) {
    std::mt19937 gen(5);
    std::normal_distribution<double> coord(0.0, 2.0);
    const SplineCurve c = makeCurve({{{{0, 0, 0}, {2, 0, 0}, {2, 2, 1}}, {0, 0.5, 1}, false},
                                     {{{5, 0, 0}, {6, 1, 0}, {5, 2, 0}}, {0, 0.4, 0.8}, true}});
    // Dense sampling of every piece, the closing one included.
    std::vector<std::pair<Vector, std::pair<uint32_t, double>>> samples;
    // Samples a piece at 4001 places, both ends included, with the parameter interpolated the same
    // way as the position. For the closing piece u1 is less than u0, so its parameter runs down
    // from 0.8 to 0.
    auto addPiece = [&](uint32_t s, Vector a, double u0, Vector b, double u1) {
        for (int k = 0; k <= 4000; ++k) {
            const double f = k / 4000.0;
            samples.push_back({a + (b - a) * f, {s, u0 + f * (u1 - u0)}});
        }
    };
    addPiece(0, {0, 0, 0}, 0, {2, 0, 0}, 0.5);
    addPiece(0, {2, 0, 0}, 0.5, {2, 2, 1}, 1);
    addPiece(1, {5, 0, 0}, 0, {6, 1, 0}, 0.4);
    addPiece(1, {6, 1, 0}, 0.4, {5, 2, 0}, 0.8);
    addPiece(1, {5, 2, 0}, 0.8, {5, 0, 0}, 0);
    for (int q = 0; q < 30; ++q) {
        // The shift by 3 in x centres the queries between segment 0 (x from 0 to 2) and segment 1
        // (x from 5 to 6), so that both can win.
        const Vector p(coord(gen) + 3, coord(gen), coord(gen));
        double bestDistance = 1e300;
        uint32_t bestSegment = 0;
        double bestT = 0;
        for (const auto& s : samples) {
            const double d = sylvo::length(s.first - p);
            // On a tie the earlier sample stays. That is harmless at a corner shared by two
            // pieces, where both samples carry the same segment and parameter.
            if (d < bestDistance) {
                bestDistance = d;
                bestSegment = s.second.first;
                bestT = s.second.second;
            }
        }
        uint32_t segment = 99;
        double t = -1;
        ASSERT_TRUE(c.nearestPoint(p, &segment, &t));
        EXPECT_EQ(segment, bestSegment);
        // Neighbouring samples differ by at most 0.8 / 4000 = 0.0002 in parameter, so 1e-3 leaves
        // room for the sampling error.
        EXPECT_NEAR(t, bestT, 1e-3);
    }
    // Beside the closing piece from (5, 2, 0) at 0.8 back to (5, 0, 0) at 0:
    // a quarter of the way along, so 0.8 + 0.25 * (0 - 0.8) = 0.6.
    uint32_t segment = 99;
    double t = -1;
    ASSERT_TRUE(c.nearestPoint({4.5, 1.5, 0}, &segment, &t));
    EXPECT_EQ(segment, 1u);
    EXPECT_NEAR(t, 0.6, 1e-12);

    SplineCurve empty;
    EXPECT_FALSE(empty.nearestPoint({1, 1, 1}, &segment, &t));
    // A failed query must leave its outputs alone: these are still the values of the query before.
    EXPECT_EQ(segment, 1u);
    EXPECT_NEAR(t, 0.6, 1e-12);
}

TEST(SegmentDistance, Cases) {
    const struct {
        Vector p, a, b;
        double distance, fraction;
        Vector nearest;
    } cases[] = {
        {{5, 4, 0}, {0, 0, 0}, {2, 0, 0}, 5.0, 1.0, {2, 0, 0}},    // beyond b: 3-4-5 triangle
        {{-3, 4, 0}, {0, 0, 0}, {2, 0, 0}, 5.0, 0.0, {0, 0, 0}},   // before a
        {{0.5, 2, 0}, {0, 0, 0}, {2, 0, 0}, 2.0, 0.25, {0.5, 0, 0}},
        {{1, 1, 1}, {1, 1, 4}, {1, 1, 4}, 3.0, 0.0, {1, 1, 4}},    // zero length: its start
    };
    for (const auto& c : cases) {
        double f = -1;
        Vector q(9, 9, 9);
        EXPECT_DOUBLE_EQ(distancePointSegment(c.p, c.a, c.b, &f, &q), c.distance);
        EXPECT_DOUBLE_EQ(f, c.fraction);
        EXPECT_EQ(q, c.nearest);
        // Both outputs are optional; passing null for them must not change the distance.
        EXPECT_DOUBLE_EQ(distancePointSegment(c.p, c.a, c.b, nullptr, nullptr), c.distance);
    }
}
