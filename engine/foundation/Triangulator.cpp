#include "foundation/Triangulator.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "foundation/EarGrid.h"
#include "foundation/Log.h"
#include "foundation/TriangulationOptimizer.h"
#include "foundation/TryReserve.h"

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
        for (int k = 0; k < 3; ++k) {
            if (lo[k] > c[k]) lo[k] = c[k];
            if (!(hi[k] >= c[k])) hi[k] = c[k];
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
constexpr size_t kGridFrom = 64;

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
    // The remaining vertices in order, as a list linked forwards through
    // `next` over their first positions: position k of the clipping is the
    // k-th live node from `head`.
    std::unique_ptr<uint32_t[]> order(new (std::nothrow) uint32_t[n]);
    std::unique_ptr<uint32_t[]> next(new (std::nothrow) uint32_t[n]);
    // The live nodes in no particular order, for the scans (`slot` says
    // where each node sits), so that a scan reads an array front to back.
    std::unique_ptr<uint32_t[]> live(new (std::nothrow) uint32_t[n]);
    std::unique_ptr<uint32_t[]> slot(new (std::nothrow) uint32_t[n]);
    // The outline projected once, by first position.
    std::unique_ptr<PlanePoint[]> plane(new (std::nothrow) PlanePoint[n]);
    if (!order || !next || !live || !slot || !plane) {
        logError("Triangulation: Memory Allocation Error!");
        return false;
    }
    // Clip counter-clockwise in the projection plane; a clockwise (or
    // degenerate) outline is walked backwards and flipped back at the end.
    const bool reversed = !(signedArea(points, axis) > 0.0);
    constexpr uint32_t kEnd = UINT32_MAX;
    for (uint32_t i = 0; i < n; ++i) {
        order[i] = reversed ? static_cast<uint32_t>(n - 1 - i) : i;
        plane[i] = projectAlong(points[order[i]], axis);
        next[i] = i + 1 < n ? i + 1 : kEnd;
        live[i] = slot[i] = i;
    }
    uint32_t liveCount = static_cast<uint32_t>(n);
    uint32_t head = 0;
    EarGrid grid;
    const bool gridded = n >= kGridFrom && grid.build({plane.get(), n});
    // The ear test: with the grid, the nodes near the triangle; else every
    // live node, as the positions run.
    auto isEar = [&](uint32_t u, uint32_t v, uint32_t w) {
        const PlanePoint a = plane[u], b = plane[v], c = plane[w];
        const double cross = earCross(a, b, c);
        if (!(cross >= 1e-10)) return false;
        if (gridded) {
            bool searched = false;
            const bool covered = grid.anyCovered(u, v, w, cross, searched);
            if (searched) return !covered;
        }
        for (uint32_t k = 0; k < liveCount; ++k) {
            const uint32_t q = live[k];
            if (q != u && q != v && q != w && triangleCovers(a, b, c, plane[q])) return false;
        }
        return true;
    };

    uint32_t nv = static_cast<uint32_t>(n);
    uint32_t made = 0;
    size_t guard = 2 * size_t{nv};
    // The node at the position v of the walk, kEnd when v is past the last one.
    uint32_t at = static_cast<uint32_t>(n - 1);
    while (nv >= 3) {
        if (guard == 0) {
            logError("Triangulation: Probable Bad Polygon! " + std::to_string(made));
            return false;
        }
        --guard;
        // u = v, or the first position when v is past the end; v and w follow it, wrapping.
        const uint32_t u = at == kEnd ? head : at;
        const bool vWraps = next[u] == kEnd;
        const uint32_t v = vWraps ? head : next[u];
        const uint32_t beforeV = vWraps ? kEnd : u;
        const uint32_t w = next[v] == kEnd ? head : next[v];
        at = v;
        if (!isEar(u, v, w)) continue;
        if (gridded) grid.remove(v);
        const uint32_t moved = live[--liveCount];
        live[slot[v]] = moved;
        slot[moved] = slot[v];
        out[3 * made] = order[u];
        out[3 * made + 1] = order[v];
        out[3 * made + 2] = order[w];
        ++made;
        // Position v now holds the node after the removed one.
        if (beforeV == kEnd) {
            head = next[v];
        } else {
            next[beforeV] = next[v];
        }
        at = next[v];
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
