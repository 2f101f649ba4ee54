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
// found within a few of its lengths after the pass enters it.
class FlipCycleGuard {
public:
    // Called before each test with the pass's current state; true once the
    // state equals the one remembered.
    bool repeats(std::span<const uint32_t> triangles, const EdgeTable& edges);

private:
    std::vector<uint32_t> triangles_;
    std::vector<EdgeRecord> records_;
    bool remembered_ = false;
    size_t power_ = 1;
    size_t steps_ = 0;
};

}  // namespace sylvo
