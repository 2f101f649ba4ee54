#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/GeometryStream.h"
#include "foundation/Vector.h"

namespace sylvo {

class ParameterSource;

// The primitives' segment count read from the int parameter `id`: at least
// 1 (a count of 0 would divide by zero), at most kMaxElementCount.
int32_t segmentCount(ParameterSource* params, int64_t id, const char* what);

// Longitude of column i of nu around the primitives' axis: 2·((i/nu)·π).
double longitude(int32_t i, int32_t nu);

// The sine of -λ and the cosine of λ of each column's longitude(i, nu),
// i = 0 ... nu, worked out once for all the rows of a patch.
class LongitudeTable {
public:
    explicit LongitudeTable(int32_t nu);
    double negativeSine(int32_t i) const { return turns_[static_cast<size_t>(i)].first; }
    double cosine(int32_t i) const { return turns_[static_cast<size_t>(i)].second; }

private:
    std::vector<std::pair<double, double>> turns_;
};

// Writes the header of a bilinear patch over (nu + 1) x (nv + 1) control
// points (orders 2, integer knots 0, 0 ... n, n and range 0 ... n) and opens
// its point list. A net of more than kMaxElementCount points is refused with
// a warning and nothing is written.
bool beginBilinearPatch(GeometryStream& geometry, int32_t nu, int32_t nv);
void endBilinearPatch(GeometryStream& geometry);

// One bilinear patch whose control point (i, j) is pointAt(i, j), written
// row by row (j = 0 ... nv), u running fastest, a few dozen points at a time.
template <class PointAt>
void writeBilinearPatch(GeometryStream* geometry, int32_t nu, int32_t nv, PointAt pointAt) {
    if (!geometry || !beginBilinearPatch(*geometry, nu, nv)) return;
    constexpr size_t kBatch = 32;
    Vector batch[kBatch];
    size_t filled = 0;
    for (int32_t j = 0; j <= nv; ++j) {
        for (int32_t i = 0; i <= nu; ++i) {
            batch[filled++] = pointAt(i, j);
            if (filled == kBatch) {
                geometry->putPoints3(batch, filled);
                filled = 0;
            }
        }
    }
    if (filled > 0) geometry->putPoints3(batch, filled);
    endBilinearPatch(*geometry);
}

}  // namespace sylvo
