#include "foundation/PolygonMesh.h"

namespace sylvo {

namespace {

// The comparisons are written so that a NaN coordinate lands in the minimum
// and never in the maximum.
void widen(double c, double& lo, double& hi) {
    if (!(c >= lo)) lo = c;
    if (c > hi) hi = c;
}

}  // namespace

bool PolygonMesh::getBoundingBox(Vector* min, Vector* max) const {
    const uint32_t count = pointCount();
    if (count == 0 || min == nullptr || max == nullptr) return false;
    Vector lo(1e38, 1e38, 1e38);
    Vector hi(-1e38, -1e38, -1e38);
    for (uint32_t i = 0; i < count; ++i) {
        const Vector p = getPoint(i);
        widen(p.x, lo.x, hi.x);
        widen(p.y, lo.y, hi.y);
        widen(p.z, lo.z, hi.z);
    }
    *min = lo;
    *max = hi;
    return true;
}

}  // namespace sylvo
