/*
 * Checks sylvo's polygon triangulator against expected index lists, by geometry alone, on broken
 * outlines, and by hashes of complete results. Outlines mostly go through the triangulate wrapper,
 * which sizes the output and hands back an empty list on failure; results of sound outlines then
 * go to expectTriangulates, which needs no expected list and so suits random outlines too.
 * dominantAxis, isEar and optimizeTriangulation are also called directly, so that each can be
 * tried with input chosen for it. The pinned hashes bypass the wrapper, because they cover the
 * output buffer even when the call fails. Capture objects have to exist before the call whose
 * messages they collect.
 */
#include "foundation/Triangulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "BitHash.h"
#include "CapturedLog.h"
#include "OutlineShapes.h"
#include "foundation/TriangulationOptimizer.h"

namespace {

using sylvo::Vector;
using sylvo::test::CapturedLog;
using sylvo::test::CapturedStderr;
using Triangles = std::vector<uint32_t>;

// Vector area of a closed outline by Newell's formula: its length is the
// area, its direction the normal of the outline's winding.
Vector outlineArea(const std::vector<Vector>& p) {
    // No reference point is subtracted: for a closed outline the terms that depend on the origin
    // cancel. The index wraps at the end to close the outline. For the clockwise unit square the
    // cross products along z are 0, -1, -1 and 0, which halved give the area vector (0, 0, -1).
    Vector sum;
    for (size_t i = 0; i < p.size(); ++i) sum += sylvo::cross(p[i], p[(i + 1) % p.size()]);
    return sum * 0.5;
}

// Uses the same sign convention as outlineArea, so the dot product with the outline's normal is
// positive exactly when the corners turn the outline's way.
Vector triangleArea(const Vector& a, const Vector& b, const Vector& c) {
    return sylvo::cross(b - a, c - a) * 0.5;
}

// What makes a triangulation of an outline: n - 2 triangles over its points,
// each turning the outline's way, their areas adding up to the outline's,
// every boundary edge used once and every inner edge by two triangles in
// opposite directions.
void expectTriangulates(const std::vector<Vector>& points, const Triangles& tris, const std::string& what) {
    // The ASSERT lines leave only this function, so the calling test goes on to its next outline.
    // There must be at least 3 points, since n - 2 is unsigned and would wrap round for fewer than
    // 2.
    const size_t n = points.size();
    ASSERT_EQ(tris.size(), 3 * (n - 2)) << what;
    const Vector total = outlineArea(points);
    const double area = sylvo::length(total);
    // Divides by the area, so an outline whose area vector is zero cannot be checked here.
    const Vector normal = total / area;
    double sum = 0.0;
    // Counts edges with their direction. The square cut as 2 3 0 and 0 1 2 gives 2-3, 3-0, 0-2,
    // 0-1, 1-2 and 2-0: the diagonal turns up once each way, each side only once.
    std::map<std::pair<uint32_t, uint32_t>, int> directed;
    for (size_t t = 0; t < tris.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            // Has to stop before points is read with a bad index. It also catches slots that were
            // never written, since triangulate fills them with 0xdead, far above the size of the
            // outlines checked here.
            ASSERT_LT(tris[t + k], n) << what;
            ++directed[{tris[t + k], tris[t + (k + 1) % 3]}];
        }
        // Measuring along the outline's own normal makes the area positive for either winding.
        // Triangle 2 3 0 of the clockwise square has the area vector (0, 0, -0.5), which against
        // the normal (0, 0, -1) gives 0.5.
        const double signedArea = sylvo::dot(triangleArea(points[tris[t]], points[tris[t + 1]], points[tris[t + 2]]), normal);
        EXPECT_GT(signedArea, 0.0) << what << ": triangle " << t / 3 << " turns the wrong way";
        sum += signedArea;
    }
    // Triangles that each turn the right way may still overlap; the sum shows when they cover more
    // than the outline does. The tolerance is absolute up to area 1 and grows with the area above
    // it, so outlines of radius 1000 get room for their larger rounding errors.
    EXPECT_NEAR(sum, area, 1e-9 * std::max(1.0, area)) << what;
    for (const auto& [edge, uses] : directed) {
        EXPECT_EQ(uses, 1) << what << ": edge " << edge.first << "-" << edge.second;
        // Neighbouring indices in either direction, with the wrap: for 4 points the edge 3-0 is
        // boundary because (3 + 1) % 4 is 0. A boundary edge has a triangle on one side only, so
        // no reversed partner is asked for.
        const bool boundary = (edge.first + 1) % n == edge.second || (edge.second + 1) % n == edge.first;
        if (!boundary) {
            EXPECT_EQ(directed.count({edge.second, edge.first}), 1u) << what << ": unpaired diagonal";
        }
    }
}

// Runs the triangulator on an output of exactly the needed size. A failed call yields an empty
// list whatever was written to the buffer, so a caller that needs to tell failure from success
// passes ok.
Triangles triangulate(const std::vector<Vector>& points, bool optimize, bool* ok = nullptr) {
    // The size is tested first because size() - 2 would wrap round for fewer than two points. Four
    // points give 6 slots, three give 3.
    Triangles out(points.size() >= 3 ? 3 * (points.size() - 2) : 0, 0xdeadu);
    const bool result = sylvo::triangulatePolygon(points, out, optimize);
    if (ok) *ok = result;
    return result ? out : Triangles{};
}

// One outline with both expected lists. They are compared element by element, so the order of the
// triangles and the corner each one starts with count as well: 2 3 0 does not match 0 2 3.
struct Fixture {
    const char* name;
    std::vector<Vector> points;
    Triangles plain;      // without the flip pass
    Triangles optimized;  // with it
};

// Expected triangles from a separate step-by-step simulation of the clipping
// and flip rules in python3 (scratch script, not part of the build: linear
// edge search, every scan from the first record); the square, the triangle
// and the kite were also worked by hand. The two stars have coordinates
// rounded to a few decimals so that both sides read the same doubles.
const std::vector<Fixture>& fixtures() {
    // Built on the first call and kept, so the reference stays valid between tests.
    // BadOutlinesFailWithoutHarm takes entry 0 and relies on its needing more than two output
    // slots. The kite shows what the flip pass does: the plain cut runs from 1 to 3, 20 units
    // long, the optimized one from 0 to 2, 2 units long.
    static const std::vector<Fixture> list = {
        {"clockwise unit square", {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {2, 3, 0, 0, 1, 2}, {2, 3, 0, 0, 1, 2}},
        {"clockwise triangle", {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {1, 2, 0}, {1, 2, 0}},
        {"counter-clockwise triangle", {{0, 0, 5}, {1, 0, 5}, {0, 1, 5}}, {2, 0, 1}, {2, 0, 1}},
        {"kite cut along its long diagonal",
         {{0, -1, 0}, {10, 0, 0}, {0, 1, 0}, {-10, 0, 0}},
         {3, 0, 1, 1, 2, 3},
         {2, 3, 0, 2, 0, 1}},
        {"L-shaped hexagon",
         {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}},
         {0, 1, 2, 3, 4, 5, 0, 2, 3, 3, 5, 0},
         {1, 3, 0, 3, 4, 5, 1, 2, 3, 3, 5, 0}},
        {"hexagon in the plane x = 0",
         {{0, 0, 0}, {0, 3, 0}, {0, 4, 1}, {0, 3, 2.5}, {0, 0.5, 3}, {0, -1, 1.5}},
         {5, 0, 1, 1, 2, 3, 3, 4, 5, 5, 1, 3},
         {4, 5, 0, 1, 2, 3, 4, 0, 3, 3, 0, 1}},
        {"clockwise comb in the plane y = 0",
         {{0, 0, 0}, {0, 0, 2}, {1, 0, 2}, {1, 0, 1}, {2, 0, 1}, {2, 0, 2}, {3, 0, 2}, {3, 0, 0}},
         {5, 6, 7, 1, 2, 3, 4, 5, 7, 0, 1, 3, 4, 7, 0, 0, 3, 4},
         {6, 7, 4, 1, 2, 3, 5, 6, 4, 0, 1, 3, 4, 7, 0, 0, 3, 4}},
        {"flat fan over one far point",
         {{4, 0, 0}, {3, 0.2, 0}, {2, 0.3, 0}, {1, 0.35, 0}, {0, 0.3, 0}, {-1, 0.2, 0}, {-2, 0, 0}, {1, -3, 0}},
         {7, 0, 1, 1, 2, 3, 3, 4, 5, 5, 6, 7, 7, 1, 3, 3, 5, 7},
         {7, 0, 1, 2, 7, 1, 4, 7, 3, 5, 6, 7, 2, 3, 7, 4, 5, 7}},
        {"star of 24 in a tilted plane",
         {{1.27, 0.2, 0.0835}, {1.38, 0.67, 0.136}, {1.15, 0.98, 0.1555}, {0.66, 0.7, 0.103}, {0.35, 1.13, 0.1305}, {0.03, 0.54, 0.0555}, {-0.09, 0.69, 0.0645}, {-0.43, 1.0, 0.0785}, {-0.35, 0.56, 0.0385}, {-1.15, 0.97, 0.0395}, {-0.56, 0.2, -0.008}, {-0.57, 0.04, -0.0245}, {-0.55, -0.09, -0.0365}, {-1.39, -0.41, -0.1105}, {-0.55, -0.37, -0.0645}, {-0.76, -1.23, -0.161}, {-0.66, -1.41, -0.174}, {-0.15, -1.2, -0.1275}, {0.11, -1.53, -0.1475}, {0.65, -1.42, -0.1095}, {0.51, -0.56, -0.0305}, {0.46, -0.38, -0.015}, {0.43, -0.22, -0.0005}, {1.11, -0.19, 0.0365}},
         {23, 0, 1, 1, 2, 3, 3, 4, 5, 5, 6, 7, 8, 9, 10, 10, 11, 12, 12, 13, 14, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 23, 1, 1, 3, 5, 5, 7, 8, 8, 10, 12, 14, 16, 17, 17, 19, 21, 22, 1, 5, 5, 8, 12, 12, 14, 17, 17, 21, 22, 22, 5, 12, 12, 17, 22},
         {22, 23, 0, 1, 2, 3, 3, 4, 5, 6, 8, 5, 8, 9, 10, 10, 5, 8, 12, 13, 14, 15, 17, 14, 17, 18, 19, 20, 17, 19, 3, 5, 22, 3, 0, 1, 6, 7, 8, 10, 11, 5, 15, 16, 17, 20, 14, 17, 3, 22, 0, 11, 12, 5, 14, 22, 12, 20, 21, 14, 22, 5, 12, 21, 22, 14}},
        {"clockwise star of 48 near the plane x = 0",
         {{0.144, 1.44, -0.05}, {0.071, 0.71, -0.17}, {0.076, 0.76, -0.26}, {0.106, 1.06, -0.46}, {0.131, 1.31, -0.9}, {0.043, 0.43, -0.38}, {0.049, 0.49, -0.56}, {0.071, 0.71, -1.06}, {0.046, 0.46, -0.83}, {0.053, 0.53, -1.32}, {0.016, 0.16, -0.93}, {0.004, 0.04, -1.41}, {-0.01, -0.1, -0.92}, {-0.024, -0.24, -1.32}, {-0.046, -0.46, -1.47}, {-0.023, -0.23, -0.51}, {-0.059, -0.59, -0.8}, {-0.104, -1.04, -1.08}, {-0.068, -0.68, -0.59}, {-0.115, -1.15, -0.78}, {-0.062, -0.62, -0.3}, {-0.097, -0.97, -0.38}, {-0.045, -0.45, -0.07}, {-0.159, -1.59, -0.14}, {-0.058, -0.58, 0.06}, {-0.06, -0.6, 0.13}, {-0.073, -0.73, 0.25}, {-0.134, -1.34, 0.69}, {-0.126, -1.26, 0.82}, {-0.058, -0.58, 0.56}, {-0.095, -0.95, 1.2}, {-0.083, -0.83, 1.17}, {-0.053, -0.53, 1.19}, {-0.043, -0.43, 1.26}, {-0.015, -0.15, 0.81}, {-0.017, -0.17, 1.52}, {0.013, 0.13, 1.3}, {0.035, 0.35, 1.51}, {0.017, 0.17, 0.42}, {0.05, 0.5, 0.97}, {0.08, 0.8, 1.08}, {0.09, 0.9, 1.09}, {0.031, 0.31, 0.3}, {0.038, 0.38, 0.27}, {0.088, 0.88, 0.42}, {0.091, 0.91, 0.34}, {0.076, 0.76, 0.14}, {0.121, 1.21, 0.02}},
         {46, 47, 0, 44, 45, 46, 40, 41, 42, 38, 39, 40, 36, 37, 38, 34, 35, 36, 32, 33, 34, 29, 30, 31, 27, 28, 29, 22, 23, 24, 20, 21, 22, 18, 19, 20, 16, 17, 18, 13, 14, 15, 10, 11, 12, 8, 9, 10, 6, 7, 8, 3, 4, 5, 46, 0, 1, 43, 44, 46, 38, 40, 42, 34, 36, 38, 31, 32, 34, 26, 27, 29, 22, 24, 25, 18, 20, 22, 15, 16, 18, 12, 13, 15, 8, 10, 12, 5, 6, 8, 2, 3, 5, 43, 46, 1, 31, 34, 38, 25, 26, 29, 15, 18, 22, 8, 12, 15, 1, 2, 5, 42, 43, 1, 31, 38, 42, 22, 25, 29, 8, 15, 22, 42, 1, 5, 29, 31, 42, 8, 22, 29, 42, 5, 8, 8, 29, 42},
         {0, 1, 47, 44, 45, 46, 40, 41, 42, 39, 40, 42, 36, 37, 38, 34, 35, 36, 32, 33, 34, 29, 30, 31, 28, 29, 26, 22, 23, 24, 20, 21, 22, 18, 19, 20, 16, 17, 18, 14, 15, 12, 10, 11, 12, 8, 9, 10, 6, 7, 8, 3, 4, 5, 1, 46, 47, 43, 44, 46, 38, 39, 42, 34, 36, 38, 32, 34, 29, 27, 28, 26, 22, 24, 25, 20, 22, 15, 15, 16, 18, 13, 14, 12, 10, 12, 15, 8, 10, 6, 2, 3, 5, 43, 46, 1, 34, 38, 29, 25, 26, 29, 18, 20, 15, 10, 15, 5, 1, 2, 5, 1, 5, 43, 5, 22, 42, 25, 29, 38, 15, 22, 5, 5, 42, 43, 31, 32, 29, 22, 25, 38, 6, 10, 5, 22, 38, 42}},
    };
    return list;
}

// Holds each fixture to its exact lists and also to the geometric check, so a mistake in an
// expected list shows up as well. The result is asserted first, since a failed call would only
// offer an empty list to compare.
TEST(Triangulator, FixtureCorpus) {
    for (const Fixture& f : fixtures()) {
        bool ok = false;
        const Triangles plain = triangulate(f.points, false, &ok);
        ASSERT_TRUE(ok) << f.name;
        EXPECT_EQ(plain, f.plain) << f.name;
        expectTriangulates(f.points, plain, f.name);
        const Triangles optimized = triangulate(f.points, true, &ok);
        ASSERT_TRUE(ok) << f.name;
        EXPECT_EQ(optimized, f.optimized) << f.name;
        expectTriangulates(f.points, optimized, f.name);
    }
}

// The answer is the axis whose extent is strictly below both others, and 0 when there is no such
// axis. It is therefore the coordinate to leave out when the outline is laid flat, not the longest
// one.
TEST(Triangulator, DominantAxisDropsTheStrictlySmallestExtent) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::vector<Vector> points;
        int axis;
    };
    // In the second case the extents are 2, 0.1 and 3, so y is answered; in the fifth they are 2,
    // 1 and 1, and since neither y nor z is strictly smallest the answer falls back to 0. A single
    // point and an empty outline end there too. In the first NaN case the 3 replaces the NaN,
    // leaving 3, 2 and 1, hence z.
    const Case cases[] = {
        {{{0, 0, 0}, {0, 2, 0}, {0, 2, 1}}, 0},
        {{{0, 5, 0}, {2, 5.1, 0}, {2, 5, 3}}, 1},
        {{{0, 0, 7}, {2, 0, 7}, {2, 3, 7.5}}, 2},
        {{{0, 0, 0}, {1, 1, 0}, {1, 1, 1}}, 0},  // all extents equal
        {{{0, 0, 0}, {2, 1, 1}}, 0},             // y and z tie below x
        {{{1, 2, 3}}, 0},
        {{}, 0},
        // A NaN coordinate is the high end until the next one replaces it.
        {{{0, 0, 0}, {nan, 1, 1}, {3, 2, 0}}, 2},
        {{{0, 0, 0}, {3, 2, 0}, {nan, 1, 1}}, 0},  // an extent of NaN is never the smallest
    };
    for (const Case& c : cases) EXPECT_EQ(sylvo::dominantAxis(c.points), c.axis);
}

// isEar takes three positions in list, the number nv of entries still in play, the list, the
// points and the axis to leave out. The list maps each position to itself here, so positions and
// point indices agree. Triangle 0, 1, 2 is counter-clockwise in the xy plane.
TEST(Triangulator, EarTestCountsPointsOnTheEdgesAsInside) {
    const std::vector<Vector> points = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {1, 1, 0}, {5, 5, 0}};
    const std::vector<uint32_t> list = {0, 1, 2, 3, 4};
    // (1, 1) lies on the edge from (2, 0) to (0, 2).
    EXPECT_FALSE(sylvo::isEar(0, 1, 2, 5, list, points, 2));
    // The same corners as above, but with nv = 3 the point at position 3 is no longer looked at,
    // so it cannot block the ear.
    EXPECT_TRUE(sylvo::isEar(0, 1, 2, 3, list, points, 2));   // only the three remain
    // Corners (0, 2), (2, 0), (0, 0) have the signed area -2. With nothing else in play, the
    // winding alone decides.
    EXPECT_FALSE(sylvo::isEar(2, 1, 0, 3, list, points, 2));  // clockwise
    // Position 5 equals both nv and the size of list, so it has to be refused before it is used to
    // look up a point.
    EXPECT_FALSE(sylvo::isEar(0, 1, 5, 5, list, points, 2));  // position beyond nv
}

// Outlines whose vertices are seen from the centre in turn, placed in random
// planes, given in both windings.
TEST(Triangulator, RandomStarShapedOutlines) {
    // The fixed seed makes a failing round come up again on the next run with the same standard
    // library; the round number in the message then identifies the outline.
    std::mt19937 random(20121);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int round = 0; round < 200; ++round) {
        // Between 3 and 62 points.
        const int n = 3 + static_cast<int>(random() % 60);
        std::vector<double> angles(n);
        // Each point gets a slot of 1/n of the turn and lands in the first 80 percent of it.
        // Neighbours thus stay at least a fifth of a slot apart and the angles strictly ascend,
        // which keeps the outline from crossing itself at any choice of radii.
        for (int i = 0; i < n; ++i) angles[i] = 2 * std::numbers::pi * (i + 0.8 * (0.5 + 0.5 * unit(random))) / n;
        const Vector e1 = sylvo::normalized({unit(random), unit(random), unit(random)});
        // The cross product is perpendicular to e1, so the two unit vectors span the plane without
        // distorting it, and the angles above remain true angles.
        const Vector e2 = sylvo::normalized(sylvo::cross(e1, {unit(random), unit(random), unit(random)}));
        const Vector origin{10 * unit(random), 10 * unit(random), 10 * unit(random)};
        std::vector<Vector> points;
        for (int i = 0; i < n; ++i) {
            // The radius lies between 0.3 and 1.7. It must stay positive, or a point would jump to
            // the opposite side of the centre and break the order of the angles.
            const double r = 1.0 + 0.7 * unit(random);
            points.push_back(origin + e1 * (r * std::cos(angles[i])) + e2 * (r * std::sin(angles[i])));
        }
        // Odd rounds run the other way round. Both the plain and the flipped triangulation below
        // then get the same outline.
        if (round % 2) std::reverse(points.begin(), points.end());
        for (bool optimize : {false, true}) {
            bool ok = false;
            const Triangles tris = triangulate(points, optimize, &ok);
            const std::string what = "round " + std::to_string(round) + (optimize ? " optimized" : "");
            ASSERT_TRUE(ok) << what;
            expectTriangulates(points, tris, what);
        }
    }
}

// Cocircular outlines make the flip pass go round in circles on rounding
// noise; it must still end with a triangulation.
TEST(Triangulator, RegularPolygonsFinish) {
    // Four points of a square already lie on one circle with two equally long diagonals, so
    // nothing but rounding favours one cut. The radii vary the rounding from one size to the next.
    // If the flip pass did not end, the test would hang rather than report a failure.
    for (int n = 3; n <= 64; ++n) {
        for (double radius : {0.05, 1.0, 7.3, 1000.0}) {
            std::vector<Vector> points;
            for (int i = 0; i < n; ++i) {
                const double a = 2 * std::numbers::pi * i / n;
                // The outline lies in the plane y = 0.25, so y is the axis with the smallest
                // extent, here zero.
                points.push_back({radius * std::cos(a), 0.25, radius * std::sin(a)});
            }
            bool ok = false;
            const Triangles tris = triangulate(points, true, &ok);
            const std::string what = std::to_string(n) + " points, radius " + std::to_string(radius);
            ASSERT_TRUE(ok) << what;
            expectTriangulates(points, tris, what);
        }
    }
}

TEST(Triangulator, CollinearPointsRunOutOfEars) {
    CapturedLog log;
    // Starts as true, so that the false expected below can only come from the call.
    bool ok = true;
    triangulate({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, true, &ok);
    EXPECT_FALSE(ok);
    // The whole list is compared: exactly one message, and no second one from a later stage.
    EXPECT_EQ(log.lines, std::vector<std::string>{"E:Triangulation: Probable Bad Polygon! 0"});
}

TEST(Triangulator, BadOutlinesFailWithoutHarm) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::vector<Vector> points;
    };
    // These outlines have no correct triangulation to compare with. In the bow tie the edges 0-1
    // and 2-3 cross at (0.5, 0.5) and the two halves cancel to a total area of zero, so
    // expectTriangulates could not be applied.
    const Case cases[] = {
        {"no points", {}},
        {"two points", {{0, 0, 0}, {1, 0, 0}}},
        {"a NaN corner", {{0, 0, 0}, {1, 0, 0}, {nan, 1, 0}, {0, 1, 0}}},
        {"all NaN", {{nan, nan, nan}, {nan, nan, nan}, {nan, nan, nan}}},
        {"an infinite corner", {{0, 0, 0}, {inf, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
        {"one point repeated", {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}}},
        {"bow tie", {{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}}},
        {"figure eight", {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {-1, 1, 0}, {-1, 2, 0}, {0, 2, 0}, {1, -1, 0}}},
        {"doubled back", {{0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 1, 0}}},
    };
    CapturedLog log;
    CapturedStderr err;
    for (const Case& c : cases) {
        bool ok = false;
        const Triangles tris = triangulate(c.points, true, &ok);
        // Either result is accepted: after a failure the list is empty and the loop does nothing,
        // after a success each index must name an existing point.
        for (uint32_t index : tris) EXPECT_LT(index, c.points.size()) << c.name;
    }
    // Too short an output is refused before anything is written.
    std::vector<uint32_t> shortOut(2, 7u);
    // The clockwise square needs 6 slots and gets 2. The sevens are there to show that neither
    // slot was touched.
    EXPECT_FALSE(sylvo::triangulatePolygon(fixtures()[0].points, shortOut, true));
    EXPECT_EQ(shortOut, (std::vector<uint32_t>{7u, 7u}));
}

// Calls the flip pass directly, because these lists would not come out of clipping a sound
// outline. Each block has its own capture, so the texts of the cases do not run together.
TEST(TriangulationOptimizer, ReportsBrokenInputOnStandardError) {
    const std::vector<Vector> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    {
        CapturedStderr err;
        // The square is counter-clockwise in xy, but 0 2 1 runs (0, 0), (1, 1), (1, 0), which
        // turns clockwise. The input has to come back unchanged.
        Triangles clockwise = {0, 2, 1, 0, 3, 2};
        EXPECT_FALSE(sylvo::optimizeTriangulation(square, clockwise, 2));
        EXPECT_EQ(err.text(), "ERROR: original triangles backwards!\n");
        EXPECT_EQ(clockwise, (Triangles{0, 2, 1, 0, 3, 2}));
    }
    {
        // Four triangles without a shared edge need twelve records; the
        // table holds ten.
        const std::vector<Vector> six = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {1, 2, 0}, {0, 2, 0}, {-1, 1, 0}};
        CapturedStderr err;
        // All four triangles are counter-clockwise and the list has the right length, 3 * (6 - 2)
        // = 12, so only the number of edges is wrong. A proper triangulation of six points has 6
        // sides and 3 diagonals, 9 edges in all, and fits the table.
        Triangles disjoint = {0, 1, 2, 0, 3, 4, 1, 3, 5, 2, 4, 5};
        EXPECT_FALSE(sylvo::optimizeTriangulation(six, disjoint, 2));
        EXPECT_EQ(err.text(), "Too many Edges!\n");
    }
    {
        CapturedStderr err;
        // Index 9 does not exist among four points.
        Triangles outOfRange = {0, 1, 9, 0, 2, 3};
        EXPECT_FALSE(sylvo::optimizeTriangulation(square, outOfRange, 2));
        // Four points need two triangles, that is 6 indices, not 3.
        Triangles tooFew = {0, 1, 2};
        EXPECT_FALSE(sylvo::optimizeTriangulation(square, tooFew, 2));
    }
}

}  // namespace

namespace {

using namespace sylvo::test::outlines;

// Works on its own copy, so the argument may be a temporary and a caller's outline keeps its
// order. The points are renumbered as well as rewound: the last one becomes point 0.
std::vector<Vector> reversed(std::vector<Vector> points) {
    std::reverse(points.begin(), points.end());
    return points;
}

// The triangles, the result and every message of one call.
uint64_t triangulationHash(const std::vector<Vector>& points, bool optimize) {
    CapturedLog log;
    CapturedStderr err;
    // Hashed in full even when the call fails, so the filler makes untouched slots a fixed part of
    // the hash instead of leaving them to chance.
    std::vector<uint32_t> out(points.size() >= 3 ? 3 * (points.size() - 2) : 0, 0xdeadu);
    const bool ok = sylvo::triangulatePolygon(points, out, optimize);
    sylvo::test::BitHash hash;
    // The order of the parts is part of the pinned values: result, indices, log lines, then
    // standard error. Changing it would invalidate the whole table. The coordinates are left out,
    // so different outlines with the same triangles and messages hash alike.
    hash.add(ok);
    for (uint32_t index : out) hash.add(index);
    for (const std::string& line : log.lines) hash.add(line);
    hash.add(err.text());
    return hash.value();
}

}  // namespace

// The triangles of a table of outlines pinned bit for bit, with and without
// the flip pass. The hashes were taken from the triangulator as it stood
// before its ear test and flip pass were made faster, to hold every later
// version to the same triangles and messages.
TEST(Triangulator, TrianglesArePinned) {
    struct Case {
        std::string name;
        std::vector<Vector> points;
        uint64_t plain;
        uint64_t flipped;
    };
    // Equal numbers here are no slip. Circle 4 and comb 1 share a hash because both are cut into
    // the same triangles, and circle 3 has a single triangle, so the flip pass has nothing to
    // change. The collinear and repeated points give the same outcome with and without it.
    const Case cases[] = {
        {"circle 3", circleOutline(3), 14471079747120759871uLL, 14471079747120759871uLL},
        {"circle 4", circleOutline(4), 16345152870188065870uLL, 16345152870188065870uLL},
        {"circle 5", circleOutline(5), 14236226876469587007uLL, 4006396918200727372uLL},
        {"circle 8", circleOutline(8), 17102357798128696216uLL, 2036183795712898010uLL},
        {"circle 17", circleOutline(17), 17614067680974896165uLL, 14614221600773506372uLL},
        {"circle 32", circleOutline(32), 13094701786182634572uLL, 12971290570645053452uLL},
        {"circle 100", circleOutline(100), 11391410158994263656uLL, 17712702659906748233uLL},
        {"circle 128", circleOutline(128), 1916855312413955900uLL, 6742479198248090718uLL},
        {"circle 257", circleOutline(257), 9406152230069106461uLL, 5360993022784678126uLL},
        {"circle 1024", circleOutline(1024), 1723211707393012022uLL, 2586679755366718114uLL},
        {"clockwise circle 64", reversed(circleOutline(64)), 8118702333429816716uLL, 1608435450494761769uLL},
        {"star 8", starOutline(8), 17102357798128696216uLL, 11964085059610497608uLL},
        {"star 32", starOutline(32), 55449672690161224uLL, 4807864780123416136uLL},
        {"star 128", starOutline(128), 18196813592085102011uLL, 4302288607602111357uLL},
        {"star 500", starOutline(500), 18031724187363146462uLL, 6245416902648188119uLL},
        {"star 1024", starOutline(1024), 1082720509567232772uLL, 15154233554205774757uLL},
        {"clockwise star 128", reversed(starOutline(128)), 467771638013380939uLL, 5524295773046571821uLL},
        {"comb 1", combOutline(1), 16345152870188065870uLL, 16345152870188065870uLL},
        {"comb 3", combOutline(3), 7262052193212339766uLL, 10646167687899164802uLL},
        {"comb 16", combOutline(16), 14716978592566650624uLL, 10781162597550203984uLL},
        {"comb 64", combOutline(64), 17323826620235771008uLL, 1069402319352395440uLL},
        {"comb 256", combOutline(256), 11227615475789441941uLL, 14127696360380294815uLL},
        {"clockwise comb 40", reversed(combOutline(40)), 10254989214524302320uLL, 8691117026005896768uLL},
        {"square runs 2", squareRunOutline(2), 17102357798128696216uLL, 17102357798128696216uLL},
        {"square runs 7", squareRunOutline(7), 17505172372240002622uLL, 18329041220705451894uLL},
        {"square runs 32", squareRunOutline(32), 12274015108903221020uLL, 4210946745020289776uLL},
        {"square runs 256", squareRunOutline(256), 3103012720003315762uLL, 12255716212324067578uLL},
        {"random star 12", randomStarOutline(12, 7), 18341370690758339586uLL, 7663489545830551293uLL},
        {"random star 90", randomStarOutline(90, 8), 4476476992784655179uLL, 1653100126545720468uLL},
        {"random star 700", randomStarOutline(700, 9), 5331524628216973038uLL, 16672725081075463834uLL},
        {"collinear 3", {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, 17960645465241608857uLL, 17960645465241608857uLL},
        {"collinear 40", lineOutline(40), 16050920515147699558uLL, 16050920515147699558uLL},
        {"one point 5 times", std::vector<Vector>(5, Vector{1, 2, 3}), 10201641519563091261uLL, 10201641519563091261uLL},
    };
    // Both variants are separate calls with fresh buffers and captures, so a difference in the
    // flipped column alone points to the flip pass.
    for (const Case& c : cases) {
        EXPECT_EQ(triangulationHash(c.points, false), c.plain) << c.name << " without flips";
        EXPECT_EQ(triangulationHash(c.points, true), c.flipped) << c.name << " with flips";
    }
}
