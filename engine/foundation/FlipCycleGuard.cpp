#include "foundation/FlipCycleGuard.h"

#include <algorithm>

namespace sylvo {

bool FlipCycleGuard::repeats(std::span<const uint32_t> triangles, const EdgeTable& edges) {
    const std::span<const EdgeRecord> records = edges.records();
    if (remembered_ && std::ranges::equal(records, records_) && std::ranges::equal(triangles, triangles_)) {
        return true;
    }
    if (!remembered_ || ++steps_ == power_) {
        triangles_.assign(triangles.begin(), triangles.end());
        records_.assign(records.begin(), records.end());
        remembered_ = true;
        power_ *= 2;
        steps_ = 0;
    }
    return false;
}

}  // namespace sylvo
