/*
 * Streams a mesh as three bracketed lists after one block start: polygon indices, points, then UV
 * corners. Only the polygon count is written as a number; it covers the first and third lists.
 */
#include "scene/WriteMesh.h"

#include "foundation/GeometryStream.h"
#include "foundation/PolygonMesh.h"

namespace sylvo {

namespace {

// Indices and counts of an in-memory mesh stay far below 2^31.
int32_t asOperand(uint32_t value) { return static_cast<int32_t>(value); }

void putCorner(GeometryStream* out, const Vector& uv) {
    out->putReal(uv.x);
    out->putReal(uv.y);
}

}  // namespace

void writeMesh(GeometryStream* out, const PolygonMesh* mesh) {
    if (!out || !mesh) return;
    const uint32_t polygons = mesh->polygonCount();
    out->begin(PolygonMeshBlock);
    out->putInt(asOperand(polygons));
    out->putMarker('[');
    for (uint32_t i = 0; i < polygons; ++i) {
        // Each polygon yields four indices, so 3 polygons put 12 integers between the markers.
        const CPolygon p = mesh->getPolygon(i);
        out->putInt(asOperand(p.a));
        out->putInt(asOperand(p.b));
        out->putInt(asOperand(p.c));
        out->putInt(asOperand(p.d));
    }
    out->putMarker(']');

    out->putMarker('[');
    out->setSubtype(PointList);
    const uint32_t points = mesh->pointCount();
    for (uint32_t i = 0; i < points; ++i) out->putPoint3(mesh->getPoint(i));
    out->putMarker(']');

    out->putMarker('[');
    out->setSubtype(TextureList);
    // Runs in the order of the index list, so the n-th group of 8 reals belongs to the n-th
    // polygon.
    for (uint32_t i = 0; i < polygons; ++i) {
        const TexturePolygon uv = mesh->getTexturePolygon(i);
        putCorner(out, uv.a);
        putCorner(out, uv.b);
        putCorner(out, uv.c);
        putCorner(out, uv.d);
    }
    out->putMarker(']');
}

}  // namespace sylvo
