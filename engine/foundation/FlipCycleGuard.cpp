#include "foundation/FlipCycleGuard.h"

#include <algorithm>
#include <new>

namespace sylvo {

void WatchedTriangles::set(int32_t t, int32_t p, int32_t q, int32_t r) {
    const size_t at = 3 * static_cast<size_t>(t);
    const bool before = watching_ && sameAsRemembered(at);
    triangles_[at] = static_cast<uint32_t>(p);
    triangles_[at + 1] = static_cast<uint32_t>(q);
    triangles_[at + 2] = static_cast<uint32_t>(r);
    if (!watching_) return;
    const bool after = sameAsRemembered(at);
    if (before && !after) ++differences_;
    if (!before && after) --differences_;
}

bool WatchedTriangles::remember() {
    if (!remembered_) remembered_.reset(new (std::nothrow) uint32_t[triangles_.size()]);
    watching_ = remembered_ != nullptr;
    if (!watching_) return false;
    std::copy(triangles_.begin(), triangles_.end(), remembered_.get());
    differences_ = 0;
    return true;
}

bool FlipCycleGuard::repeats(WatchedTriangles& triangles, EdgeTable& edges) {
    if (remembered_ && edges.asRemembered() && triangles.asRemembered()) return true;
    if (!remembered_ || ++steps_ == power_) {
        remembered_ = edges.remember() && triangles.remember();
        power_ *= 2;
        steps_ = 0;
    }
    return false;
}

}  // namespace sylvo
