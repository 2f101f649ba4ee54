/*
 * Grows the sink once for the whole source, then writes points and polygons from the first indices
 * that growth returned. Nothing is written if the growth fails.
 */
#include "foundation/AppendMesh.h"

namespace sylvo {

bool appendMesh(PolygonSink* sink, const PolygonMesh* source, const Matrix4* matrix, int32_t group) {
    if (sink == nullptr || source == nullptr) return false;
    const uint32_t points = source->pointCount();
    const uint32_t polygons = source->polygonCount();
    uint32_t firstPoint = 0;
    uint32_t firstPolygon = 0;
    if (!sink->appendSize(points, polygons, &firstPoint, &firstPolygon)) return false;

    const Matrix4 move = matrix ? *matrix : Matrix4();
    // A refused write clears this flag but does not stop the loops, so a false result can leave a
    // partly filled range.
    bool written = true;
    for (uint32_t i = 0; i < points; ++i) {
        written &= sink->setPoint(firstPoint + i, move.transformPoint(source->getPoint(i)));
    }
    for (uint32_t j = 0; j < polygons; ++j) {
        CPolygon poly = source->getPolygon(j);
        poly.a += firstPoint;
        poly.b += firstPoint;
        poly.c += firstPoint;
        // Shifted for triangles too, keeping d equal to c: with firstPoint 8, 0 1 2 2 becomes 8 9
        // 10 10.
        poly.d += firstPoint;
        if (group >= 0) poly.group = group;
        written &= sink->setPolygon(firstPolygon + j, poly);
        written &= sink->setTexturePolygon(firstPolygon + j, source->getTexturePolygon(j));
    }
    return written;
}

}  // namespace sylvo
