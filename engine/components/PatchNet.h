#pragma once

#include <cstdint>

#include "foundation/GeometryStream.h"
#include "foundation/Vector.h"

namespace sylvo {

class ParameterSource;

// The primitives' segment count read from the int parameter `id`: at least
// 1 (a count of 0 would divide by zero), at most kMaxElementCount.
int32_t segmentCount(ParameterSource* params, int64_t id, const char* what);

// Longitude of column i of nu around the primitives' axis: 2·((i/nu)·π).
double longitude(int32_t i, int32_t nu);

// Writes the header of a bilinear patch over (nu + 1) x (nv + 1) control
// points (orders 2, integer knots 0, 0 ... n, n and range 0 ... n) and opens
// its point list. A net of more than kMaxElementCount points is refused with
// a warning and nothing is written.
bool beginBilinearPatch(GeometryStream& geometry, int32_t nu, int32_t nv);
void endBilinearPatch(GeometryStream& geometry);

// One bilinear patch whose control point (i, j) is pointAt(i, j), written
// row by row (j = 0 ... nv), u running fastest.
template <class PointAt>
void writeBilinearPatch(GeometryStream* geometry, int32_t nu, int32_t nv, PointAt pointAt) {
    if (!geometry || !beginBilinearPatch(*geometry, nu, nv)) return;
    for (int32_t j = 0; j <= nv; ++j) {
        for (int32_t i = 0; i <= nu; ++i) geometry->putPoint3(pointAt(i, j));
    }
    endBilinearPatch(*geometry);
}

}  // namespace sylvo
