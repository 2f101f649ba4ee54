#pragma once

#include <cstdint>

#include "foundation/MersenneTwister.h"

namespace sylvo {

// The n-th value (counted from 1) of a MersenneTwister freshly seeded with
// a given seed. It keeps the generator where the last call left it, so
// asking for the same or a later draw of the same seed only draws the values
// in between: copies asked in index order cost one draw each.
class SeededDraws {
public:
    // n >= 1.
    double draw(uint32_t seed, int64_t n);

private:
    MersenneTwister generator_;
    uint32_t seed_ = 0;
    int64_t drawn_ = 0;  // 0: not seeded yet
    double last_ = 0.0;
};

}  // namespace sylvo
