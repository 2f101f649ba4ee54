/*
 * Generates pseudo-random words from a 624-word state. Seeding marks the state as used up, so the
 * next draw regenerates all of it, and nextWord then hands the words out one by one, tempered.
 */
#include "foundation/MersenneTwister.h"

namespace sylvo {

namespace {
constexpr int kShift = 397;
constexpr uint32_t kMatrixA = 0x9908b0dfu;
constexpr uint32_t kUpperMask = 0x80000000u;
constexpr uint32_t kLowerMask = 0x7fffffffu;
}  // namespace

void MersenneTwister::sgenrand(uint32_t seed) {
    words_[0] = seed;
    for (int i = 1; i < kStateSize; ++i) words_[i] = 69069u * words_[i - 1];
    index_ = kStateSize;
}

void MersenneTwister::regenerate() {
    // Works in place: from k = 227 on, the shifted index wraps to words already replaced in this
    // pass.
    for (int k = 0; k < kStateSize; ++k) {
        const uint32_t y = (words_[k] & kUpperMask) | (words_[(k + 1) % kStateSize] & kLowerMask);
        words_[k] = words_[(k + kShift) % kStateSize] ^ (y >> 1) ^ ((y & 1u) ? kMatrixA : 0u);
    }
    index_ = 0;
}

uint32_t MersenneTwister::nextWord() {
    if (index_ == kStateSize + 1) sgenrand(kDefaultSeed);
    if (index_ >= kStateSize) regenerate();
    uint32_t y = words_[index_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
}

double MersenneTwister::genrand() { return toUnit(nextWord()); }

}  // namespace sylvo
