#include "foundation/FlipCycleGuard.h"

#include <algorithm>

namespace sylvo {

uint64_t FlipCycleGuard::triangleHash(size_t index, uint32_t p, uint32_t q, uint32_t r) {
    return mixFour(uint64_t(index) ^ 0xD1B54A32D192ED03ull, p, q, r);
}

bool FlipCycleGuard::repeats(std::span<const uint32_t> triangles, uint64_t triangleHash, EdgeTable& edges) {
    const uint64_t hash = edges.stateHash() ^ mixBits(triangleHash);
    if (remembered_ && hash == hash_ && std::ranges::equal(edges.records(), records_) &&
        std::ranges::equal(triangles, triangles_)) {
        return true;
    }
    if (!remembered_ || ++steps_ == power_) {
        const std::span<const EdgeRecord> records = edges.records();
        triangles_.assign(triangles.begin(), triangles.end());
        records_.assign(records.begin(), records.end());
        hash_ = hash;
        remembered_ = true;
        power_ *= 2;
        steps_ = 0;
    }
    return false;
}

}  // namespace sylvo
