// The host's random numbers: a plain value type whose draws follow the
// host's linear congruential step.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "c4d/Random.h"

namespace {

// The seeds after each of five draws, worked out with exact integer
// arithmetic in python3:
//   s = ((s * 69069 + 69069) % 2**32) & 0x7fffffff
// Seeds 2^31 - 1 and 2^32 - 1 both step to 0: only the low 31 bits stay.
struct SeedCase {
    uint32_t seed;
    std::vector<uint32_t> next;
};
const SeedCase kSeeds[] = {
    {0, {69069, 475628534, 1129920459, 772999772, 1730348409}},
    {1, {138138, 951187999, 1784212384, 416079085, 540213398}},
    {84564, {1545852689, 1907434346, 756075439, 1014696944, 974441725}},
    {2147483647, {0, 69069, 475628534, 1129920459, 772999772}},
    {4294967295, {0, 69069, 475628534, 1129920459, 772999772}},
};

TEST(Random, EachDrawAdvancesTheSeedByTheHostsStep) {
    for (const SeedCase& c : kSeeds) {
        c4d::Random r;
        r.Init(c.seed);
        for (size_t i = 0; i < c.next.size(); ++i) {
            // Alternate the two kinds of draw: both advance the same way.
            if (i % 2) r.Get11(); else r.Get01();
            EXPECT_EQ(r.GetSeed(), c.next[i]) << "seed " << c.seed << " draw " << i;
        }
    }
}

// python3: [s / 2147483649.0 for s in seeds], printed with repr.
TEST(Random, DrawsScaleTheNewSeed) {
    struct Case {
        uint32_t seed;
        double get01[3];
    };
    const Case cases[] = {
        {0, {3.216275943808129e-05, 0.22148179531959733, 0.5261602152482792}},
        {84564, {0.7198437528126669, 0.8882183325997468, 0.35207506206255634}},
        {2147483647, {0.0, 3.216275943808129e-05, 0.22148179531959733}},
    };
    for (const Case& c : cases) {
        c4d::Random a, b;
        a.Init(c.seed);
        b.Init(c.seed);
        for (double expected : c.get01) {
            EXPECT_EQ(a.Get01(), expected) << "seed " << c.seed;
            EXPECT_EQ(b.Get11(), 2.0 * expected - 1.0) << "seed " << c.seed;
        }
    }
}

TEST(Random, DrawsStayInTheirHalfOpenRanges) {
    c4d::Random r;
    r.Init(2147483647);
    EXPECT_EQ(r.Get11(), -1.0);  // the seed stepped to 0
    // The largest seed, 2^31 - 1, scales to just below 1 either way.
    constexpr double top = 2147483647.0 / 2147483649.0;
    EXPECT_LT(top, 1.0);
    EXPECT_LT(2.0 * top - 1.0, 1.0);
    r.Init(12345);
    for (int i = 0; i < 100000; ++i) {
        const double u = r.Get01();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        const double v = r.Get11();
        ASSERT_GE(v, -1.0);
        ASSERT_LT(v, 1.0);
    }
}

// Made and copied without a host: a default generator starts from seed 0.
TEST(Random, ANewGeneratorIsAPlainValue) {
    c4d::Random a, b;
    EXPECT_EQ(a.GetSeed(), 0u);
    EXPECT_EQ(a.Get01(), b.Get01());
    b = a;
    EXPECT_EQ(a.Get11(), b.Get11());
}

}  // namespace
