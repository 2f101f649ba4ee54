/*
 * Checks the noise table's entries against a freshly seeded generator and its interpolation
 * against weighted sums worked out by hand from those entries. The helper v reads an entry with
 * the index wrapped at 256. The last test goes through an Expression to show that its noise
 * function gives the same values.
 */
#include "foundation/NoiseTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/Expression.h"
#include "foundation/ExpressionGlobals.h"
#include "foundation/MersenneTwister.h"

using sylvo::noiseTable;

namespace {

double v(int k) { return noiseTable.values[static_cast<size_t>(k) % 256]; }

TEST(NoiseTable, FilledFromASecondGeneratorSeeded4357) {
    sylvo::MersenneTwister reference;
    reference.sgenrand(4357);
    for (int k = 0; k < 256; ++k) {
        const double draw = reference.genrand();
        // Maps a draw from [0, 1] onto [-1, 1] in reverse: 0 gives 1, 0.5 gives 0 and 1 gives -1.
        EXPECT_EQ(noiseTable.values[k], 1.0 - 2.0 * draw) << k;
        EXPECT_GE(noiseTable.values[k], -1.0);
        EXPECT_LE(noiseTable.values[k], 1.0);
    }
}

TEST(NoiseTable, IntegerPointsWeighTheirNeighboursByHalf) {
    for (int k = 1; k <= 254; ++k) {
        // The neighbours at distance 1 weigh (cos(pi/2) + 1) / 2 = 0.5 and the point itself 1, so
        // the weights add up to 2, the divisor.
        const double expected = (0.5 * v(k - 1) + v(k) + 0.5 * v(k + 1)) / 2.0;
        EXPECT_DOUBLE_EQ(noiseTable.evaluate(k), expected) << k;
    }
    // Lattice point 256 reads entry 0 again.
    EXPECT_DOUBLE_EQ(noiseTable.evaluate(255), (0.5 * v(254) + v(255) + 0.5 * v(0)) / 2.0);
    // Moving by 256 lands on the same entries, so 356 reads as 100 does.
    for (int k : {1, 2, 100, 254}) EXPECT_DOUBLE_EQ(noiseTable.evaluate(k + 256), noiseTable.evaluate(k)) << k;
}

TEST(NoiseTable, HalfIntegerPoints) {
    // Lattice distances 1.5, 0.5, 0.5, 1.5: weights (cos(3pi/4) + 1) / 2 and
    // (cos(pi/4) + 1) / 2, that is (1 -+ sqrt(2)/2) / 2, adding up to 2.
    const double outer = (1.0 - std::sqrt(2.0) / 2.0) / 2.0;
    const double inner = (1.0 + std::sqrt(2.0) / 2.0) / 2.0;
    for (int k : {1, 2, 37, 128, 253}) {
        const double expected = (outer * v(k - 1) + inner * v(k) + inner * v(k + 1) + outer * v(k + 2)) / 2.0;
        EXPECT_NEAR(noiseTable.evaluate(k + 0.5), expected, 1e-15) << k;
    }
}

TEST(NoiseTable, NegativeAndNonFiniteArgumentsReadEntryZero) {
    const double inf = std::numeric_limits<double>::infinity();
    for (double x : {-1.0, -1.5, -7.25, -255.0, -1e9, -1e300, inf, -inf, std::nan("")}) {
        EXPECT_EQ(noiseTable.evaluate(x), v(0)) << x;
    }
    // Between -1 and 0 lattice point 1 still has weight.
    EXPECT_NE(noiseTable.evaluate(-0.5), v(0));
    // Far beyond the table the value stays finite and within the table's range.
    for (double x : {1e15 + 0.5, 1e300}) {
        EXPECT_LE(std::fabs(noiseTable.evaluate(x)), 1.0) << x;
    }
}

TEST(NoiseTable, NoiseFunctionReadsTheTable) {
    sylvo::Expression e;
    ASSERT_TRUE(e.setExpression("noise(x*2)"));
    // The argument is doubled inside the expression, so -3.0 covers the negative range as
    // evaluate(-6).
    for (double x : {-3.0, 0.0, 0.3, 7.5, 400.1}) {
        EXPECT_EQ(e.evaluate({{'x', x}}), noiseTable.evaluate(x * 2)) << x;
    }
}

}  // namespace
