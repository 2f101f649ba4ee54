#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/EdgeTable.h"

namespace sylvo {

// Tells when an edge-flip pass has come back to a state it was in before
// (triangles, edge records and their flags all equal), from which it would
// repeat itself forever. Brent's method: the state is remembered at
// power-of-two steps and each later state is compared with it, so a cycle is
// found within a few of its lengths after the pass enters it. States are
// compared by their hashes first and in full only when those agree.
class FlipCycleGuard {
public:
    // Called before each test with the pass's current state; true once the
    // state equals the one remembered.
    bool repeats(std::span<const uint32_t> triangles, uint64_t triangleHash, EdgeTable& edges);

    // The hash of one triangle at its place, summed over the triangles.
    static uint64_t triangleHash(size_t index, uint32_t p, uint32_t q, uint32_t r);

private:
    std::vector<uint32_t> triangles_;
    std::vector<EdgeRecord> records_;
    uint64_t hash_ = 0;
    bool remembered_ = false;
    size_t power_ = 1;
    size_t steps_ = 0;
};

}  // namespace sylvo
