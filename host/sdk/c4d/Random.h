#pragma once

#include <cstdint>

#include "c4d/Types.h"

namespace c4d {

// The host's linear congruential random numbers. A plain value: making one
// calls nothing. Each draw first advances the seed, seed = (seed * 69069 +
// 69069) mod 2^32 kept to its low 31 bits, then scales the new seed.
class Random {
public:
    Random() = default;

    void Init(ULong seed) { seed_ = seed; }
    // In [0, 1).
    Real Get01() {
        advance();
        return static_cast<Real>(seed_) / 2147483649.0;
    }
    // In [-1, 1).
    Real Get11() {
        advance();
        return 2.0 * static_cast<Real>(seed_) / 2147483649.0 - 1.0;
    }
    ULong GetSeed() const { return seed_; }

private:
    void advance() { seed_ = (seed_ * 69069u + 69069u) & 0x7fffffffu; }

    uint32_t seed_ = 0;
};

}  // namespace c4d
