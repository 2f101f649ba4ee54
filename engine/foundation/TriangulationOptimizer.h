#pragma once

#include <cstdint>
#include <span>

#include "foundation/Vector.h"

namespace sylvo {

// Improves a triangulation of `points` in place by flipping the diagonal of
// each convex quad of two triangles when that lowers the smaller of their
// squared circumdiameters. The triangles (n - 2 index triples) must run
// counter-clockwise in the plane projected along `axis`. False when the pass
// stopped early (no table, inconsistent triangles); the triangles are then as
// far as they were flipped. Its messages go to the standard error stream.
bool optimizeTriangulation(std::span<const Vector> points, std::span<uint32_t> triangles, int axis);

}  // namespace sylvo
