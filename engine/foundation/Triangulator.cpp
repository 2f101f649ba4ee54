#include "foundation/Triangulator.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>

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

// The ear test over any way of reaching the projected point at a position.
template <class At>
bool earTest(uint32_t u, uint32_t v, uint32_t w, uint32_t nv, At at) {
    const PlanePoint a = at(u), b = at(v), c = at(w);
    const double cross = (b.s - a.s) * (c.t - a.t) - (b.t - a.t) * (c.s - a.s);
    if (!(cross >= 1e-10)) return false;
    for (uint32_t p = 0; p < nv; ++p) {
        if (p == u || p == v || p == w) continue;
        const PlanePoint q = at(p);
        const double bc = (c.s - b.s) * (q.t - b.t) - (c.t - b.t) * (q.s - b.s);
        const double ca = (a.s - c.s) * (q.t - c.t) - (a.t - c.t) * (q.s - c.s);
        const double ab = (b.s - a.s) * (q.t - a.t) - (b.t - a.t) * (q.s - a.s);
        if (bc >= 0.0 && ca >= 0.0 && ab >= 0.0) return false;
    }
    return true;
}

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
    std::unique_ptr<uint32_t[]> remaining(new (std::nothrow) uint32_t[n]);
    // The outline projected once, in the order of the remaining list, which
    // shrinks alongside it.
    std::unique_ptr<PlanePoint[]> plane(new (std::nothrow) PlanePoint[n]);
    if (!remaining || !plane) {
        logError("Triangulation: Memory Allocation Error!");
        return false;
    }
    // Clip counter-clockwise in the projection plane; a clockwise (or
    // degenerate) outline is walked backwards and flipped back at the end.
    const bool reversed = !(signedArea(points, axis) > 0.0);
    for (uint32_t i = 0; i < n; ++i) {
        remaining[i] = reversed ? static_cast<uint32_t>(n - 1 - i) : i;
        plane[i] = projectAlong(points[remaining[i]], axis);
    }
    auto at = [&plane](uint32_t position) { return plane[position]; };
    uint32_t nv = static_cast<uint32_t>(n);
    uint32_t made = 0;
    size_t guard = 2 * size_t{nv};
    uint32_t v = nv - 1;
    while (nv >= 3) {
        if (guard == 0) {
            logError("Triangulation: Probable Bad Polygon! " + std::to_string(made));
            return false;
        }
        --guard;
        const uint32_t u = v < nv ? v : 0;
        v = u + 1 < nv ? u + 1 : 0;
        const uint32_t w = v + 1 < nv ? v + 1 : 0;
        if (!earTest(u, v, w, nv, at)) continue;
        out[3 * made] = remaining[u];
        out[3 * made + 1] = remaining[v];
        out[3 * made + 2] = remaining[w];
        ++made;
        std::copy(remaining.get() + v + 1, remaining.get() + nv, remaining.get() + v);
        std::copy(plane.get() + v + 1, plane.get() + nv, plane.get() + v);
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
