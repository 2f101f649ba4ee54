/*
 * Random expressions are checked against a forecast: a test copies the process-wide generator,
 * draws from the copy and then evaluates the expression. The copy has to come first, because
 * evaluating rnd moves the shared generator on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/Expression.h"
#include "foundation/ExpressionGlobals.h"
#include "foundation/MersenneTwister.h"

using sylvo::Expression;
using sylvo::rndGenerator;

namespace {

Expression parsed(const char* text) {
    Expression e;
    EXPECT_TRUE(e.setExpression(text)) << text;
    return e;
}

// Maps a draw between 0 and 1 onto the range from -a to a: with a = 4, a draw of 0.75 gives 2 and
// 0.25 gives -2.
double scaled(double draw, double a) { return (2.0 * draw - 1.0) * a; }

// Needs a process of its own, as each discovered test case gets: the
// process-wide generator must not have been drawn yet.
TEST(RndFunction, FirstDrawOfTheProcessIsTheDrawOfNoiseEntryZero) {
    sylvo::MersenneTwister fresh;
    fresh.sgenrand(4357);
    const double first = fresh.genrand();
    const double second = fresh.genrand();
    Expression e = parsed("rnd(1)");
    const double value = e.evaluate({});
    EXPECT_EQ(value, 2.0 * first - 1.0);
    EXPECT_EQ(value, -sylvo::noiseTable.values[0]);  // entry 0 is 1 - 2 * first
    EXPECT_EQ(e.evaluate({}), 2.0 * second - 1.0);
}

TEST(RndFunction, StaysWithinTheArgumentsMagnitude) {
    Expression e = parsed("rnd(x)");
    for (double a : {5.0, -5.0, 0.25}) {
        for (int i = 0; i < 2000; ++i) {
            const double r = e.evaluate({{'x', a}});
            ASSERT_LE(std::fabs(r), std::fabs(a));
        }
    }
    // rnd(0) is 0 and still draws.
    sylvo::MersenneTwister predicted = rndGenerator;
    EXPECT_EQ(parsed("rnd(0)").evaluate({}), 0.0);
    predicted.genrand();
    // The next draws agree only if rnd(0) took exactly one number.
    EXPECT_EQ(rndGenerator.genrand(), predicted.genrand());
}

TEST(RndFunction, DrawsBeforeItsArgumentAndLeftBeforeRight) {
    {
        sylvo::MersenneTwister predicted = rndGenerator;
        const double outer = predicted.genrand();
        const double inner = predicted.genrand();
        // The outer call takes the first draw although it needs the inner result before it can
        // scale.
        EXPECT_DOUBLE_EQ(parsed("rnd(rnd(1)+x)").evaluate({{'x', 3.0}}), scaled(outer, scaled(inner, 1.0) + 3.0));
    }
    {
        sylvo::MersenneTwister predicted = rndGenerator;
        const double left = predicted.genrand();
        const double right = predicted.genrand();
        // Subtraction, like the division below, gives another result if the two draws are swapped,
        // so the order shows.
        EXPECT_DOUBLE_EQ(parsed("rnd(1)-rnd(2)").evaluate({}), scaled(left, 1.0) - scaled(right, 2.0));
    }
    {
        sylvo::MersenneTwister predicted = rndGenerator;
        const double dividend = predicted.genrand();
        const double divisor = predicted.genrand();
        EXPECT_DOUBLE_EQ(parsed("rnd(4)/rnd(3)").evaluate({}), scaled(dividend, 4.0) / scaled(divisor, 3.0));
    }
}

}  // namespace

namespace {

TEST(RndFunction, InitialisingAgainNeitherReseedsNorRefills) {
    // Evaluating first moves the generator past its start, so a reseed by the later call would be
    // noticed.
    EXPECT_NE(parsed("rnd(1)").evaluate({}), 0.0);
    const sylvo::MersenneTwister before = rndGenerator;
    const auto table = sylvo::noiseTable.values;
    sylvo::initExpressionGlobals();
    sylvo::MersenneTwister predicted = before;
    EXPECT_EQ(rndGenerator.genrand(), predicted.genrand());
    EXPECT_EQ(sylvo::noiseTable.values, table);
}

}  // namespace
