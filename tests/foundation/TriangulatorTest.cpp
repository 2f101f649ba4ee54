#include "foundation/Triangulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "CapturedLog.h"
#include "foundation/TriangulationOptimizer.h"

namespace {

using sylvo::Vector;
using sylvo::test::CapturedLog;
using sylvo::test::CapturedStderr;
using Triangles = std::vector<uint32_t>;

// Vector area of a closed outline by Newell's formula: its length is the
// area, its direction the normal of the outline's winding.
Vector outlineArea(const std::vector<Vector>& p) {
    Vector sum;
    for (size_t i = 0; i < p.size(); ++i) sum += sylvo::cross(p[i], p[(i + 1) % p.size()]);
    return sum * 0.5;
}

Vector triangleArea(const Vector& a, const Vector& b, const Vector& c) {
    return sylvo::cross(b - a, c - a) * 0.5;
}

// What makes a triangulation of an outline: n - 2 triangles over its points,
// each turning the outline's way, their areas adding up to the outline's,
// every boundary edge used once and every inner edge by two triangles in
// opposite directions.
void expectTriangulates(const std::vector<Vector>& points, const Triangles& tris, const std::string& what) {
    const size_t n = points.size();
    ASSERT_EQ(tris.size(), 3 * (n - 2)) << what;
    const Vector total = outlineArea(points);
    const double area = sylvo::length(total);
    const Vector normal = total / area;
    double sum = 0.0;
    std::map<std::pair<uint32_t, uint32_t>, int> directed;
    for (size_t t = 0; t < tris.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            ASSERT_LT(tris[t + k], n) << what;
            ++directed[{tris[t + k], tris[t + (k + 1) % 3]}];
        }
        const double signedArea = sylvo::dot(triangleArea(points[tris[t]], points[tris[t + 1]], points[tris[t + 2]]), normal);
        EXPECT_GT(signedArea, 0.0) << what << ": triangle " << t / 3 << " turns the wrong way";
        sum += signedArea;
    }
    EXPECT_NEAR(sum, area, 1e-9 * std::max(1.0, area)) << what;
    for (const auto& [edge, uses] : directed) {
        EXPECT_EQ(uses, 1) << what << ": edge " << edge.first << "-" << edge.second;
        const bool boundary = (edge.first + 1) % n == edge.second || (edge.second + 1) % n == edge.first;
        if (!boundary) {
            EXPECT_EQ(directed.count({edge.second, edge.first}), 1u) << what << ": unpaired diagonal";
        }
    }
}

Triangles triangulate(const std::vector<Vector>& points, bool optimize, bool* ok = nullptr) {
    Triangles out(points.size() >= 3 ? 3 * (points.size() - 2) : 0, 0xdeadu);
    const bool result = sylvo::triangulatePolygon(points, out, optimize);
    if (ok) *ok = result;
    return result ? out : Triangles{};
}

struct Fixture {
    const char* name;
    std::vector<Vector> points;
    Triangles plain;      // without the flip pass
    Triangles optimized;  // with it
};

// Expected triangles from a separate step-by-step simulation of the clipping
// and flip rules in python3 (scratch script, not part of the build); the
// square, the triangle and the kite were also worked by hand.
const std::vector<Fixture>& fixtures() {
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
    };
    return list;
}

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

TEST(Triangulator, DominantAxisDropsTheStrictlySmallestExtent) {
    struct Case {
        std::vector<Vector> points;
        int axis;
    };
    const Case cases[] = {
        {{{0, 0, 0}, {0, 2, 0}, {0, 2, 1}}, 0},
        {{{0, 5, 0}, {2, 5.1, 0}, {2, 5, 3}}, 1},
        {{{0, 0, 7}, {2, 0, 7}, {2, 3, 7.5}}, 2},
        {{{0, 0, 0}, {1, 1, 0}, {1, 1, 1}}, 0},  // all extents equal
        {{{0, 0, 0}, {2, 1, 1}}, 0},             // y and z tie below x
        {{{1, 2, 3}}, 0},
        {{}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(sylvo::dominantAxis(c.points), c.axis);
}

TEST(Triangulator, EarTestCountsPointsOnTheEdgesAsInside) {
    const std::vector<Vector> points = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {1, 1, 0}, {5, 5, 0}};
    const std::vector<uint32_t> list = {0, 1, 2, 3, 4};
    // (1, 1) lies on the edge from (2, 0) to (0, 2).
    EXPECT_FALSE(sylvo::isEar(0, 1, 2, 5, list, points, 2));
    EXPECT_TRUE(sylvo::isEar(0, 1, 2, 3, list, points, 2));   // only the three remain
    EXPECT_FALSE(sylvo::isEar(2, 1, 0, 3, list, points, 2));  // clockwise
    EXPECT_FALSE(sylvo::isEar(0, 1, 5, 5, list, points, 2));  // position beyond nv
}

// Outlines whose vertices are seen from the centre in turn, placed in random
// planes, given in both windings.
TEST(Triangulator, RandomStarShapedOutlines) {
    std::mt19937 random(20121);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int round = 0; round < 200; ++round) {
        const int n = 3 + static_cast<int>(random() % 60);
        std::vector<double> angles(n);
        for (int i = 0; i < n; ++i) angles[i] = 2 * std::numbers::pi * (i + 0.8 * (0.5 + 0.5 * unit(random))) / n;
        const Vector e1 = sylvo::normalized({unit(random), unit(random), unit(random)});
        const Vector e2 = sylvo::normalized(sylvo::cross(e1, {unit(random), unit(random), unit(random)}));
        const Vector origin{10 * unit(random), 10 * unit(random), 10 * unit(random)};
        std::vector<Vector> points;
        for (int i = 0; i < n; ++i) {
            const double r = 1.0 + 0.7 * unit(random);
            points.push_back(origin + e1 * (r * std::cos(angles[i])) + e2 * (r * std::sin(angles[i])));
        }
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
    for (int n = 3; n <= 64; ++n) {
        for (double radius : {0.05, 1.0, 7.3, 1000.0}) {
            std::vector<Vector> points;
            for (int i = 0; i < n; ++i) {
                const double a = 2 * std::numbers::pi * i / n;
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
    bool ok = true;
    triangulate({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, true, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(log.lines, std::vector<std::string>{"E:Triangulation: Probable Bad Polygon! 0"});
}

TEST(Triangulator, BadOutlinesFailWithoutHarm) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::vector<Vector> points;
    };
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
        for (uint32_t index : tris) EXPECT_LT(index, c.points.size()) << c.name;
    }
    // Too short an output is refused before anything is written.
    std::vector<uint32_t> shortOut(2, 7u);
    EXPECT_FALSE(sylvo::triangulatePolygon(fixtures()[0].points, shortOut, true));
    EXPECT_EQ(shortOut, (std::vector<uint32_t>{7u, 7u}));
}

TEST(TriangulationOptimizer, ReportsBrokenInputOnStandardError) {
    const std::vector<Vector> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    {
        CapturedStderr err;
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
        Triangles disjoint = {0, 1, 2, 0, 3, 4, 1, 3, 5, 2, 4, 5};
        EXPECT_FALSE(sylvo::optimizeTriangulation(six, disjoint, 2));
        EXPECT_EQ(err.text(), "Too many Edges!\n");
    }
    {
        CapturedStderr err;
        Triangles outOfRange = {0, 1, 9, 0, 2, 3};
        EXPECT_FALSE(sylvo::optimizeTriangulation(square, outOfRange, 2));
        Triangles tooFew = {0, 1, 2};
        EXPECT_FALSE(sylvo::optimizeTriangulation(square, tooFew, 2));
    }
}

}  // namespace
