/*
 * Checks the expression functions along two paths. One goes through text: a string such as sin(x)
 * is parsed, evaluated with x bound, and compared with the C++ math library down to the sign of
 * zero. The other builds nodes directly, through the factory or their constructors, to pin down
 * who owns the argument afterwards and what a node with a null child evaluates to and prints.
 */
#include "foundation/FunctionNodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "foundation/ExprNodes.h"
#include "foundation/Expression.h"

using sylvo::Expression;

namespace {

// Parses the text afresh on each call. A failed parse is reported but is not fatal, so the
// evaluation still runs and the caller's own comparison may fail as well.
double evaluateAt(const std::string& text, double x) {
    Expression e;
    EXPECT_TRUE(e.setExpression(text)) << text;
    return e.evaluate({{'x', x}});
}

// Same double, or both NaN.
void expectSame(double actual, double expected, const std::string& what) {
    // NaN is unequal to itself, so EXPECT_EQ could not accept it.
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << what;
    } else {
        EXPECT_EQ(actual, expected) << what;
        // -0.0 == 0.0 holds, so without this check a plain 0.0 would pass where ceil(-0.5) has to
        // give -0.0.
        EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << what;
    }
}

TEST(FunctionNodes, MatchTheMathLibrary) {
    const struct {
        const char* keyword;
        double (*reference)(double);
    } functions[] = {
        {"id", [](double a) { return a; }},
        {"sin", [](double a) { return std::sin(a); }},
        {"cos", [](double a) { return std::cos(a); }},
        {"tan", [](double a) { return std::tan(a); }},
        {"asin", [](double a) { return std::asin(a); }},
        {"acos", [](double a) { return std::acos(a); }},
        {"atan", [](double a) { return std::atan(a); }},
        {"sinh", [](double a) { return std::sinh(a); }},
        {"cosh", [](double a) { return std::cosh(a); }},
        {"tanh", [](double a) { return std::tanh(a); }},
        {"exp", [](double a) { return std::exp(a); }},
        {"log", [](double a) { return std::log(a); }},
        {"sqr", [](double a) { return a * a; }},
        {"sqrt", [](double a) { return std::sqrt(a); }},
        {"ceil", [](double a) { return std::ceil(a); }},
        {"floor", [](double a) { return std::floor(a); }},
        {"abs", [](double a) { return std::fabs(a); }},
        {"phi", [](double a) { return a * 1.618033988749895; }},
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Both zeros are listed because functions such as sin and sqrt keep the sign of zero. 800
    // overflows exp, sinh and cosh to infinity, and 2.0 lies outside the domain of asin and acos,
    // which then give NaN.
    const double points[] = {-1000.0, -2.5, -1.0, -0.5, -0.0, 0.0, 0.25, 0.5, 1.0, 2.0, 3.7, 800.0, inf, -inf};
    for (const auto& f : functions) {
        for (double x : points) {
            const std::string what = std::string(f.keyword) + " at " + std::to_string(x);
            if (std::string(f.keyword) == "phi") {
                // a * 3.23606797749979 * 0.5 may differ from a * golden ratio in the last bit.
                const double value = evaluateAt("phi(x)", x);
                // The tolerance grows with x: at 1.0 it is 1e-15, a few units in the last place of
                // 1.618. At either zero it is 0, so the result must be zero. The infinite points
                // are evaluated but not compared.
                if (std::isfinite(x)) {
                    EXPECT_NEAR(value, f.reference(x), 1e-15 * std::fabs(x)) << what;
                }
                continue;
            }
            expectSame(evaluateAt(std::string(f.keyword) + "(x)", x), f.reference(x), what);
        }
    }
}

TEST(FunctionNodes, DomainEdges) {
    const double inf = std::numeric_limits<double>::infinity();
    expectSame(evaluateAt("floor(x)", -0.5), -1.0, "floor(-0.5)");
    expectSame(evaluateAt("ceil(x)", -0.5), -0.0, "ceil(-0.5)");
    expectSame(evaluateAt("sqrt(x)", -1.0), NAN, "sqrt(-1)");
    expectSame(evaluateAt("log(x)", -1.0), NAN, "log(-1)");
    expectSame(evaluateAt("log(x)", 0.0), -inf, "log(0)");
    expectSame(evaluateAt("asin(x)", 2.0), NAN, "asin(2)");
    expectSame(evaluateAt("acos(x)", -1.5), NAN, "acos(-1.5)");
    expectSame(evaluateAt("exp(x)", 1000.0), inf, "exp(1000)");
    // Multiplying by 0.5 only lowers the exponent, so at 1 nothing is rounded and exact equality
    // can be required.
    EXPECT_EQ(evaluateAt("phi(1)", 0.0), 1.618033988749895);
}

TEST(FunctionNodes, KeywordsAndFactory) {
    for (const char* word : {"id", "sin", "cos", "tan", "asin", "acos", "atan", "sinh", "cosh", "tanh", "exp",
                             "log", "sqr", "sqrt", "ceil", "floor", "rnd", "abs", "phi", "noise"}) {
        EXPECT_TRUE(sylvo::isFunctionName(word)) << word;
        std::unique_ptr<sylvo::ExprNode> argument = std::make_unique<sylvo::VariableNode>('x');
        // The argument goes in as an lvalue unique_ptr, so the factory works on the caller's
        // pointer and empties it when it makes a node.
        std::unique_ptr<sylvo::FunctionNode> node = sylvo::createFunctionNode(word, argument);
        ASSERT_NE(node, nullptr) << word;
        EXPECT_EQ(argument, nullptr) << word << " takes the argument";
        EXPECT_EQ(std::string(node->name()), word);
        EXPECT_EQ(node->toString(), std::string(word) + "(x)");
    }
    // Near misses: a name has to match as a whole, with its case, and without blanks around it.
    for (const char* word : {"Sin", "sin ", " sin", "si", "sine", "", "x", "Noise"}) {
        EXPECT_FALSE(sylvo::isFunctionName(word)) << '"' << word << '"';
    }
    // Keywords without a function leave the argument with the caller.
    for (const char* word : {"exp2", "rndabs", "tangent"}) {
        // exp2 and rndabs count as function names although the factory makes no node for them, so
        // a true answer here does not promise a node.
        EXPECT_EQ(sylvo::isFunctionName(word), std::string(word) != "tangent");
        std::unique_ptr<sylvo::ExprNode> argument = std::make_unique<sylvo::ConstantNode>(2.0);
        EXPECT_EQ(sylvo::createFunctionNode(word, argument), nullptr) << word;
        ASSERT_NE(argument, nullptr) << word;
        EXPECT_EQ(argument->evaluate({}), 2.0);
    }
}

TEST(FunctionNodes, MissingChildren) {
    std::unique_ptr<sylvo::ExprNode> none;
    // A function with a null argument treats it as 0, both in the text and in the value: cos(0) =
    // 1.
    std::unique_ptr<sylvo::FunctionNode> cosine = sylvo::createFunctionNode("cos", none);
    ASSERT_NE(cosine, nullptr);
    EXPECT_EQ(cosine->toString(), "cos(0)");
    EXPECT_EQ(cosine->evaluate({}), 1.0);

    // An operator with one child missing gives 0 as a whole; the 1.0 that is present does not come
    // through.
    sylvo::AddNode half(std::make_unique<sylvo::ConstantNode>(1.0), nullptr);
    EXPECT_EQ(half.evaluate({}), 0.0);
    EXPECT_EQ(half.toString(), "");
    sylvo::NegateNode negate(nullptr);
    EXPECT_EQ(negate.evaluate({}), 0.0);
    EXPECT_EQ(negate.toString(), "");
    sylvo::ParenthesisNode group(nullptr);
    EXPECT_EQ(group.toString(), "");
}

}  // namespace
