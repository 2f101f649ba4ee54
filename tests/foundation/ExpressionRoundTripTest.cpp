/*
 * Feeds random texts to the expression parser and checks that printing and parsing again keeps the
 * value and the variables until the text settles. TextGenerator writes texts that must all parse,
 * while the second test glues pieces together and keeps only what parses; both pass their results
 * to expectRoundTrip. Fixed seeds start the random engines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "foundation/Expression.h"
#include "foundation/ExpressionParser.h"

using sylvo::Expression;
using sylvo::VariableMap;

namespace {

// operand() draws an index below 19, the length of this list, so the two must change together.
const char* const kKeywords[] = {"id",   "sin",  "cos",  "tan",  "asin", "acos", "atan", "sinh", "cosh", "tanh",
                                 "exp",  "log",  "sqr",  "sqrt", "ceil", "floor", "abs", "phi",  "noise"};

// Random valid texts: every construct of the language, constants of any
// magnitude written out in plain digits, redundant and unclosed groups.
class TextGenerator {
public:
    explicit TextGenerator(uint32_t seed) : random_(seed) {}

    std::string expression(int depth) {
        std::string text = operand(depth);
        // pick(1) is always 0, so at depth 0 the expression is a single operand, and operand()
        // then offers only constants and letters. That ends the recursion.
        const int more = pick(depth > 0 ? 4 : 1);
        for (int i = 0; i < more; ++i) {
            text += "+-*/^"[pick(5)];
            text += operand(depth);
        }
        return text;
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    std::string operand(int depth) {
        // An operand gets at most one sign, so "x--2" can arise but a leading "--", which the
        // parser rejects, cannot.
        std::string sign = pick(5) == 0 ? "-" : "";
        switch (depth > 0 ? pick(6) : pick(2)) {
            case 0: return sign + constant();
            case 1: return sign + std::string(1, "xyutQ"[pick(5)]);
            case 2: return sign + kKeywords[pick(19)] + "(" + expression(depth - 1) + ")";
            case 3: return sign + "(" + expression(depth - 1) + ")";
            case 4: return sign + "((" + expression(depth - 1) + "))";
            default: return sign + "(" + constant() + ")";
        }
    }

    std::string constant() {
        std::string digits;
        // About one constant in eight may reach 330 digits; the largest double has 309, so some of
        // these overflow to infinity.
        const int length = 1 + pick(pick(8) == 0 ? 330 : 20);
        for (int i = 0; i < length; ++i) digits += static_cast<char>('0' + pick(10));
        switch (pick(4)) {
            case 0: return digits;
            case 1: return "." + digits;
            case 2: return digits + ".";
            // The point goes before one of the digits, possibly the first, and never after the
            // last, which is the case above.
            default: return digits.insert(static_cast<size_t>(pick(length)), ".");
        }
    }

    std::mt19937 random_;
};

const VariableMap kVariables = {{'x', 0.7}, {'y', -1.3}, {'u', 2.5}, {'t', 0.0}, {'Q', 12.0}};

// Any NaN matches any other; all else is compared by bits, so 0.0 and -0.0 differ.
bool sameValue(double a, double b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0; }

std::string withoutParentheses(std::string text) {
    std::erase(text, '(');
    std::erase(text, ')');
    return text;
}

// Printing a parsed text gives a text that parses to the same value and
// prints the same again, apart from redundant parentheses: each round trip
// drops one layer from a group around a single letter or number, until
// the text stays as it is.
void expectRoundTrip(const Expression& parsed, const std::string& source) {
    std::string printed = parsed.getExpression();
    const double value = parsed.evaluate(kVariables);
    for (int round = 0;; ++round) {
        ASSERT_LE(round, 300) << source << ": printing never settles";
        Expression again;
        ASSERT_TRUE(again.setExpression(printed)) << source << "\nprinted " << printed;
        EXPECT_TRUE(sameValue(again.evaluate(kVariables), value))
            << source << "\nprinted " << printed << "\n" << value << " vs " << again.evaluate(kVariables);
        EXPECT_EQ(again.getVariables(), parsed.getVariables()) << source;
        const std::string reprinted = again.getExpression();
        // "((x))" prints as "(x)" and then as "x", so the texts can only be compared with
        // parentheses removed.
        EXPECT_EQ(withoutParentheses(reprinted), withoutParentheses(printed)) << source;
        if (reprinted == printed || ::testing::Test::HasFailure()) return;
        // A text that changed must have become shorter, which rules out a cycle between two
        // printed forms.
        ASSERT_LT(reprinted.size(), printed.size()) << source;
        printed = reprinted;
    }
}

TEST(ExpressionRoundTrip, RandomTexts) {
    TextGenerator generator(20120914);
    int parsed = 0;
    for (int i = 0; i < 3000; ++i) {
        const std::string text = generator.expression(1 + i % 4);
        if (text.size() > sylvo::kMaxExpressionLength) continue;
        Expression e;
        ASSERT_TRUE(e.setExpression(text)) << text;
        ++parsed;
        expectRoundTrip(e, text);
        // A failed ASSERT in expectRoundTrip leaves only that function, so the loop has to stop
        // itself.
        if (HasFailure()) return;
    }
    EXPECT_GT(parsed, 2500);
}

// Texts glued from random pieces, most of them invalid: parsing never
// misbehaves, and whatever parses prints back into a text that parses.
TEST(ExpressionRoundTrip, RandomPieces) {
    // Parentheses and the minus stand twice to be drawn twice as often; the index range 0 to 21
    // below covers these 22 entries.
    const char* const pieces[] = {"x", "y", "1", "2.5", ".", "(", "(", ")", ")", "+", "-", "-",
                                  "*", "/", "^", "sin", "noise", "exp2", "id", " ", "()", "0.0001"};
    std::mt19937 random(4357);
    std::uniform_int_distribution<int> piece(0, 21);
    std::uniform_int_distribution<int> count(0, 14);
    int valid = 0;
    for (int i = 0; i < 40000; ++i) {
        std::string text;
        for (int n = count(random); n > 0; --n) text += pieces[piece(random)];
        Expression e;
        if (!e.setExpression(text)) continue;
        ++valid;
        expectRoundTrip(e, text);
        if (HasFailure()) return;
    }
    // Guards against a parser that refuses nearly everything, which would leave the loop with
    // little to check.
    EXPECT_GT(valid, 1000);
}

}  // namespace
