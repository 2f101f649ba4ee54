#pragma once

#include <cstdint>

#include "foundation/Matrix4.h"
#include "foundation/PolygonMesh.h"
#include "foundation/PolygonSink.h"

namespace sylvo {

// Appends every point of source, moved by matrix (null: unmoved), and every
// polygon with its UVWs to sink. Point indices are shifted past the points
// already in the sink; a group >= 0 replaces each polygon's group, a negative
// one keeps it. Selections are not copied and finish is left to the sink's
// owner. False when an argument is null, the sink cannot grow or refuses a
// write.
bool appendMesh(PolygonSink* sink, const PolygonMesh* source, const Matrix4* matrix, int32_t group);

}  // namespace sylvo
