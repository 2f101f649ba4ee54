#pragma once

#include "HostNode.h"
#include "c4d/Vector.h"

namespace host {

// The names and settings a host node starts with (a lattice also its
// points); false when memory runs out.
bool writeBuiltinDefaults(HostNode& node);
// Gives a lattice (FFD) nx x ny x nz points on the undeformed grid of the
// size, with its counts and size in its container; false, with nothing
// changed, for a count below 2, a grid beyond the element cap or when
// memory runs out.
bool resetLattice(HostNode& ffd, int32_t nx, int32_t ny, int32_t nz, const c4d::Vector& size);
// A caller-owned polygon object of a polygon primitive (PrimitiveMeshes.h),
// with the primitive's name, matrix and copies of its tags; null for other
// types, a mesh beyond the cap or when memory runs out.
HostNode* polygonForm(HostNode& primitive);
// Circles, arcs and n-sided polygons have a spline form.
bool hasSplineForm(int32_t type);
// A caller-owned spline of such a primitive, likewise.
HostNode* splineForm(HostNode& primitive);

}  // namespace host
