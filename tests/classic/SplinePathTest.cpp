// The classic path: its length, its Hermite curve and the keys it accepts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "classic/SplinePath.h"

using namespace sylvo;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct Key {
    double key;
    Vector point;
};

// The keys may come in any order and are written as listed. A refused key is reported by EXPECT,
// not ASSERT, because ASSERT leaves with a bare return and compiles only in functions returning
// void.
SplinePath pathOf(const std::vector<Key>& keys) {
    SplinePath path;
    for (const Key& k : keys) EXPECT_TRUE(path.setPoint(k.key, k.point));
    return path;
}

void expectNear(const Vector& actual, const Vector& expected, double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// s is not clamped, so a value outside [0, 1] extends the line past a or b; bezier relies on this
// for extrapolation.
Vector lerp(const Vector& a, const Vector& b, double s) { return a + (b - a) * s; }

// The cubic through p0 and p3 with the Bezier control points p1 and p2, by
// repeated linear interpolation (de Casteljau); valid for s outside [0, 1] too.
Vector bezier(const Vector& p0, const Vector& p1, const Vector& p2, const Vector& p3, double s) {
    const Vector a = lerp(p0, p1, s), b = lerp(p1, p2, s), c = lerp(p2, p3, s);
    const Vector d = lerp(a, b, s), e = lerp(b, c, s);
    return lerp(d, e, s);
}

// A zero vector would divide 0 by 0 and give NaN, so callers must pass chords between distinct
// points.
Vector unit(const Vector& v) { return v / std::sqrt(dot(v, v)); }

}  // namespace

TEST(SplinePath, LengthSumsTheChords) {
    struct Case {
        const char* name;
        std::vector<Key> keys;
        double expected;
    } cases[] = {
        {"empty", {}, 0.0},
        {"one point", {{0.3, {5, 6, 7}}}, 0.0},
        // 5 + 12: the chords (3, 4, 0) and (0, 0, 12).
        {"three points", {{0.0, {0, 0, 0}}, {0.4, {3, 4, 0}}, {1.0, {3, 4, 12}}}, 17.0},
        // The keys, not the order of writing, order the points.
        {"written out of order", {{1.0, {3, 4, 12}}, {0.0, {0, 0, 0}}, {0.4, {3, 4, 0}}}, 17.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(pathOf(c.keys).length(), c.expected);
    }
}

TEST(SplinePath, PointAtByHand) {
    const std::vector<Key> line = {{0.0, {0, 0, 0}}, {1.0, {1, 0, 0}}};
    // The first key lies above 0, so t = 0 falls before it: s = (0 − 0.2) / 0.8 = −0.25.
    const std::vector<Key> late = {{0.2, {0, 0, 0}}, {1.0, {1, 0, 0}}};
    const std::vector<Key> corner = {{0.0, {0, 0, 0}}, {0.5, {1, 0, 0}}, {1.0, {1, 1, 0}}};
    struct Case {
        const char* name;
        std::vector<Key> keys;
        double t;
        Vector expected;
    } cases[] = {
        {"no points", {}, 0.5, {0, 0, 0}},
        {"one point", {{0.7, {1, 2, 3}}}, 0.1, {1, 2, 3}},
        // Both tangents (1/1.325, 0, 0); at s = 0.5 they cancel.
        {"line midpoint", line, 0.5, {0.5, 0, 0}},
        {"t above 1 clamps", line, 2.0, {1, 0, 0}},
        {"t below 0 clamps", line, -3.0, {0, 0, 0}},
        {"not a number reads as 0", line, kNaN, {0, 0, 0}},
        // s = -0.25: h01 + (h10 + h11)/1.325 = 0.21875 - 0.46875/1.325.
        {"before the first key", late, 0.0, {-0.1350235849056604, 0, 0}},
        // Segment 0 at s = 0.5: m0 = (1, 0, 0)/1.325, m1 = (1, 1, 0)·2/5.3;
        // 0.5·P1 + 0.125·m0 − 0.125·m1.
        {"inner tangent", corner, 0.25, {0.5471698113207547, -0.04716981132075472, 0}},
        // A repeated point: the zero chord is used as it is, so nothing divides by 0.
        {"zero chord", {{0.0, {1, 2, 3}}, {1.0, {1, 2, 3}}}, 0.4, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectNear(pathOf(c.keys).pointAt(c.t), c.expected, 1e-12);
    }
}

// Checks pointAt against a separate calculation: a linear search for the segment, tangents from
// the neighbouring chords, then the cubic in Bezier form instead of Hermite form.
TEST(SplinePath, MatchesTheBezierFormOnRandomPaths) {
    std::mt19937 rng(20241);
    std::uniform_real_distribution<double> coord(-10.0, 10.0);
    std::uniform_real_distribution<double> unitDraw(0.0, 1.0);
    // Must equal the tension a new SplinePath starts with, since the paths below never set one;
    // the last test pins that default.
    const double tension = 1.325;
    for (int trial = 0; trial < 200; ++trial) {
        // Gives 2 to 12 points. Trial 0 has 2, a single segment with end tangents alone; trial 10
        // has 12.
        const int n = 2 + trial % 11;
        std::vector<double> keys;
        for (int i = 0; i < n; ++i) keys.push_back(unitDraw(rng));
        // The path orders its points by key, so the keys must ascend for points[i] to belong to
        // keys[i].
        std::sort(keys.begin(), keys.end());
        std::vector<Vector> points;
        SplinePath path;
        for (double k : keys) {
            points.push_back({coord(rng), coord(rng), coord(rng)});
            ASSERT_TRUE(path.setPoint(k, points.back()));
        }
        // A repeated key would replace a point instead of adding one, and the indices of the two
        // lists would no longer match.
        ASSERT_EQ(path.points().size(), static_cast<size_t>(n));

        // The curve passes through each point at its own key, whatever the tangents are.
        for (int i = 0; i < n; ++i) expectNear(path.pointAt(keys[i]), points[i], 1e-9);

        for (int q = 0; q < 20; ++q) {
            // t runs from −0.1 to 1.1, so that some draws need clamping at either end.
            const double t = unitDraw(rng) * 1.2 - 0.1;
            const double u = std::clamp(t, 0.0, 1.0);
            // The walk stops at the last segment, n − 2. A u before the first key stays in segment
            // 0 with s < 0, and one after the last key stays in the last segment with s > 1.
            int i = 0;  // a linear walk to the segment
            while (i < n - 2 && u > keys[i + 1]) ++i;
            const Vector c = points[i + 1] - points[i];
            const double lc = std::sqrt(dot(c, c));
            // This is the tangent for an end of the path, the chord over the tension: a chord of
            // length 1 gives 1 / 1.325 ≈ 0.755. Both ends start with it, and an end that has a
            // neighbour beyond it is overwritten below.
            Vector m0 = unit(c) * (lc / tension), m1 = m0;
            if (i > 0) {
                const Vector b = points[i] - points[i - 1];
                // An inner tangent adds the directions of both chords and scales by their summed
                // lengths. Two unit chords in a straight line give 2 · 2 / 5.3 ≈ 0.755, the same
                // as the end rule.
                m0 = (unit(b) + unit(c)) * ((std::sqrt(dot(b, b)) + lc) / (4 * tension));
            }
            if (i + 2 < n) {
                const Vector a = points[i + 2] - points[i + 1];
                m1 = (unit(c) + unit(a)) * ((lc + std::sqrt(dot(a, a))) / (4 * tension));
            }
            const double s = (u - keys[i]) / (keys[i + 1] - keys[i]);
            // A Hermite tangent is three times the step from an end point to its Bezier control
            // point, hence the thirds; the far one is subtracted because its tangent points out of
            // the segment.
            const Vector expected = bezier(points[i], points[i] + m0 / 3.0, points[i + 1] - m1 / 3.0,
                                           points[i + 1], s);
            SCOPED_TRACE(testing::Message() << "trial " << trial << " t " << t);
            // Extrapolation before close keys reaches far: compare relative to size.
            expectNear(path.pointAt(t), expected, 1e-9 * (1.0 + std::sqrt(dot(expected, expected))));
        }
    }
}

TEST(SplinePath, SetPointRefusesWhatIsNotFinite) {
    struct Case {
        const char* name;
        double key;
        Vector point;
    } cases[] = {
        {"NaN key", kNaN, {1, 1, 1}},
        {"infinite key", kInf, {1, 1, 1}},
        {"negative infinite key", -kInf, {1, 1, 1}},
        {"NaN point", 0.5, {0, kNaN, 0}},
        {"infinite point", 0.5, {0, 0, -kInf}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SplinePath path;
        // With one good point stored first, the checks below can show that a refused write neither
        // adds a point nor disturbs the existing one.
        ASSERT_TRUE(path.setPoint(0.0, {0, 0, 0}));
        EXPECT_FALSE(path.setPoint(c.key, c.point));
        ASSERT_EQ(path.points().size(), 1u);
        EXPECT_EQ(path.points().begin()->first, 0.0);
    }
    // A finite key replaces the point stored under it.
    SplinePath path;
    ASSERT_TRUE(path.setPoint(0.5, {1, 0, 0}));
    // Writing to a key already in use succeeds as well, and the size stays 1.
    ASSERT_TRUE(path.setPoint(0.5, {2, 0, 0}));
    ASSERT_EQ(path.points().size(), 1u);
    EXPECT_EQ(path.points().at(0.5), Vector(2, 0, 0));
    EXPECT_EQ(path.tension(), 1.325);
}
