#include "foundation/EarGrid.h"
#include "foundation/LiveVertices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

using sylvo::EarGrid;
using sylvo::EarTriangle;
using sylvo::LiveVertices;
using sylvo::PlanePoint;

namespace {

double cross(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c) {
    return (b.s - a.s) * (c.t - a.t) - (b.t - a.t) * (c.s - a.s);
}

// Point sets that put vertices on, next to and just beyond the edges and
// corners of the triangles drawn from them: points on a few lines (so that
// many triples are thin or have points on their edges), on a circle, and
// scattered, around an offset origin.
std::vector<PlanePoint> pointSet(int kind, size_t n, std::mt19937& random, double offset, double scale) {
    std::vector<PlanePoint> points;
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (size_t i = 0; i < n; ++i) {
        double s = 0, t = 0;
        const double f = unit(random);
        switch (kind) {
        case 0: {  // three lines through the box
            const int line = static_cast<int>(random() % 3);
            s = f;
            t = line == 0 ? 0.25 : line == 1 ? f : 1.0 - f * 0.5;
            if (random() % 4 == 0) t = std::nextafter(t, random() % 2 ? 2.0 : -2.0);
            break;
        }
        case 1: {  // a circle
            const double a = 2 * 3.141592653589793 * f;
            s = 0.5 + 0.5 * std::cos(a);
            t = 0.5 + 0.5 * std::sin(a);
            break;
        }
        default:
            s = f;
            t = unit(random);
            break;
        }
        points.push_back({offset + scale * s, offset + scale * t});
    }
    return points;
}

}  // namespace

// Whenever the grid narrows its search, its answer is the one a scan of
// every live vertex with the same covering test gives.
TEST(EarGrid, AgreesWithAScanOfEveryLiveVertex) {
    std::mt19937 random(77);
    size_t searches = 0;
    for (int kind = 0; kind < 3; ++kind) {
        for (const double offset : {0.0, 1000.0, -3.5e6}) {
            for (const double scale : {1.0, 1e-3, 250.0}) {
                const std::vector<PlanePoint> points = pointSet(kind, 300, random, offset, scale);
                EarGrid grid;
                ASSERT_TRUE(grid.build(points));
                std::vector<bool> alive(points.size(), true);
                for (int round = 0; round < 400; ++round) {
                    const uint32_t u = random() % points.size(), v = random() % points.size(),
                                   w = random() % points.size();
                    if (u == v || v == w || u == w || !alive[u] || !alive[v] || !alive[w]) continue;
                    const double c = cross(points[u], points[v], points[w]);
                    if (!(c >= 1e-10)) continue;
                    bool scanned = false;
                    for (uint32_t q = 0; q < points.size(); ++q) {
                        if (alive[q] && q != u && q != v && q != w &&
                            sylvo::triangleCovers(points[u], points[v], points[w], points[q])) {
                            scanned = true;
                        }
                    }
                    bool searched = false;
                    const bool covered = grid.anyCovered(EarTriangle(points[u], points[v], points[w]), u, v, w, c, searched);
                    if (searched) {
                        ++searches;
                        ASSERT_EQ(covered, scanned) << "kind " << kind << " offset " << offset << " scale " << scale;
                    }
                    if (round % 3 == 0) {
                        const uint32_t gone = random() % points.size();
                        if (alive[gone]) grid.remove(gone);
                        alive[gone] = false;
                    }
                }
            }
        }
    }
    EXPECT_GT(searches, 1000u);  // the comparison did take place
}

// A point one unit in the last place left of the triangle's box passes the
// covering test as computed: its difference from the far corner c rounds to
// that of the corner a, so the cross product of edge (c, a) is exactly 0,
// and that of edge (a, b) is 5.55e-17 (checked in python3, whose floats are
// the same doubles). With 400 points over [0, 10] x [0, 10] the grid's
// columns are 0.5 wide, so a's s of 0.5 is a column border and the point
// lies in the column before the box's first.
TEST(EarGrid, FindsAPointThatPassesFromJustOutsideTheBox) {
    const PlanePoint a{0.5, 0.5}, b{8.5, 1.5}, c{4.5, 8.5}, q{std::nextafter(0.5, 0.0), 0.5};
    ASSERT_TRUE(sylvo::triangleCovers(a, b, c, q));
    std::vector<PlanePoint> points = {a, b, c, q, {0.0, 0.0}};
    while (points.size() < 400) points.push_back({10.0 * static_cast<double>(points.size() - 5) / 394.0, 10.0});
    EarGrid grid;
    ASSERT_TRUE(grid.build(points));
    bool searched = false;
    EXPECT_TRUE(grid.anyCovered(EarTriangle(a, b, c), 0, 1, 2, cross(a, b, c), searched));
    EXPECT_TRUE(searched);
    grid.remove(3);
    EXPECT_FALSE(grid.anyCovered(EarTriangle(a, b, c), 0, 1, 2, cross(a, b, c), searched));
    EXPECT_TRUE(searched);
}

TEST(EarGrid, RefusesPointsItCannotPlace) {
    const double nan = std::nan("");
    EarGrid grid;
    EXPECT_FALSE(grid.build(std::vector<PlanePoint>{}));
    EXPECT_FALSE(grid.build(std::vector<PlanePoint>{{0, 0}, {nan, 1}, {1, 1}}));
    EXPECT_FALSE(grid.build(std::vector<PlanePoint>{{0, 0}, {INFINITY, 1}, {1, 1}}));
    EXPECT_FALSE(grid.build(std::vector<PlanePoint>{{-1.7e308, 0}, {1.7e308, 1}, {1, 1}}));
    // One point repeated: a box without extent still indexes.
    EXPECT_TRUE(grid.build(std::vector<PlanePoint>(5, PlanePoint{2, 3})));
}

// The live vertices' search, four at a time, answers as a test of each live
// vertex one by one, for vertex counts around its groups of four, over
// points on and off lines, cocircular points, repeated points and NaN
// coordinates, as vertices are clipped.
TEST(LiveVertices, AgreesWithATestOfEachLiveVertex) {
    std::mt19937 random(31);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    size_t covered = 0, clear = 0;
    for (int kind = 0; kind < 3; ++kind) {
        for (const size_t n : {3, 4, 5, 6, 7, 8, 9, 13, 31, 64, 97}) {
            std::vector<PlanePoint> points = pointSet(kind, n, random, kind == 1 ? 40.0 : 0.0, 1.0);
            for (size_t i = 0; i + 1 < n; i += 5) points[i + 1] = points[i];  // repeated points
            if (n > 8) points[n / 2].t = nan;
            if (n > 9) points[n / 3].s = nan;
            const uint32_t count = static_cast<uint32_t>(n);
            std::vector<double> s(LiveVertices::paddedCount(n)), t(LiveVertices::paddedCount(n));
            std::vector<uint32_t> slot(n), vertex(n);
            LiveVertices live(points.data(), count, {s.data(), t.data(), slot.data(), vertex.data()});
            std::vector<bool> alive(n, true);
            for (uint32_t left = count; left >= 3;) {
                for (int round = 0; round < 40; ++round) {
                    const uint32_t u = random() % count, v = random() % count, w = random() % count;
                    if (u == v || v == w || u == w || !alive[u] || !alive[v] || !alive[w]) continue;
                    const EarTriangle triangle(points[u], points[v], points[w]);
                    bool expected = false;
                    for (uint32_t q = 0; q < count; ++q) {
                        if (alive[q] && q != u && q != v && q != w &&
                            sylvo::triangleCovers(points[u], points[v], points[w], points[q])) {
                            expected = true;
                        }
                    }
                    ASSERT_EQ(live.anyCovered(triangle, u, v, w), expected) << "kind " << kind << " n " << n;
                    ++(expected ? covered : clear);
                }
                uint32_t gone = random() % count;
                while (!alive[gone]) gone = (gone + 1) % count;
                live.remove(gone);
                alive[gone] = false;
                --left;
                ASSERT_EQ(live.count(), left);
            }
        }
    }
    // Both answers were asked for often.
    EXPECT_GT(covered, 500u);
    EXPECT_GT(clear, 500u);
}
