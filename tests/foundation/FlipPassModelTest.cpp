/*
 * Feeds the same points and corner list to ModelPass and to sylvo::optimizeTriangulation, then
 * compares what both leave behind. Ear-clipped outlines, random triangles and a few hand-made
 * lists all reach that comparison through expectSameAsModel. The model enters each triangle's
 * directed sides in an edge table, tests suspect edges until none is left, and swaps the diagonal
 * of a quad where that helps. Which edge is tested next depends on the position of the records, so
 * the order of adding and deleting them is part of the behaviour under comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "CapturedLog.h"
#include "OutlineShapes.h"
#include "foundation/TriangulationOptimizer.h"
#include "foundation/Triangulator.h"

// The flip pass against a plain model of it: an edge list searched from the
// front, records deleted by moving the last one into the gap, a scan from
// the first record, and whole states copied and compared for the repeat
// guard. The pass must end with the same triangles, answer and messages on
// every triangulation, also on those that share edges oddly, hold collapsed
// triangles or overlap.

namespace {

using sylvo::Vector;
using sylvo::test::CapturedLog;
using sylvo::test::CapturedStderr;
using Triangles = std::vector<uint32_t>;

// An undirected edge, kept once with lower <= upper. first is the triangle that runs from lower to
// upper, second the one that runs back, and -1 means no triangle on that side. The comparison
// includes suspect, because two states that differ only in pending tests continue differently.
struct ModelEdge {
    int lower, upper, first, second, suspect;
    bool operator==(const ModelEdge&) const = default;
};

struct ModelResult {
    bool ok = true;
    Triangles triangles;
    std::string errors;
    std::vector<std::string> log;
};

// Holds points by reference, so they must outlive the object. One object serves one run, as the
// edge table and the repeat guard are not reset.
class ModelPass {
public:
    ModelPass(const std::vector<Vector>& points, Triangles triangles, int axis)
        : points_(points), axis_(axis) {
        result_.triangles = std::move(triangles);
    }

    ModelResult run() {
        const size_t n = points_.size();
        Triangles& tri = result_.triangles;
        // Too short a list fails before anything is changed; a longer one is cut to n - 2
        // triangles.
        if (n < 3 || tri.size() < 3 * (n - 2)) return fail();
        tri.resize(3 * (n - 2));
        for (uint32_t corner : tri) {
            if (corner >= n) return fail();
        }
        // A triangulated polygon of n corners has 2n - 3 edges, so this leaves one record to
        // spare: n = 4 gives 5 edges and room for 6. Triangles that share few edges run out of
        // room and fail in add.
        capacity_ = 2 * n - 2;
        for (size_t t = 0; t < n - 2; ++t) {
            for (size_t k = 0; k < 3; ++k) {
                if (add(int(tri[3 * t + k]), int(tri[3 * t + (k + 1) % 3]), int(t)) < 0) return fail();
            }
        }
        const size_t edgeCount = edges_.size();
        const size_t limit = 4 * edgeCount * edgeCount + 16;
        size_t tests = 0;
        for (;;) {
            // The guard is first consulted after as many tests as there were edges at the start,
            // so short runs never copy a state. It must come before nextSuspect, which changes the
            // flags being compared.
            if (tests >= edgeCount && repeats()) {
                result_.log.push_back("D:Triangulation: flip pass repeats itself; stopped after " +
                                      std::to_string(tests) + " tests");
                return fail();
            }
            const int index = nextSuspect();
            if (index < 0) break;
            if (++tests > limit) {
                result_.log.push_back("D:Triangulation: flip pass stopped after " + std::to_string(limit) + " tests");
                return fail();
            }
            // A copy, since remove below overwrites or drops the record.
            const ModelEdge e = edges_[size_t(index)];
            const int a = e.lower, b = e.upper, t1 = e.first, t2 = e.second;
            const int c = opposite(t1, a, b), d = opposite(t2, a, b);
            if (c < 0 || d < 0) {
                errors_ << "ERROR: can't find quad\n";
                return fail();
            }
            // t1 runs a, b, c and t2 runs b, a, d. The corners are passed in reverse because
            // quality wants clockwise order, so old1 measures t2 and old2 measures t1.
            const double old1 = quality(a, b, d), old2 = quality(a, c, b);
            const double new1 = quality(d, c, b), new2 = quality(d, a, c);
            // Written as a negation so that NaN also ends the pass.
            if (!(old1 >= 0.0) || !(old2 >= 0.0)) {
                errors_ << "ERROR: original triangles backwards!\n";
                return fail();
            }
            // A negative new value means the flipped triangle would be turned round or flat, as in
            // a quad that is not convex. The strict comparison keeps ties from flipping back and
            // forth: in a unit square all four triangles give 2, and 2 > 2 is false.
            if (new1 < 0.0 || new2 < 0.0 || !(std::min(old1, old2) > std::min(new1, new2))) continue;
            // Deleting the old diagonal first frees its record for the new one, so a regular flip
            // stays within capacity_.
            remove(a, b);
            set(t1, d, b, c);
            set(t2, d, c, a);
            if (add(d, b, t1) < 0 || add(b, c, t1) < 0 || add(c, d, t1) < 0 || add(c, a, t2) < 0 ||
                add(a, d, t2) < 0 || add(d, c, t2) < 0) {
                return fail();
            }
            // add marked all five edges suspect. The four outer ones need a new test because their
            // quads changed, but the new diagonal has just won its comparison.
            mark(c, d, 0);
        }
        return done();
    }

private:
    ModelResult fail() {
        // The triangles stay as they are at this moment, flips already made included.
        result_.ok = false;
        return done();
    }
    ModelResult done() {
        result_.errors = errors_.str();
        return result_;
    }

    int find(int a, int b) const {
        for (size_t i = 0; i < edges_.size(); ++i) {
            if (edges_[i].lower == std::min(a, b) && edges_[i].upper == std::max(a, b)) return int(i);
        }
        return -1;
    }
    int add(int a, int b, int t) {
        int i = find(a, b);
        if (i < 0) {
            // Only a new edge can hit the limit; updating a known one always succeeds.
            if (edges_.size() >= capacity_) {
                errors_ << "Too many Edges!\n";
                return -1;
            }
            edges_.push_back({std::min(a, b), std::max(a, b), -1, -1, 0});
            i = int(edges_.size() - 1);
        }
        (a < b ? edges_[size_t(i)].first : edges_[size_t(i)].second) = t;
        // A directed edge met twice keeps the later triangle. For example add(5, 2, t) finds or
        // makes the record 2-5 and writes t to second.
        edges_[size_t(i)].suspect = 1;
        return i;
    }
    void remove(int a, int b) {
        const int i = find(a, b);
        if (i < 0) {
            errors_ << "DeleteEdge: WARNING - attempt to Delete unknown edge\n";
            return;
        }
        edges_[size_t(i)] = edges_.back();
        edges_.pop_back();
    }
    void mark(int a, int b, int suspect) {
        const int i = find(a, b);
        if (i < 0) {
            errors_ << "DeleteEdge: WARNING - attempt to MarkSuspect unknown edge\n";
            return;
        }
        edges_[size_t(i)].suspect = suspect;
    }
    int nextSuspect() {
        for (size_t i = 0; i < edges_.size(); ++i) {
            if (!edges_[i].suspect) continue;
            // The flag is cleared even on an edge with one triangle, which is then passed over
            // until add marks it again.
            edges_[i].suspect = 0;
            if (edges_[i].first != -1 && edges_[i].second != -1) return int(i);
        }
        return -1;
    }
    int opposite(int t, int a, int b) const {
        for (size_t k = 0; k < 3; ++k) {
            const int corner = int(result_.triangles[3 * size_t(t) + k]);
            if (corner != a && corner != b) return corner;
        }
        // Reached when the triangle has no corner besides a and b, as in 0, 1, 1 for edge 0-1.
        return -1;
    }
    void set(int t, int p, int q, int r) {
        Triangles& tri = result_.triangles;
        tri[3 * size_t(t)] = uint32_t(p);
        tri[3 * size_t(t) + 1] = uint32_t(q);
        tri[3 * size_t(t) + 2] = uint32_t(r);
    }
    // The squared circumdiameter of a clockwise triangle, -1 otherwise.
    double quality(int i, int j, int k) const {
        const sylvo::PlanePoint p = sylvo::projectAlong(points_[size_t(i)], axis_);
        const sylvo::PlanePoint q = sylvo::projectAlong(points_[size_t(j)], axis_);
        const sylvo::PlanePoint r = sylvo::projectAlong(points_[size_t(k)], axis_);
        const double qrS = q.s - r.s, qrT = q.t - r.t, pqS = p.s - q.s, pqT = p.t - q.t;
        const double rpS = r.s - p.s, rpT = r.t - p.t;
        const double cross = qrS * pqT - qrT * pqS;
        if (!(cross > 0.0)) return -1.0;
        // The floor keeps the divisor away from zero for slivers. Corners (0,0), (0,1), (1,0) give
        // cross 1 and squared sides 1, 1 and 2, hence 2.
        const double area = std::max(1e-10, cross);
        return (qrS * qrS + qrT * qrT) * (pqS * pqS + pqT * pqT) * (rpS * rpS + rpT * rpT) / (area * area);
    }
    // Brent's method over whole states.
    bool repeats() {
        // The next step depends only on edges and triangles, so meeting a saved state again proves
        // an endless loop.
        if (remembered_ && edges_ == savedEdges_ && result_.triangles == savedTriangles_) return true;
        // States are saved at calls 1, 3, 7, 15 and so on. The doubling gaps eventually exceed the
        // length of any loop.
        if (!remembered_ || ++steps_ == power_) {
            savedEdges_ = edges_;
            savedTriangles_ = result_.triangles;
            remembered_ = true;
            power_ *= 2;
            steps_ = 0;
        }
        return false;
    }

    const std::vector<Vector>& points_;
    int axis_;
    ModelResult result_;
    std::ostringstream errors_;
    std::vector<ModelEdge> edges_, savedEdges_;
    Triangles savedTriangles_;
    size_t capacity_ = 0;
    bool remembered_ = false;
    size_t power_ = 1, steps_ = 0;
};

void expectSameAsModel(const std::vector<Vector>& points, const Triangles& start, const std::string& what) {
    const ModelResult expected = ModelPass(points, start, 2).run();
    ModelResult actual;
    actual.triangles = start;
    {
        CapturedLog log;
        CapturedStderr err;
        actual.ok = sylvo::optimizeTriangulation(points, actual.triangles, 2);
        actual.errors = err.text();
        actual.log = log.lines;
    }
    // Only the length the model kept is compared, so entries behind the n - 2 triangles do not
    // count.
    actual.triangles.resize(expected.triangles.size());
    EXPECT_EQ(actual.ok, expected.ok) << what;
    EXPECT_EQ(actual.triangles, expected.triangles) << what;
    EXPECT_EQ(actual.errors, expected.errors) << what;
    EXPECT_EQ(actual.log, expected.log) << what;
}

std::vector<Vector> randomPoints(std::mt19937& random, size_t n) {
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::vector<Vector> points;
    for (size_t i = 0; i < n; ++i) points.push_back({unit(random), unit(random), 0.0});
    return points;
}

bool counterClockwise(const std::vector<Vector>& p, uint32_t i, uint32_t j, uint32_t k) {
    return (p[j].x - p[i].x) * (p[k].y - p[i].y) - (p[j].y - p[i].y) * (p[k].x - p[i].x) > 0.0;
}

// n - 2 counter-clockwise triangles of distinct random corners; with
// `distinctEdges`, no directed edge twice, so the triangles share edges as
// a surface does although they overlap in the plane.
Triangles randomTriangles(std::mt19937& random, const std::vector<Vector>& points, bool distinctEdges) {
    const uint32_t n = uint32_t(points.size());
    Triangles out;
    std::vector<std::pair<uint32_t, uint32_t>> used;
    auto isUsed = [&](uint32_t a, uint32_t b) { return std::find(used.begin(), used.end(), std::pair{a, b}) != used.end(); };
    // With distinctEdges the free directed edges can run out, hence the cap on attempts. The
    // remainder is filled with 0, 1, 2, which may then repeat edges.
    for (int attempt = 0; out.size() < 3 * (n - 2) && attempt < 10000; ++attempt) {
        uint32_t i = random() % n, j = random() % n, k = random() % n;
        if (i == j || j == k || i == k) continue;
        if (!counterClockwise(points, i, j, k)) std::swap(j, k);
        if (distinctEdges && (isUsed(i, j) || isUsed(j, k) || isUsed(k, i))) continue;
        used.insert(used.end(), {{i, j}, {j, k}, {k, i}});
        out.insert(out.end(), {i, j, k});
    }
    while (out.size() < 3 * (n - 2)) out.insert(out.end(), {0, 1, 2});
    return out;
}

TEST(FlipPass, MatchesThePlainModelOnEarClippedOutlines) {
    using namespace sylvo::test::outlines;
    for (size_t n : {4u, 7u, 16u, 33u, 64u, 100u}) {
        for (const std::vector<Vector>& outline : {circleOutline(n), starOutline(n)}) {
            Triangles ears(3 * (n - 2));
            ASSERT_TRUE(sylvo::triangulatePolygon(outline, ears, false));
            // The outlines lie in the plane the pass is told to project onto.
            std::vector<Vector> flat;
            const int axis = sylvo::dominantAxis(outline);
            for (const Vector& p : outline) {
                const sylvo::PlanePoint q = sylvo::projectAlong(p, axis);
                flat.push_back({q.s, q.t, 0.0});
            }
            expectSameAsModel(flat, ears, std::to_string(n) + " points");
        }
    }
}

// An ear-clipped star outline whose points then move by up to `jitter`, so
// that some triangles overlap or turn round.
std::pair<std::vector<Vector>, Triangles> jitteredStar(std::mt19937& random, size_t n, double jitter) {
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::vector<Vector> points;
    for (size_t i = 0; i < n; ++i) {
        // Each angle strays at most 0.4 of a step, so neighbours stay at least 0.2 of a step apart
        // and the outline keeps its order.
        const double angle = 6.283185307179586 * (double(i) + 0.4 * unit(random)) / double(n);
        const double radius = 1.0 + 0.5 * unit(random);
        points.push_back({radius * std::cos(angle), radius * std::sin(angle), 0.0});
    }
    Triangles ears(3 * (n - 2));
    // With all corners 0 the only edge is 0-0, which add files under second alone, so no edge is
    // ever tested.
    if (!sylvo::triangulatePolygon(points, ears, false)) ears.assign(3 * (n - 2), 0);
    for (Vector& p : points) p += Vector{jitter * unit(random), jitter * unit(random), 0.0};
    return {points, ears};
}

TEST(FlipPass, MatchesThePlainModelOnOddTriangulations) {
    std::mt19937 random(4711);
    for (int round = 0; round < 6000; ++round) {
        const size_t n = 4 + random() % 24;
        const std::string what = "round " + std::to_string(round);
        // Rounds rotate through triangles with distinct directed edges, triangles that may repeat
        // them, and stars jittered by 0, 0.3, 0.6 or 0.9.
        if (round % 3 == 2) {
            const auto [points, triangles] = jitteredStar(random, n, 0.3 * double(round % 4));
            expectSameAsModel(points, triangles, what);
            continue;
        }
        const std::vector<Vector> points = randomPoints(random, n);
        expectSameAsModel(points, randomTriangles(random, points, round % 3 == 0), what);
    }
    // Collapsed triangles and a directed edge held twice.
    const std::vector<Vector> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5, 0.2, 0}};
    expectSameAsModel(square, {0, 1, 2, 0, 1, 2, 0, 2, 3}, "doubled triangle");
    // Edge 0-1 gets triangle 2 as first and the collapsed triangle 0 as second. It is tested
    // first, finds no opposite corner in triangle 0 and ends the pass with the quad error.
    expectSameAsModel(square, {0, 1, 1, 0, 2, 3, 1, 2, 0}, "collapsed triangle");
    expectSameAsModel(square, {0, 1, 4, 1, 2, 4, 2, 3, 4}, "a fan short of a triangle");
}

}  // namespace
