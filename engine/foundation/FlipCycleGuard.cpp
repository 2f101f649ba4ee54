/*
 * Takes the snapshots against which a flip pass is compared to detect a cycle.
 */
#include "foundation/FlipCycleGuard.h"

#include <algorithm>
#include <new>

namespace sylvo {

bool WatchedTriangles::remember() {
    // The buffer is allocated once and overwritten by later snapshots.
    if (!remembered_) remembered_.reset(new (std::nothrow) uint32_t[triangles_.size()]);
    watching_ = remembered_ != nullptr;
    if (!watching_) return false;
    std::copy(triangles_.begin(), triangles_.end(), remembered_.get());
    differences_ = 0;
    return true;
}

void FlipCycleGuard::remember(WatchedTriangles& triangles, EdgeTable& edges) {
    remembered_ = edges.remember() && triangles.remember();
    // Successive snapshots are 2, 4, 8 calls apart, so the gap outgrows a cycle's length.
    power_ *= 2;
    steps_ = 0;
}

}  // namespace sylvo
