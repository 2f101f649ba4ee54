#include "foundation/TriangulationOptimizer.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "foundation/EdgeTable.h"
#include "foundation/FlipCycleGuard.h"
#include "foundation/Log.h"
#include "foundation/Triangulator.h"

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

uint64_t hashOf(std::span<const uint32_t> triangles, size_t t) {
    return FlipCycleGuard::triangleHash(t, triangles[3 * t], triangles[3 * t + 1], triangles[3 * t + 2]);
}

// The sum of the triangle hashes, kept up to date once it is first asked for.
class TriangleHash {
public:
    explicit TriangleHash(std::span<const uint32_t> triangles) : triangles_(triangles) {}
    uint64_t value() {
        if (!on_) {
            on_ = true;
            for (size_t t = 0; t < triangles_.size() / 3; ++t) sum_ += hashOf(triangles_, t);
        }
        return sum_;
    }
    void before(int32_t t) {
        if (on_) sum_ -= hashOf(triangles_, static_cast<size_t>(t));
    }
    void after(int32_t t) {
        if (on_) sum_ += hashOf(triangles_, static_cast<size_t>(t));
    }

private:
    std::span<const uint32_t> triangles_;
    uint64_t sum_ = 0;
    bool on_ = false;
};

void setTriangle(std::span<uint32_t> triangles, TriangleHash& hash, int32_t t, int32_t p, int32_t q, int32_t r) {
    const size_t at = 3 * static_cast<size_t>(t);
    hash.before(t);
    triangles[at] = static_cast<uint32_t>(p);
    triangles[at + 1] = static_cast<uint32_t>(q);
    triangles[at + 2] = static_cast<uint32_t>(r);
    hash.after(t);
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

}  // namespace

bool optimizeTriangulation(std::span<const Vector> points, std::span<uint32_t> triangles, int axis) {
    const size_t n = points.size();
    if (n < 3 || n > INT32_MAX / 2 || triangles.size() < 3 * (n - 2)) return false;
    const int32_t triangleCount = static_cast<int32_t>(n - 2);
    triangles = triangles.first(3 * (n - 2));
    for (uint32_t corner : triangles) {
        if (corner >= n) return false;
    }
    EdgeTable edges;
    if (!edges.allocate(2 * n - 2)) return false;
    for (int32_t t = 0; t < triangleCount; ++t) {
        const size_t at = 3 * static_cast<size_t>(t);
        const int32_t i0 = static_cast<int32_t>(triangles[at]);
        const int32_t i1 = static_cast<int32_t>(triangles[at + 1]);
        const int32_t i2 = static_cast<int32_t>(triangles[at + 2]);
        if (edges.addEdge(i0, i1, t) < 0 || edges.addEdge(i1, i2, t) < 0 || edges.addEdge(i2, i0, t) < 0) {
            return false;
        }
    }

    // Rounding can make cocircular outlines flip round in circles: the pass
    // stops when it meets a state again, and in any case after a number of
    // tests quadratic in the edge count. Most passes end within a few tests
    // per edge, so the watch for repeats starts only after one per edge (a
    // cycle, once entered, is found from any later start).
    const size_t edgeCount = edges.size();
    const size_t testLimit = 4 * edgeCount * edgeCount + 16;
    size_t tests = 0;
    FlipCycleGuard cycle;
    TriangleHash triangleHash(triangles);
    for (;;) {
        if (tests >= edgeCount && cycle.repeats(triangles, triangleHash.value(), edges)) {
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
        const int32_t c = oppositeCorner(triangles, t1, a, b);
        const int32_t d = oppositeCorner(triangles, t2, a, b);
        if (c < 0 || d < 0) {
            std::cerr << "ERROR: can't find quad" << std::endl;
            return false;
        }
        const Verdict verdict = testEdge(points, axis, a, b, c, d);
        if (verdict == Verdict::Broken) return false;
        if (verdict == Verdict::Keep) continue;

        edges.deleteEdge(a, b);
        setTriangle(triangles, triangleHash, t1, d, b, c);
        setTriangle(triangles, triangleHash, t2, d, c, a);
        if (edges.addEdge(d, b, t1) < 0 || edges.addEdge(b, c, t1) < 0 || edges.addEdge(c, d, t1) < 0 ||
            edges.addEdge(c, a, t2) < 0 || edges.addEdge(a, d, t2) < 0 || edges.addEdge(d, c, t2) < 0) {
            return false;
        }
        edges.markSuspect(c, d, false);
    }
    return true;
}

}  // namespace sylvo
