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

// Pairs of values for k = 0 ... n that depend on the count n alone, kept
// for the next patch of the same count: primitives of one plant mostly share
// their segment counts, so the sines and cosines are worked out once.
class CountTable {
public:
    using Entry = std::pair<double, double>;

    // The entries make(k) for n, made again only when n differs from the
    // last count asked for; they stay valid until then.
    template <class Make>
    const std::vector<Entry>& entries(int32_t n, Make&& make) {
        if (n != count_) {
            // A table far larger than the new one gives its memory back.
            if (entries_.capacity() > kKeptEntries && entries_.capacity() / 2 > static_cast<size_t>(n)) {
                entries_ = std::vector<Entry>();
            }
            entries_.clear();
            for (int32_t k = 0; k <= n; ++k) entries_.push_back(make(k));
            count_ = n;
        }
        return entries_;
    }

private:
    static constexpr size_t kKeptEntries = 4096;
    int32_t count_ = -1;
    std::vector<Entry> entries_;
};

// The sine of -λ and the cosine of λ of each column's longitude(i, nu),
// i = 0 ... nu, from this thread's table (valid until the next call with another nu).
const std::vector<CountTable::Entry>& longitudeTurns(int32_t nu);

// Writes the header of a bilinear patch over (nu + 1) x (nv + 1) control
// points (orders 2, integer knots 0, 0 ... n, n and range 0 ... n) and opens
// its point list. A net of more than kMaxElementCount points is refused with
// a warning and nothing is written.
bool beginBilinearPatch(GeometryStream& geometry, int32_t nu, int32_t nv);
void endBilinearPatch(GeometryStream& geometry);

// The control points of a patch that beginBilinearPatch has opened, point
// (i, j) being pointAt(i, j), row by row (j = 0 ... nv), u running fastest,
// a few dozen points at a time; then the patch's end.
template <class PointAt>
void writeBilinearNet(GeometryStream& geometry, int32_t nu, int32_t nv, PointAt pointAt) {
    constexpr size_t kBatch = 32;
    Vector batch[kBatch];
    size_t filled = 0;
    for (int32_t j = 0; j <= nv; ++j) {
        for (int32_t i = 0; i <= nu; ++i) {
            batch[filled++] = pointAt(i, j);
            if (filled == kBatch) {
                geometry.putPoints3(batch, filled);
                filled = 0;
            }
        }
    }
    if (filled > 0) geometry.putPoints3(batch, filled);
    endBilinearPatch(geometry);
}

// One bilinear patch whose control point (i, j) is pointAt(i, j).
template <class PointAt>
void writeBilinearPatch(GeometryStream* geometry, int32_t nu, int32_t nv, PointAt pointAt) {
    if (!geometry || !beginBilinearPatch(*geometry, nu, nv)) return;
    writeBilinearNet(*geometry, nu, nv, pointAt);
}

}  // namespace sylvo
