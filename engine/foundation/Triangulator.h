#pragma once

#include <cstdint>
#include <span>

#include "foundation/Vector.h"

namespace sylvo {

// Splits a planar, simple outline (either winding) into n - 2 triangles by
// ear clipping in the coordinate plane that best fits it, optionally followed
// by the edge-flip pass. `out` must hold 3·(n - 2) indices; the triangles keep
// the outline's winding. False when n < 3, `out` is too short, or no ear is
// left (a self-intersecting or degenerate outline).
bool triangulatePolygon(std::span<const Vector> points, std::span<uint32_t> out, bool optimize);

// The axis the outline is projected along: 0 (the plane y, z), 1 (x, z) or
// 2 (x, y), whichever extent is strictly smallest; ties go to 0.
int dominantAxis(std::span<const Vector> points);

// Whether positions u, v, w of the first nv entries of `remaining` form a
// counter-clockwise ear that holds no other remaining vertex (vertices on
// its edges count as inside).
bool isEar(uint32_t u, uint32_t v, uint32_t w, uint32_t nv, std::span<const uint32_t> remaining,
           std::span<const Vector> points, int axis);

// The (s, t) coordinates of a point projected along `axis`.
struct PlanePoint {
    double s = 0.0;
    double t = 0.0;
};

inline PlanePoint projectAlong(const Vector& p, int axis) {
    if (axis == 0) return {p.y, p.z};
    if (axis == 1) return {p.x, p.z};
    return {p.x, p.y};
}

}  // namespace sylvo
