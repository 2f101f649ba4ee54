#include "foundation/Triangulator.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>

#include "foundation/EarCover.h"
#include "foundation/EarGrid.h"
#include "foundation/LiveVertices.h"
#include "foundation/Log.h"
#include "foundation/TriangulationOptimizer.h"

namespace sylvo {

namespace {

double signedArea(std::span<const Vector> points, int axis) {
    double area = 0.0;
    PlanePoint prev = projectAlong(points.back(), axis);
    for (const Vector& p : points) {
        const PlanePoint cur = projectAlong(p, axis);
        area += prev.s * cur.t - prev.t * cur.s;
        prev = cur;
    }
    return 0.5 * area;
}

}  // namespace

int dominantAxis(std::span<const Vector> points) {
    double lo[3] = {1e38, 1e38, 1e38};
    double hi[3] = {-1e38, -1e38, -1e38};
    for (const Vector& p : points) {
        const double c[3] = {p.x, p.y, p.z};
        // A NaN coordinate becomes the high end, which the next coordinate
        // replaces. Where the high end equals the coordinate, the two can
        // differ only in the sign of zero, which no extent's comparison sees.
        for (int k = 0; k < 3; ++k) {
            if (lo[k] > c[k]) lo[k] = c[k];
            hi[k] = hi[k] > c[k] ? hi[k] : c[k];
        }
    }
    const double ex = hi[0] - lo[0], ey = hi[1] - lo[1], ez = hi[2] - lo[2];
    if (ey < ex && ey < ez) return 1;
    if (ez < ex && ez < ey) return 2;
    return 0;
}

namespace {

double earCross(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c) {
    return (b.s - a.s) * (c.t - a.t) - (b.t - a.t) * (c.s - a.s);
}

// The covering test of every position but the ear's own.
template <class At>
bool anyPositionCovered(uint32_t u, uint32_t v, uint32_t w, uint32_t nv, At at) {
    const PlanePoint a = at(u), b = at(v), c = at(w);
    for (uint32_t p = 0; p < nv; ++p) {
        if (p == u || p == v || p == w) continue;
        if (triangleCovers(a, b, c, at(p))) return true;
    }
    return false;
}

// The ear test over any way of reaching the projected point at a position.
template <class At>
bool earTest(uint32_t u, uint32_t v, uint32_t w, uint32_t nv, At at) {
    if (!(earCross(at(u), at(v), at(w)) >= 1e-10)) return false;
    return !anyPositionCovered(u, v, w, nv, at);
}

// From this many points on, the ear tests look up their neighbourhood in a
// grid instead of scanning every remaining point.
constexpr size_t kGridFrom = 144;

// The working arrays of one clipping, on the stack for small outlines.
class ClipArrays {
public:
    ClipArrays() {}  // leaves the local arrays unset

    bool allocate(size_t n) {
        const size_t padded = LiveVertices::paddedCount(n);
        if (n <= kLocal) {
            bind(localPlane_, localCoordinates_, localIndices_, n);
            return true;
        }
        heapPlane_.reset(new (std::nothrow) PlanePoint[n]);
        heapCoordinates_.reset(new (std::nothrow) double[2 * padded]);
        heapIndices_.reset(new (std::nothrow) uint32_t[4 * n]);
        if (!heapPlane_ || !heapCoordinates_ || !heapIndices_) return false;
        bind(heapPlane_.get(), heapCoordinates_.get(), heapIndices_.get(), n);
        return true;
    }

    PlanePoint* plane = nullptr;  // the outline projected, by first position
    uint32_t* order = nullptr;    // the outline's index at each first position
    uint32_t* next = nullptr;     // the ring of remaining positions
    LiveVertices::Storage live{};

private:
    static constexpr size_t kLocal = 128;

    void bind(PlanePoint* planeAt, double* coordinates, uint32_t* indices, size_t n) {
        const size_t padded = LiveVertices::paddedCount(n);
        plane = planeAt;
        order = indices;
        next = indices + n;
        live = {coordinates, coordinates + padded, indices + 2 * n, indices + 3 * n};
    }

    union {
        PlanePoint localPlane_[kLocal];
    };
    double localCoordinates_[2 * kLocal];
    uint32_t localIndices_[4 * kLocal];
    std::unique_ptr<PlanePoint[]> heapPlane_;
    std::unique_ptr<double[]> heapCoordinates_;
    std::unique_ptr<uint32_t[]> heapIndices_;
};

}  // namespace

bool isEar(uint32_t u, uint32_t v, uint32_t w, uint32_t nv, std::span<const uint32_t> remaining,
           std::span<const Vector> points, int axis) {
    if (nv > remaining.size() || u >= nv || v >= nv || w >= nv) return false;
    return earTest(u, v, w, nv, [&](uint32_t position) -> PlanePoint {
        const uint32_t index = remaining[position];
        return index < points.size() ? projectAlong(points[index], axis) : PlanePoint{};
    });
}

bool triangulatePolygon(std::span<const Vector> points, std::span<uint32_t> out, bool optimize) {
    const size_t n = points.size();
    if (n < 3 || n > UINT32_MAX / 3 || out.size() < 3 * (n - 2)) return false;
    const int axis = dominantAxis(points);
    ClipArrays arrays;
    if (!arrays.allocate(n)) {
        logError("Triangulation: Memory Allocation Error!");
        return false;
    }
    PlanePoint* const plane = arrays.plane;
    uint32_t* const order = arrays.order;
    uint32_t* const next = arrays.next;
    // Clip counter-clockwise in the projection plane; a clockwise (or
    // degenerate) outline is walked backwards and flipped back at the end.
    const bool reversed = !(signedArea(points, axis) > 0.0);
    for (uint32_t i = 0; i < n; ++i) {
        order[i] = reversed ? static_cast<uint32_t>(n - 1 - i) : i;
        plane[i] = projectAlong(points[order[i]], axis);
        next[i] = i + 1 < n ? i + 1 : 0;
    }
    LiveVertices live(plane, static_cast<uint32_t>(n), arrays.live);
    // Held apart, so that a small outline does not set up its members.
    std::unique_ptr<EarGrid> grid;
    if (n >= kGridFrom) grid.reset(new (std::nothrow) EarGrid);
    const bool gridded = grid && grid->build({plane, n});
    // The ear test: with the grid, the nodes near the triangle; else every
    // live node.
    auto isEar = [&](uint32_t u, uint32_t v, uint32_t w) {
        const PlanePoint a = plane[u], b = plane[v], c = plane[w];
        const EarTriangle triangle(a, b, c);
        // The same product as the covering test's of edge (a, b) at c.
        const double cross = triangle.edge(1).cross(c.s, c.t);
        if (!(cross >= 1e-10)) return false;
        if (gridded) {
            bool searched = false;
            const bool covered = grid->anyCovered(triangle, u, v, w, cross, searched);
            if (searched) return !covered;
        }
        return !live.anyCovered(triangle, u, v, w);
    };

    uint32_t nv = static_cast<uint32_t>(n);
    uint32_t made = 0;
    size_t guard = 2 * size_t{nv};
    // The walk goes round the ring: each step asks whether the node after
    // `at` is an ear between its neighbours, and moves on to that node, or,
    // when it was cut, to the node after it.
    uint32_t at = static_cast<uint32_t>(n - 1);
    while (nv >= 3) {
        if (guard == 0) {
            logError("Triangulation: Probable Bad Polygon! " + std::to_string(made));
            return false;
        }
        --guard;
        const uint32_t u = at, v = next[u], w = next[v];
        at = v;
        if (!isEar(u, v, w)) continue;
        if (gridded) grid->remove(v);
        live.remove(v);
        out[3 * made] = order[u];
        out[3 * made + 1] = order[v];
        out[3 * made + 2] = order[w];
        ++made;
        next[u] = w;
        at = w;
        --nv;
        guard = 2 * size_t{nv};
    }

    const std::span<uint32_t> triangles = out.first(3 * (n - 2));
    if (optimize) optimizeTriangulation(points, triangles, axis);
    if (reversed) {
        for (size_t t = 0; t < triangles.size(); t += 3) std::swap(triangles[t], triangles[t + 2]);
    }
    return true;
}

}  // namespace sylvo
