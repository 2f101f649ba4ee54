#include "foundation/EarGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

using sylvo::EarGrid;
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
                    const bool covered = grid.anyCovered(u, v, w, c, searched);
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
