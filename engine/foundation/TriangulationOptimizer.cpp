#include "foundation/TriangulationOptimizer.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "foundation/EdgeTable.h"
#include "foundation/FlipCycleGuard.h"
#include "foundation/Log.h"
#include "foundation/Triangulator.h"
#include "foundation/TryReserve.h"

namespace sylvo {

namespace {

double cross2(const PlanePoint& u, const PlanePoint& v) { return u.s * v.t - u.t * v.s; }
PlanePoint minus(const PlanePoint& a, const PlanePoint& b) { return {a.s - b.s, a.t - b.t}; }
double squared(const PlanePoint& u) { return u.s * u.s + u.t * u.t; }

// The squared circumdiameter of (p, q, r), which must run clockwise; -1 for
// a triangle turning the other way or collapsed.
double quality(const PlanePoint& p, const PlanePoint& q, const PlanePoint& r) {
    const PlanePoint qr = minus(q, r), pq = minus(p, q), rp = minus(r, p);
    const double cross = cross2(qr, pq);
    if (!(cross > 0.0)) return -1.0;
    const double area = std::max(1e-10, cross);
    return squared(qr) * squared(pq) * squared(rp) / (area * area);
}

// The first corner of triangle t that is neither a nor b, or -1.
int32_t oppositeCorner(std::span<const uint32_t> triangles, int32_t t, int32_t a, int32_t b) {
    for (int k = 0; k < 3; ++k) {
        const int32_t corner = static_cast<int32_t>(triangles[3 * static_cast<size_t>(t) + k]);
        if (corner != a && corner != b) return corner;
    }
    return -1;
}

enum class Verdict { Keep, Flip, Broken };

Verdict testEdge(std::span<const Vector> points, int axis, int32_t a, int32_t b, int32_t c, int32_t d) {
    auto at = [&](int32_t i) { return projectAlong(points[static_cast<size_t>(i)], axis); };
    const PlanePoint pa = at(a), pb = at(b), pc = at(c), pd = at(d);
    const double old1 = quality(pa, pb, pd), old2 = quality(pa, pc, pb);
    const double new1 = quality(pd, pc, pb), new2 = quality(pd, pa, pc);
    if (!(old1 >= 0.0) || !(old2 >= 0.0)) {
        std::cerr << "ERROR: original triangles backwards!" << std::endl;
        return Verdict::Broken;
    }
    if (new1 < 0.0 || new2 < 0.0) return Verdict::Keep;
    return std::min(old1, old2) > std::min(new1, new2) ? Verdict::Flip : Verdict::Keep;
}

// The record of each triangle's edge from corner k to corner k + 1, kept
// while the triangulation is a clean one: every triangle with three distinct
// corners, every directed edge in one triangle, and every record naming the
// triangles that hold it. A flip then finds the quad's outer edges here
// instead of looking each of them up.
class TriangleSides {
public:
    // Enters every triangle's edges in the table, in the order of the
    // triangles and their corners; false when the table refuses one. The
    // sides are kept when the triangulation is clean.
    bool enter(std::span<const uint32_t> triangles, EdgeTable& edges) {
        const bool room = tryReserve(sides_, triangles.size());
        if (room) sides_.resize(triangles.size());
        if (!edges.enterTriangles(triangles, sides_)) return false;
        clean_ = room && isClean(triangles, edges);
        return true;
    }
    bool clean() const { return clean_; }
    void makeUnclean() { clean_ = false; }

    // The corner of triangle t at which its edge from -> to starts.
    static size_t cornerOf(std::span<const uint32_t> triangles, int32_t t, int32_t from, int32_t to) {
        const size_t at = 3 * static_cast<size_t>(t);
        for (size_t k = 0; k < 2; ++k) {
            if (static_cast<int32_t>(triangles[at + k]) == from && static_cast<int32_t>(triangles[at + k + 1]) == to) {
                return k;
            }
        }
        return 2;
    }
    int32_t& side(int32_t t, size_t corner) { return sides_[3 * static_cast<size_t>(t) + corner % 3]; }

    // Points the record that moved into `index` from the triangles on its
    // sides but t1 and t2, which the flip writes anew.
    void noteMove(std::span<const uint32_t> triangles, const EdgeRecord& moved, int32_t index, int32_t t1, int32_t t2) {
        if (moved.first != t1 && moved.first != t2 && moved.first >= 0) {
            side(moved.first, cornerOf(triangles, moved.first, moved.lower, moved.upper)) = index;
        }
        if (moved.second != t1 && moved.second != t2 && moved.second >= 0) {
            side(moved.second, cornerOf(triangles, moved.second, moved.upper, moved.lower)) = index;
        }
    }

private:
    bool isClean(std::span<const uint32_t> triangles, const EdgeTable& edges) const {
        for (size_t t = 0; t < triangles.size() / 3; ++t) {
            for (size_t k = 0; k < 3; ++k) {
                const uint32_t from = triangles[3 * t + k], to = triangles[3 * t + (k + 1) % 3];
                const EdgeRecord& r = edges[static_cast<size_t>(sides_[3 * t + k])];
                if (from == to || (from < to ? r.first : r.second) != static_cast<int32_t>(t)) return false;
            }
        }
        return true;
    }

    std::vector<int32_t> sides_;
    bool clean_ = false;
};

}  // namespace

bool optimizeTriangulation(std::span<const Vector> points, std::span<uint32_t> triangles, int axis) {
    const size_t n = points.size();
    if (n < 3 || n > INT32_MAX / 2 || triangles.size() < 3 * (n - 2)) return false;
    triangles = triangles.first(3 * (n - 2));
    for (uint32_t corner : triangles) {
        if (corner >= n) return false;
    }
    EdgeTable edges;
    if (!edges.allocate(2 * n - 2)) return false;
    TriangleSides sides;
    if (!sides.enter(triangles, edges)) return false;

    // Rounding can make cocircular outlines flip round in circles: the pass
    // stops when it meets a state again, and in any case after a number of
    // tests quadratic in the edge count. Most passes end within a few tests
    // per edge, so the watch for repeats starts only after one per edge (a
    // cycle, once entered, is found from any later start).
    const size_t edgeCount = edges.size();
    const size_t testLimit = 4 * edgeCount * edgeCount + 16;
    size_t tests = 0;
    FlipCycleGuard cycle;
    WatchedTriangles watched(triangles);
    for (;;) {
        if (tests >= edgeCount && cycle.repeats(watched, edges)) {
            logDebug("Triangulation: flip pass repeats itself; stopped after " + std::to_string(tests) + " tests");
            return false;
        }
        const int32_t index = edges.nextSuspect();
        if (index < 0) break;
        if (++tests > testLimit) {
            logDebug("Triangulation: flip pass stopped after " + std::to_string(testLimit) + " tests");
            return false;
        }
        const EdgeRecord record = edges[static_cast<size_t>(index)];
        const int32_t a = record.lower, b = record.upper, t1 = record.first, t2 = record.second;
        // In a clean triangulation t1 runs a -> b at corner k1 and t2 back at k2.
        const size_t k1 = sides.clean() ? TriangleSides::cornerOf(triangles, t1, a, b) : 0;
        const size_t k2 = sides.clean() ? TriangleSides::cornerOf(triangles, t2, b, a) : 0;
        const int32_t c = sides.clean() ? static_cast<int32_t>(triangles[3 * static_cast<size_t>(t1) + (k1 + 2) % 3])
                                : oppositeCorner(triangles, t1, a, b);
        const int32_t d = sides.clean() ? static_cast<int32_t>(triangles[3 * static_cast<size_t>(t2) + (k2 + 2) % 3])
                                : oppositeCorner(triangles, t2, a, b);
        if (c < 0 || d < 0) {
            std::cerr << "ERROR: can't find quad" << std::endl;
            return false;
        }
        const Verdict verdict = testEdge(points, axis, a, b, c, d);
        if (verdict == Verdict::Broken) return false;
        if (verdict == Verdict::Keep) continue;

        QuadSides quad;
        const int32_t last = static_cast<int32_t>(edges.size() - 1);
        const EdgeRecord moved = edges[static_cast<size_t>(last)];
        if (sides.clean()) {
            quad = {sides.side(t1, k1 + 1), sides.side(t1, k1 + 2), sides.side(t2, k2 + 1), sides.side(t2, k2 + 2)};
        }
        if (sides.clean() && edges.flipDiagonal(index, c, d, t1, t2, quad)) {
            if (index != last) sides.noteMove(triangles, moved, index, t1, t2);
            watched.set(t1, d, b, c);
            watched.set(t2, d, c, a);
            sides.side(t1, 0) = quad.db;
            sides.side(t1, 1) = quad.bc;
            sides.side(t1, 2) = last;
            sides.side(t2, 0) = last;
            sides.side(t2, 1) = quad.ca;
            sides.side(t2, 2) = quad.ad;
            continue;
        }
        // An existing (c, d) makes the triangulation unclean from here on.
        sides.makeUnclean();
        edges.deleteEdge(a, b);
        watched.set(t1, d, b, c);
        watched.set(t2, d, c, a);
        if (edges.addEdge(d, b, t1) < 0 || edges.addEdge(b, c, t1) < 0 || edges.addEdge(c, d, t1) < 0 ||
            edges.addEdge(c, a, t2) < 0 || edges.addEdge(a, d, t2) < 0 || edges.addEdge(d, c, t2) < 0) {
            return false;
        }
        edges.markSuspect(c, d, false);
    }
    return true;
}

}  // namespace sylvo
