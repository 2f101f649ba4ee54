#include "foundation/ExprCode.h"

#include <bit>
#include <cmath>

#include "foundation/ExprNodes.h"
#include "foundation/FunctionNodes.h"
#include "foundation/TryReserve.h"

namespace sylvo {

namespace {

using Kind = ExprCode::Kind;
using Step = ExprCode::Step;

template <Kind K>
double operandValue(const Step* steps, const ExprCode::Operand& operand, const VariableMap& variables) {
    if constexpr (K == Kind::Step) {
        const Step& step = steps[operand.index];
        return step.evaluate(steps, step, variables);
    } else if constexpr (K == Kind::Constant) {
        return operand.value;
    } else {
        return variables.get(static_cast<char>(static_cast<unsigned char>(operand.index)));
    }
}

template <class BinaryOp, Kind L, Kind R>
double binaryStep(const Step* steps, const Step& self, const VariableMap& variables) {
    const double left = operandValue<L>(steps, self.left, variables);
    const double right = operandValue<R>(steps, self.right, variables);
    return BinaryOp::apply(left, right);
}

template <Kind K>
double negateStep(const Step* steps, const Step& self, const VariableMap& variables) {
    return -operandValue<K>(steps, self.left, variables);
}

template <Kind K>
double callStep(const Step* steps, const Step& self, const VariableMap& variables) {
    return self.function(operandValue<K>(steps, self.left, variables));
}

template <Kind K>
double randomStep(const Step* steps, const Step& self, const VariableMap& variables) {
    const double r = RndFunction::draw();
    return r * operandValue<K>(steps, self.left, variables);
}

// sin(v) * cos(v), or cos(v) * sin(v), of a variable v: the same two
// functions and product (which does not depend on the order of its factors),
// written side by side so that the compiler may work both out in one call.
double sinCosStep(const Step*, const Step& self, const VariableMap& variables) {
    const double v = operandValue<Kind::Variable>(nullptr, self.left, variables);
    return SinFunctionFn::apply(v) * CosFunctionFn::apply(v);
}

// x^c for a constant c of 0, 1 or 2, with the step chosen when the code
// is built: the exponent is read from the step, so that the compiler, which
// takes pow(x, 2) for x * x, cannot make every square a product. The
// operand is evaluated in every case, for the draws it may make.
//
// x^0 is 1 for every x but a signalling not-a-number, as the C standard's
// pow gives it; not-a-numbers go to pow.
template <Kind K>
double powerOfZeroStep(const Step* steps, const Step& self, const VariableMap& variables) {
    const double x = operandValue<K>(steps, self.left, variables);
    return x == x ? 1.0 : PowerOp::apply(x, self.right.value);
}

// x^1 is x where x is zero, infinite or normal: a pow that errs by less
// than one unit in the last place (the standard library's by at most 0.54)
// gives an exactly representable result exactly.
template <Kind K>
double powerOfOneStep(const Step* steps, const Step& self, const VariableMap& variables) {
    const double x = operandValue<K>(steps, self.left, variables);
    return std::fabs(x) >= 0x1p-1022 || x == 0.0 ? x : PowerOp::apply(x, self.right.value);
}

// x^2 is x * x where the exact square lies within 0.4 of a spacing of
// doubles from that product: the nearest other double is then at least 0.6
// away, beyond the 0.54 units in the last place that the standard library's
// pow may err by, so pow gives the product too. The product's rounding error
// is found without a fused multiply-add by splitting x into halves of 26 bits
// (Dekker); the split and the error term are exact while |x| < 2^500 and the
// square is zero or at least 2^-900. Below a power of two the spacing is
// half that above it. Everything else, near a tie between two doubles, goes
// to pow.
template <Kind K>
double squareStep(const Step* steps, const Step& self, const VariableMap& variables) {
    const double x = operandValue<K>(steps, self.left, variables);
    const double p = x * x;
    if (!(std::fabs(x) < 0x1p500) || (p < 0x1p-900 && x != 0.0)) return PowerOp::apply(x, self.right.value);
    const double c = 134217729.0 * x;  // 2^27 + 1
    const double high = c - (c - x);
    const double low = x - high;
    const double error = ((high * high - p) + 2.0 * high * low) + low * low;
    const uint64_t bits = std::bit_cast<uint64_t>(p);
    const double above = std::bit_cast<double>(bits & 0x7FF0000000000000u) * 0x1p-52;
    const double below = (bits & 0x000FFFFFFFFFFFFFu) != 0 ? above : 0.5 * above;
    return error <= 0.4 * above && -error <= 0.4 * below ? p : PowerOp::apply(x, self.right.value);
}


// The value of an expression that is one constant or variable.
template <Kind K>
double wholeStep(const Step* steps, const Step& self, const VariableMap& variables) {
    return operandValue<K>(steps, self.left, variables);
}

// The step function of each kind of operand, in the order of Kind.
template <template <Kind> class Of>
ExprCode::Evaluate byKind(Kind kind) {
    constexpr ExprCode::Evaluate table[3] = {Of<Kind::Step>::value, Of<Kind::Constant>::value,
                                             Of<Kind::Variable>::value};
    return table[static_cast<int>(kind)];
}

// Wrappers naming each step function template for byKind.
#define SYLVO_STEP_OF_KIND(Name, function)                       \
    template <Kind K>                                            \
    struct Name {                                                \
        static constexpr ExprCode::Evaluate value = function<K>; \
    };
SYLVO_STEP_OF_KIND(PowerOfZero, powerOfZeroStep)
SYLVO_STEP_OF_KIND(PowerOfOne, powerOfOneStep)
SYLVO_STEP_OF_KIND(Square, squareStep)
SYLVO_STEP_OF_KIND(Negate, negateStep)
SYLVO_STEP_OF_KIND(Call, callStep)
SYLVO_STEP_OF_KIND(Random, randomStep)
SYLVO_STEP_OF_KIND(Whole, wholeStep)
#undef SYLVO_STEP_OF_KIND

template <class BinaryOp>
ExprCode::Evaluate binaryFor(Kind left, Kind right) {
    constexpr ExprCode::Evaluate table[3][3] = {
        {binaryStep<BinaryOp, Kind::Step, Kind::Step>, binaryStep<BinaryOp, Kind::Step, Kind::Constant>,
         binaryStep<BinaryOp, Kind::Step, Kind::Variable>},
        {binaryStep<BinaryOp, Kind::Constant, Kind::Step>, binaryStep<BinaryOp, Kind::Constant, Kind::Constant>,
         binaryStep<BinaryOp, Kind::Constant, Kind::Variable>},
        {binaryStep<BinaryOp, Kind::Variable, Kind::Step>, binaryStep<BinaryOp, Kind::Variable, Kind::Constant>,
         binaryStep<BinaryOp, Kind::Variable, Kind::Variable>},
    };
    return table[static_cast<int>(left)][static_cast<int>(right)];
}

ExprCode::Evaluate binaryFor(ExprCode::Op op, Kind left, Kind right) {
    switch (op) {
    case ExprCode::Op::Add: return binaryFor<AddOp>(left, right);
    case ExprCode::Op::Subtract: return binaryFor<SubtractOp>(left, right);
    case ExprCode::Op::Multiply: return binaryFor<MultiplyOp>(left, right);
    case ExprCode::Op::Divide: return binaryFor<DivideOp>(left, right);
    case ExprCode::Op::Power: break;
    }
    return binaryFor<PowerOp>(left, right);
}

// The step of x^c for a constant c, null for a c without one of its own.
ExprCode::Evaluate powerByConstant(Kind kind, double c) {
    if (c == 0.0) return byKind<PowerOfZero>(kind);
    if (c == 1.0) return byKind<PowerOfOne>(kind);
    if (c == 2.0) return byKind<Square>(kind);
    return nullptr;
}

}  // namespace

void ExprCode::push(const Operand& operand) {
    if (broken_) return;
    if (operands_.size() == operands_.capacity() && !tryReserve(operands_, 2 * operands_.size() + 8)) {
        broken_ = true;
        return;
    }
    operands_.push_back(operand);
}

bool ExprCode::pop(Operand& operand) {
    if (broken_ || operands_.empty()) {
        broken_ = true;
        return false;
    }
    operand = operands_.back();
    operands_.pop_back();
    return true;
}

// Stores the step and leaves it as the newest operand.
void ExprCode::addStep(const Step& step) {
    if (broken_) return;
    if (steps_.size() == steps_.capacity() && !tryReserve(steps_, 2 * steps_.size() + 8)) {
        broken_ = true;
        return;
    }
    steps_.push_back(step);
    push({Kind::Step, static_cast<uint32_t>(steps_.size() - 1), 0.0});
}

void ExprCode::constant(double value) { push({Kind::Constant, 0, value}); }

void ExprCode::variable(char letter) { push({Kind::Variable, static_cast<unsigned char>(letter), 0.0}); }

// Whether the operand is the step `function` of a variable, and which.
bool ExprCode::isCallOfVariable(const Operand& operand, Function function, uint32_t* letter) const {
    if (operand.kind != Kind::Step) return false;
    const Step& step = steps_[operand.index];
    if (step.function != function || step.left.kind != Kind::Variable) return false;
    *letter = step.left.index;
    return true;
}

// The product of the sine and the cosine of one variable, the two call
// steps just made, becomes one step in their place.
bool ExprCode::fuseSinCos(const Operand& left, const Operand& right) {
    uint32_t a = 0, b = 0;
    const bool sinCos = isCallOfVariable(left, &SinFunctionFn::apply, &a) &&
                        isCallOfVariable(right, &CosFunctionFn::apply, &b);
    const bool cosSin = !sinCos && isCallOfVariable(left, &CosFunctionFn::apply, &a) &&
                        isCallOfVariable(right, &SinFunctionFn::apply, &b);
    if ((!sinCos && !cosSin) || a != b || right.index + 1 != steps_.size() || left.index + 2 != steps_.size()) {
        return false;
    }
    const Operand variable = steps_[left.index].left;
    steps_.resize(left.index);
    addStep({sinCosStep, variable, {}, nullptr});
    return true;
}

void ExprCode::binary(Op op) {
    Operand left, right;
    if (!pop(right) || !pop(left)) return;
    if (op == Op::Multiply && fuseSinCos(left, right)) return;
    if (op == Op::Power && right.kind == Kind::Constant) {
        if (const Evaluate evaluate = powerByConstant(left.kind, right.value)) {
            addStep({evaluate, left, right, nullptr});
            return;
        }
    }
    addStep({binaryFor(op, left.kind, right.kind), left, right, nullptr});
}

void ExprCode::negate() {
    Operand operand;
    if (pop(operand)) addStep({byKind<Negate>(operand.kind), operand, {}, nullptr});
}

void ExprCode::call(Function function) {
    Operand operand;
    if (pop(operand)) addStep({byKind<Call>(operand.kind), operand, {}, function});
}

void ExprCode::random() {
    Operand operand;
    if (pop(operand)) addStep({byKind<Random>(operand.kind), operand, {}, nullptr});
}

bool ExprCode::finish() {
    if (broken_ || operands_.size() != 1) return false;
    const Operand whole = operands_.back();
    // A lone constant or variable gets a step of its own.
    if (whole.kind != Kind::Step) {
        operands_.pop_back();
        addStep({byKind<Whole>(whole.kind), whole, {}, nullptr});
        if (broken_) return false;
    }
    whole_ = operands_.back().index;
    return true;
}

}  // namespace sylvo
