#include "foundation/ExprCode.h"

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

template <Kind K>
struct Negate {
    static constexpr ExprCode::Evaluate value = negateStep<K>;
};
template <Kind K>
struct Call {
    static constexpr ExprCode::Evaluate value = callStep<K>;
};
template <Kind K>
struct Random {
    static constexpr ExprCode::Evaluate value = randomStep<K>;
};
template <Kind K>
struct Whole {
    static constexpr ExprCode::Evaluate value = wholeStep<K>;
};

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

void ExprCode::binary(Op op) {
    Operand left, right;
    if (!pop(right) || !pop(left)) return;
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
