/*
 * Fills the caller's arrays with all vertices live, each at its own index; five vertices leave
 * places 5 to 7 as NaN padding.
 */
#include "foundation/LiveVertices.h"

namespace sylvo {

LiveVertices::LiveVertices(const PlanePoint* vertices, uint32_t n, Storage storage)
    : vertices_(vertices), at_(storage), count_(n) {
    for (uint32_t i = 0; i < n; ++i) {
        at_.s[i] = vertices[i].s;
        at_.t[i] = vertices[i].t;
        at_.slot[i] = at_.vertex[i] = i;
    }
    for (size_t i = n; i < paddedCount(n); ++i) at_.s[i] = at_.t[i] = kNone;
}

}  // namespace sylvo
