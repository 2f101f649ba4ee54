/*
 * Compares the generator word by word with the standard library's mt19937, which gets the same
 * 624-word state by way of its stream input. oracleSeeded builds that reference; the other tests
 * check the scaling to doubles, the state an unseeded generator starts from, and the seed words
 * themselves.
 */
#include "foundation/MersenneTwister.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

using sylvo::MersenneTwister;

namespace {

// An independent oracle: the standard library's MT19937 with its state
// loaded, through operator>>, from the 69069 seeding rule (libstdc++ reads
// the 624 words followed by the position; 624 forces a regeneration first).
std::mt19937 oracleSeeded(uint32_t seed) {
    std::ostringstream state;
    uint32_t w = seed;
    for (int i = 0; i < 624; ++i) {
        // Written before the multiplication, so the first word is the seed itself; the unsigned
        // product wraps modulo 2^32.
        state << w << ' ';
        w = 69069u * w;
    }
    state << 624;
    std::mt19937 gen;
    std::istringstream in(state.str());
    in >> gen;
    return gen;
}

}  // namespace

TEST(MersenneTwister, MatchesStandardGeneratorWithSameState) {
    for (uint32_t seed : {4357u, 1u, 0xdeadbeefu}) {
        std::mt19937 oracle = oracleSeeded(seed);
        MersenneTwister mt;
        mt.sgenrand(seed);
        // Past two regenerations of the state.
        for (int i = 0; i < 1500; ++i) {
            const uint32_t expected = oracle();
            ASSERT_EQ(mt.nextWord(), expected) << "seed " << seed << " draw " << i;
        }
    }
}

TEST(MersenneTwister, DoublesAreTemperedWordsOverMaxWord) {
    std::mt19937 oracle = oracleSeeded(4357);
    MersenneTwister mt;
    for (int i = 0; i < 10; ++i) {
        const double d = mt.genrand();
        // Dividing by 2^32 - 1 rather than 2^32 makes both ends of the range reachable, so 1.0 is
        // a possible draw.
        EXPECT_EQ(d, static_cast<double>(oracle()) / 4294967295.0);
        EXPECT_GE(d, 0.0);
        EXPECT_LE(d, 1.0);
    }
    EXPECT_EQ(MersenneTwister::toUnit(0xffffffffu), 1.0);
    EXPECT_EQ(MersenneTwister::toUnit(0u), 0.0);
}

TEST(MersenneTwister, UnseededEqualsSeededWithDefault) {
    MersenneTwister unseeded, seeded;
    seeded.sgenrand(4357);
    // 700 draws run past the 624 words of the first state into the next one.
    for (int i = 0; i < 700; ++i) ASSERT_EQ(unseeded.genrand(), seeded.genrand());
}

TEST(MersenneTwister, SeedingWordsFollowMultiplier) {
    // 4357 * 69069 = 300933633; 300933633 * 69069 mod 2^32 = 1838352333.
    std::ostringstream state;
    state << oracleSeeded(4357);
    std::istringstream in(state.str());
    uint32_t w0, w1, w2;
    in >> w0 >> w1 >> w2;
    EXPECT_EQ(w0, 4357u);
    EXPECT_EQ(w1, 300933633u);
    EXPECT_EQ(w2, 1838352333u);
}
