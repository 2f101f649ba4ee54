#pragma once

#include <cstdint>

namespace sylvo {

// MT19937 with the original linear-congruential seeding (multiplier 69069).
// A generator that was never seeded seeds itself with 4357 on its first draw.
class MersenneTwister {
public:
    static constexpr int kStateSize = 624;
    static constexpr uint32_t kDefaultSeed = 4357;

    void sgenrand(uint32_t seed);
    // Next tempered word divided by 4294967295.0: a double in [0, 1].
    double genrand();
    // Next tempered 32-bit word.
    uint32_t nextWord();

    static double toUnit(uint32_t tempered) { return static_cast<double>(tempered) / 4294967295.0; }

private:
    void regenerate();

    uint32_t words_[kStateSize] = {};
    int index_ = kStateSize + 1;
};

}  // namespace sylvo
