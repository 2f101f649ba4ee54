#pragma once

#include <cstdint>
#include <vector>

#include "c4d/PolygonObject.h"

namespace host {

class HostNode;

// The polygons of a polygon primitive, in its own coordinates.
struct PrimitiveMesh {
    std::vector<c4d::Vector> points;
    std::vector<c4d::CPolygon> polygons;
};

// The most elements (points, or segments along one direction) a primitive
// makes: the engine's element cap. A count beyond it is cut to it, and a
// mesh that would hold more points is not made; both are recorded in the
// recorder's caps.
inline constexpr int32_t kPrimitiveElementCap = 1000000;

// A count of the primitive's container: at least `least`, at most the cap;
// a cut is recorded as "<type> <name> <id> <asked>".
int32_t primitiveCount(HostNode& primitive, int32_t id, int32_t preset, int32_t least);

// Whether the type is a polygon primitive: cube, sphere, cone, cylinder,
// disc or single polygon.
bool isPolygonPrimitive(int32_t type);
// The primitive's mesh from its parameters; false when the primitive is
// none of those or its mesh would exceed the cap.
bool primitiveMesh(HostNode& primitive, PrimitiveMesh& out);

}  // namespace host
