#pragma once

#include <cmath>

#include "foundation/ExprCode.h"
#include "foundation/FunctionNode.h"

namespace sylvo {

// A function node that applies `Fn::apply` to its argument's value.
template <class Fn>
class MathFunction final : public FunctionNode {
public:
    using FunctionNode::FunctionNode;
    double evaluate(const VariableMap& variables) const override { return Fn::apply(argumentValue(variables)); }
    void appendCode(ExprCode& code) const override {
        appendArgumentCode(code);
        code.call(&Fn::apply);
    }
    const char* name() const override { return Fn::keyword; }
};

#define SYLVO_MATH_FUNCTION(Class, word, expression)            \
    struct Class##Fn {                                          \
        static constexpr const char* keyword = word;           \
        static double apply(double a) { return expression; }    \
    };                                                          \
    using Class = MathFunction<Class##Fn>;

SYLVO_MATH_FUNCTION(SinFunction, "sin", std::sin(a))
SYLVO_MATH_FUNCTION(CosFunction, "cos", std::cos(a))
SYLVO_MATH_FUNCTION(TanFunction, "tan", std::tan(a))
SYLVO_MATH_FUNCTION(AsinFunction, "asin", std::asin(a))
SYLVO_MATH_FUNCTION(AcosFunction, "acos", std::acos(a))
SYLVO_MATH_FUNCTION(AtanFunction, "atan", std::atan(a))
SYLVO_MATH_FUNCTION(SinhFunction, "sinh", std::sinh(a))
SYLVO_MATH_FUNCTION(CoshFunction, "cosh", std::cosh(a))
SYLVO_MATH_FUNCTION(TanhFunction, "tanh", std::tanh(a))
SYLVO_MATH_FUNCTION(ExpFunction, "exp", std::exp(a))
SYLVO_MATH_FUNCTION(LogFunction, "log", std::log(a))
SYLVO_MATH_FUNCTION(SqrFunction, "sqr", a * a)
SYLVO_MATH_FUNCTION(SqrtFunction, "sqrt", std::sqrt(a))
SYLVO_MATH_FUNCTION(CeilFunction, "ceil", std::ceil(a))
SYLVO_MATH_FUNCTION(FloorFunction, "floor", std::floor(a))
SYLVO_MATH_FUNCTION(AbsFunction, "abs", std::fabs(a))
// a times the golden ratio, computed as the classic code does.
SYLVO_MATH_FUNCTION(PhiFunction, "phi", (a * 3.23606797749979) * 0.5)

#undef SYLVO_MATH_FUNCTION

class IdFunction final : public FunctionNode {
public:
    using FunctionNode::FunctionNode;
    const char* name() const override { return "id"; }
};

// (2g - 1) * a, where g is the next draw of rndGenerator, drawn before the
// argument is evaluated.
class RndFunction final : public FunctionNode {
public:
    explicit RndFunction(std::unique_ptr<ExprNode> argument);
    double evaluate(const VariableMap& variables) const override;
    void appendCode(ExprCode& code) const override;
    const char* name() const override { return "rnd"; }
    // 2g - 1 for the next draw g of rndGenerator.
    static double draw();
};

// Value noise of noiseTable at the argument.
class NoiseFunction final : public FunctionNode {
public:
    explicit NoiseFunction(std::unique_ptr<ExprNode> argument);
    double evaluate(const VariableMap& variables) const override;
    void appendCode(ExprCode& code) const override;
    const char* name() const override { return "noise"; }
    static double at(double argument);
};

}  // namespace sylvo
