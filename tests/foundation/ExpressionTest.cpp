#include "foundation/Expression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "foundation/ExpressionParser.h"

using sylvo::Expression;
using sylvo::VariableMap;

namespace {

const VariableMap kX3 = {{'x', 3.0}};

struct ValueCase {
    const char* text;
    double value;  // evaluated with x = 3
};

// Values worked out by hand from the grammar's rules.
const ValueCase kValueCases[] = {
    {"x+1", 4.0},
    {"(x+1)*2", 8.0},
    {"2*x^2", 18.0},
    {"2+3*4^2", 50.0},
    {"2^3^2", 64.0},  // "^" associates left: (2^3)^2
    {"8/2/2", 2.0},
    {"1-2-3", -4.0},
    {"8/2*3", 12.0},  // "*" and "/" share a level, left to right
    {"10-2+3", 11.0},
    {"-5", -5.0},
    {"-x", -3.0},
    {"x*-2", -6.0},
    {"-x^2", 9.0},  // the unary minus binds tighter than "^"
    {"2^-x", 0.125},
    {"x+(-1)", 2.0},
    {"x*--2", -6.0},  // after an operator two signs negate once
    {"x--2", 5.0},
    {"x()+5", 3.0},  // the empty group ends the token walk
    {"(x+1", 4.0},   // an unmatched "(" takes the rest of the text
    {"((x+1)*(x-1))/4", 2.0},
    {"(x)exp2", 3.0},  // a trailing keyword is ignored
    {"(x)sin", 3.0},
    {"(sin)(x)", std::sin(3.0)},  // a group holding a keyword is a keyword
    {"sin(x)", std::sin(3.0)},
    {"-sin(x)", -std::sin(3.0)},
    {"-sin(x)^2", std::sin(3.0) * std::sin(3.0)},
    {"sin(x+1)*cos((x))", std::sin(4.0) * std::cos(3.0)},
    {"1.2.3", 1.2},
    {".", 0.0},
    {".5", 0.5},
    {"5.", 5.0},
    {"007", 7.0},
    {"X", 0.0},    // letters are case-sensitive
};

TEST(Expression, EvaluatesTable) {
    for (const ValueCase& c : kValueCases) {
        Expression e;
        ASSERT_TRUE(e.setExpression(c.text)) << c.text;
        EXPECT_DOUBLE_EQ(e.evaluate(kX3), c.value) << c.text;
    }
}

TEST(Expression, RejectsTable) {
    const char* const failures[] = {
        "x+",     "*x",        "",          "()",     "2(x)",  "xy",        "2x",          "x + 1",
        " x",     "--2",       "+x",        "x**2",   "x^*2",  "sin-x",     "sin()",       "sin(x)(y)",
        "Sin(x)", "exp2(x)",   "rndabs(x)", "exp2",   "rndabs", "1e+06",    "1e5",         "((",
        "x+((",   "sinx",      "(x)(y)",    "x-",     "-",      "x*-",      "(xy)",        "(x+)",
        "x+)",    "(sin))",    ")",
    };
    for (const char* text : failures) {
        Expression e;
        EXPECT_FALSE(e.setExpression(text)) << '"' << text << '"';
        EXPECT_TRUE(e.isInvalid()) << text;
        EXPECT_EQ(e.getExpression(), "") << text;
        EXPECT_EQ(e.evaluate(kX3), 0.0) << text;
    }
}

TEST(Expression, PrintsTable) {
    const struct {
        const char* text;
        const char* printed;
    } cases[] = {
        {"(x+1)*2", "(x+1)*2"},
        {"((x+1))", "((x+1))"},
        {"(x+1", "(x+1)"},
        {"(x)", "x"},  // a group of one letter or number is that operand
        {"2*(3)", "2*3"},
        {"((x))", "(x)"},
        {"-5", "-5"},
        {"x*--2", "x*-2"},
        {"sin((x))", "sin(x)"},
        {"-sin(x)^2", "-sin(x)^2"},
        {"phi(x)", "phi(x)"},
        {"0.50", "0.5"},
        {"5.", "5"},
        {".", "0"},
        {".25", "0.25"},
        {"1.2.3", "1.2"},
        // Constants print in plain decimal with every digit needed to read
        // back the same double, never in exponent form.
        {"3.883221519818898*x", "3.883221519818898*x"},
        {"1000000", "1000000"},
        {"0.00001", "0.00001"},
        {"0.1+0.2", "0.1+0.2"},
        {"123456789012345678", "123456789012345680"},  // nearest double: python3 int(float(123456789012345678))
    };
    for (const auto& c : cases) {
        Expression e;
        ASSERT_TRUE(e.setExpression(c.text)) << c.text;
        EXPECT_EQ(e.getExpression(), c.printed) << c.text;
    }
}

// prefix, `zeros` zeros, suffix.
std::string withZeros(const char* prefix, size_t zeros, const char* suffix) {
    std::string text = prefix;
    text.append(zeros, '0');
    return text + suffix;
}

TEST(Expression, ConstantsBeyondDoubleRange) {
    Expression huge;
    ASSERT_TRUE(huge.setExpression(withZeros("1", 400, "")));
    EXPECT_EQ(huge.evaluate({}), std::numeric_limits<double>::infinity());
    const std::string printed = huge.getExpression();
    EXPECT_EQ(printed, withZeros("1", 309, ""));
    Expression again;
    ASSERT_TRUE(again.setExpression(printed));
    EXPECT_EQ(again.evaluate({}), std::numeric_limits<double>::infinity());

    Expression tiny;
    ASSERT_TRUE(tiny.setExpression(withZeros("0.", 400, "1")));
    EXPECT_EQ(tiny.evaluate({}), 0.0);

    // The smallest subnormal, 2^-1074 (python3: float.fromhex('0x1p-1074')
    // prints 5e-324), written out in full.
    Expression subnormal;
    ASSERT_TRUE(subnormal.setExpression(withZeros("0.", 323, "5")));
    EXPECT_EQ(subnormal.evaluate({}), std::ldexp(1.0, -1074));
    EXPECT_EQ(subnormal.getExpression(), withZeros("0.", 323, "5"));
}

TEST(Expression, LoneKeywordGetsArgumentX) {
    Expression e;
    ASSERT_TRUE(e.setExpression("sin"));
    EXPECT_EQ(e.getExpression(), "sin(x)");
    ASSERT_TRUE(e.setExpression("id"));
    EXPECT_EQ(e.getExpression(), "id(x)");
    EXPECT_EQ(e.getVariables(), std::set<char>{'x'});

    std::set<char> letters;
    EXPECT_EQ(sylvo::parseExpression("sin", letters), nullptr);
    EXPECT_TRUE(letters.empty());
}

TEST(Expression, UnboundVariablesReadZero) {
    Expression e;
    ASSERT_TRUE(e.setExpression("1/x"));
    EXPECT_EQ(e.evaluate({}), std::numeric_limits<double>::infinity());
    ASSERT_TRUE(e.setExpression("x*y+z"));
    EXPECT_EQ(e.evaluate({{'y', 2.0}, {'z', 5.0}}), 5.0);
}

// Values bit for bit: each expression against the same arithmetic written
// in C++, in the order the tree evaluates it, with several letters bound,
// letters left unbound and letters beyond 7-bit ASCII.
TEST(Expression, ValuesMatchTheArithmeticBitForBit) {
    // Read through volatile, so that the compiler cannot fold the library
    // calls below into constants rounded differently.
    volatile double inputs[] = {0.5, -2.25, 0.7, 0.125, 3.0};
    const double a = inputs[0], b = inputs[1], x = inputs[2], u = inputs[3], Z = inputs[4];
    const VariableMap vars = {{'a', a}, {'b', b}, {'x', x}, {'u', u}, {'Z', Z},
                              {'~', 9.5}, {'\xe9', 1.75}, {'\x01', -4.0}};
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"sin(x)*cos(x)+x^2", std::sin(x) * std::cos(x) + std::pow(x, 2.0)},
        {"a+5", a + 5.0},
        {"a*b-x/u", a * b - x / u},
        {"(a+b)*(x-u)^Z", (a + b) * std::pow(x - u, Z)},
        {"-b^a", std::pow(-b, a)},
        {"q+1", 1.0},  // unbound
        {"z*Z", 0.0},  // lower case unbound, upper case bound
        {"~/2", 9.5 / 2.0},
        {"\xe9*2", 1.75 * 2.0},
        {"\x01+a", -4.0 + a},
        {"exp(x)-log(u)+sqrt(a)", std::exp(x) - std::log(u) + std::sqrt(a)},
        {"tan(x)+asin(u)+acos(a)+atan(b)", std::tan(x) + std::asin(u) + std::acos(a) + std::atan(b)},
        {"sinh(x)*cosh(u)/tanh(b)", std::sinh(x) * std::cosh(u) / std::tanh(b)},
        {"sqr(b)+floor(b)+ceil(b)+abs(b)", b * b + std::floor(b) + std::ceil(b) + std::fabs(b)},
        {"phi(x)", (x * 3.23606797749979) * 0.5},
        {"id(u)*2.5", u * 2.5},
    };
    for (const Case& c : cases) {
        Expression e;
        ASSERT_TRUE(e.setExpression(c.text)) << c.text;
        const double value = e.evaluate(vars);
        EXPECT_EQ(std::memcmp(&value, &c.value, sizeof value), 0) << c.text << ": " << value << " vs " << c.value;
    }
}

// The compiled steps for powers by 0, 1 and 2 and for sin(v)*cos(v) give
// the library's own pow, sin and cos bit for bit: on exact and inexact
// squares, signed zeros, tiny, huge, infinite and not-a-number values, and
// on a spread of doubles of every size. The references go through volatile
// pointers, so that the compiler can neither take pow(x, 2) for x * x nor
// work sin and cos out in one call.
TEST(Expression, PowersAndSinCosGiveTheLibraryValuesBitForBit) {
    double (*volatile powFn)(double, double) = [](double a, double b) { return std::pow(a, b); };
    double (*volatile sinFn)(double) = [](double a) { return std::sin(a); };
    double (*volatile cosFn)(double) = [](double a) { return std::cos(a); };
    std::vector<double> xs = {0.0, -0.0, 0.5, -0.75, 3.0, 0.7, 1.0 / 3.0, 1e-300, -1e-160, 0x1p-460, 0x1p-1074,
                              1e200, -0x1p499, 0x1p500, 1e154, std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::denorm_min(), 0x1p-1022, 94906265.625, 67108865.0};
    // Doubles of random bits (a fixed 64-bit LCG), and values spread over
    // [-4, 4] as curve parameters are.
    uint64_t state = 0x9e3779b97f4a7c15u;
    for (int k = 0; k < 20000; ++k) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        double bits;
        std::memcpy(&bits, &state, sizeof bits);
        xs.push_back(bits);
        xs.push_back(static_cast<double>(state >> 11) * 0x1p-50 - 4.0);
    }
    struct Case {
        const char* text;
        double (*reference)(double x, double (*)(double, double), double (*)(double), double (*)(double));
    };
    const Case cases[] = {
        {"x^2", [](double x, auto pw, auto, auto) { return pw(x, 2.0); }},
        {"x^1", [](double x, auto pw, auto, auto) { return pw(x, 1.0); }},
        {"x^0", [](double x, auto pw, auto, auto) { return pw(x, 0.0); }},
        {"(x+1)^2", [](double x, auto pw, auto, auto) { return pw(x + 1.0, 2.0); }},
        {"sin(x)*cos(x)", [](double x, auto, auto s, auto c) { return s(x) * c(x); }},
        {"cos(x)*sin(x)", [](double x, auto, auto s, auto c) { return c(x) * s(x); }},
        {"sin(x)*cos(x)+x^2", [](double x, auto pw, auto s, auto c) { return s(x) * c(x) + pw(x, 2.0); }},
    };
    for (const Case& c : cases) {
        Expression e;
        ASSERT_TRUE(e.setExpression(c.text)) << c.text;
        for (double x : xs) {
            const double value = e.evaluate({{'x', x}});
            const double reference = c.reference(x, powFn, sinFn, cosFn);
            ASSERT_EQ(std::memcmp(&value, &reference, sizeof value), 0)
                << c.text << " at x = " << x << ": " << value << " vs " << reference;
        }
    }
}

// Squares whose exact value lies close to a tie between two doubles are
// where the product and pow may part; a million mantissas of [1, 2) and
// their neighbours around the binade's ends meet thousands of them.
TEST(Expression, SquaresGiveTheLibraryPowNearTies) {
    double (*volatile powFn)(double, double) = [](double a, double b) { return std::pow(a, b); };
    Expression e;
    ASSERT_TRUE(e.setExpression("x^2"));
    uint64_t state = 0x2545f4914f6cdd1du;
    auto check = [&](double x) {
        const double value = e.evaluate({{'x', x}});
        const double reference = powFn(x, 2.0);
        return std::memcmp(&value, &reference, sizeof value) == 0;
    };
    for (int k = 0; k < 1000000; ++k) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        const double x = 1.0 + static_cast<double>(state >> 12) * 0x1p-52;
        ASSERT_TRUE(check(x)) << "x = " << x;
    }
    for (double x : {1.0, std::sqrt(2.0), 2.0}) {
        double below = x, above = x;
        for (int k = 0; k < 1000; ++k) {
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, 4.0);
            ASSERT_TRUE(check(below)) << "x = " << below;
            ASSERT_TRUE(check(above)) << "x = " << above;
        }
    }
}

// x+(x+(x+...)) nests to the right, so its evaluation holds one value per
// level: shallow texts and texts deeper than any fixed stack both give the
// sum folded from the innermost x outwards.
TEST(Expression, RightNestedSumsOfAnyDepth) {
    volatile double input = 0.1;
    const double x = input;
    for (int depth : {1, 2, 30, 63, 64, 65, 100, 250}) {
        std::string text = "x";
        double expected = x;
        for (int i = 1; i < depth; ++i) {
            text = "x+(" + text + ")";
            expected = x + expected;
        }
        Expression e;
        ASSERT_TRUE(e.setExpression(text)) << depth;
        const double value = e.evaluate({{'x', x}});
        EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << depth << ": " << value << " vs " << expected;
    }
}

TEST(Expression, CollectsLettersAndDropsThemOnFailure) {
    Expression e;
    ASSERT_TRUE(e.setExpression("x*t+sin(u)"));
    EXPECT_EQ(e.getVariables(), (std::set<char>{'t', 'u', 'x'}));
    ASSERT_TRUE(e.setExpression("u"));
    EXPECT_EQ(e.getVariables(), std::set<char>{'u'});
    EXPECT_FALSE(e.setExpression("u+"));
    EXPECT_TRUE(e.getVariables().empty());
    EXPECT_FALSE(e.isValid());

    // A failed parse leaves the caller's set untouched.
    std::set<char> letters{'q'};
    EXPECT_EQ(sylvo::parseExpression("a+b+", letters), nullptr);
    EXPECT_EQ(letters, std::set<char>{'q'});
}

TEST(Expression, CopiesShareTheTreeAndCompareByIdentity) {
    Expression a;
    ASSERT_TRUE(a.setExpression("x+1"));
    Expression copy = a;
    EXPECT_FALSE(copy != a);
    EXPECT_EQ(copy.getVariables(), a.getVariables());

    Expression b;
    ASSERT_TRUE(b.setExpression("x+1"));
    EXPECT_TRUE(a != b);  // same text, different trees

    ASSERT_TRUE(copy.setExpression("x*2"));
    EXPECT_TRUE(copy != a);
    EXPECT_EQ(a.getExpression(), "x+1");
    EXPECT_EQ(a.evaluate(kX3), 4.0);

    Expression none1, none2;
    EXPECT_FALSE(none1 != none2);
    EXPECT_FALSE(a.setExpression("+"));
    EXPECT_FALSE(a != none1);
}

// "1+1+...+1" with `ones` ones.
std::string chainOfOnes(size_t ones) {
    std::string text = "1";
    for (size_t i = 1; i < ones; ++i) text += "+1";
    return text;
}

TEST(Expression, LengthLimit) {
    const std::string longest = chainOfOnes(2048);  // 4095 characters
    ASSERT_LE(longest.size(), sylvo::kMaxExpressionLength);
    Expression e;
    ASSERT_TRUE(e.setExpression(longest));
    EXPECT_EQ(e.evaluate({}), 2048.0);
    EXPECT_EQ(e.getExpression(), longest);

    ASSERT_TRUE(e.setExpression(longest + "0"));  // 4096: still accepted
    EXPECT_EQ(e.evaluate({}), 2047.0 + 10.0);
    EXPECT_FALSE(e.setExpression(longest + "+1"));  // 4097
}

TEST(Expression, NestingLimit) {
    auto nested = [](int depth, const std::string& core) {
        return std::string(depth, '(') + core + std::string(depth, ')');
    };
    Expression e;
    ASSERT_TRUE(e.setExpression(nested(256, "x+1")));
    EXPECT_EQ(e.evaluate(kX3), 4.0);
    EXPECT_EQ(e.getExpression(), nested(256, "x+1"));
    EXPECT_FALSE(e.setExpression(nested(257, "x+1")));
    EXPECT_FALSE(e.setExpression(std::string(300, '(') + "x"));

    std::string functions;
    for (int i = 0; i < 256; ++i) functions += "abs(";
    functions += "-x" + std::string(256, ')');
    ASSERT_TRUE(e.setExpression(functions));
    EXPECT_EQ(e.evaluate(kX3), 3.0);
    EXPECT_EQ(e.getExpression(), functions);

    // Depth counts open parentheses only; balanced runs side by side are shallow.
    std::string wide = "x";
    for (int i = 0; i < 400; ++i) wide += "+(x)";
    ASSERT_TRUE(e.setExpression(wide));
    EXPECT_EQ(e.evaluate(kX3), 401.0 * 3.0);
}

TEST(Expression, LongChainsBuildDeepTreesSafely) {
    // Left-deep trees about 2000 levels deep: evaluate, print and destroy.
    std::string powers = "x";
    while (powers.size() + 2 <= sylvo::kMaxExpressionLength) powers += "^1";
    std::string quotients = "x";
    while (quotients.size() + 3 <= sylvo::kMaxExpressionLength) quotients += "/-1";
    Expression e;
    ASSERT_TRUE(e.setExpression(powers));
    EXPECT_EQ(e.evaluate(kX3), 3.0);
    EXPECT_EQ(e.getExpression(), powers);
    ASSERT_TRUE(e.setExpression(quotients));
    EXPECT_EQ(std::fabs(e.evaluate(kX3)), 3.0);
    EXPECT_EQ(e.getExpression(), quotients);
}

}  // namespace
