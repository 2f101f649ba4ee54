#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/VariableMap.h"

namespace sylvo {

// A parse tree compiled for evaluation: each operator becomes a step whose
// evaluation function is made for the kinds of its operands, so that
// constants and variables are read in place and no virtual call is made
// for them. Each step does the arithmetic of its node with the same
// operands in the same order (the left one first), so it gives the tree's
// value bit for bit, and evaluating allocates nothing. Built once per tree
// by the nodes' appendCode, which hands the steps over children first. The
// product of sin and cos of one variable is one step.
class ExprCode {
public:
    enum class Op : uint8_t { Add, Subtract, Multiply, Divide, Power };
    using Function = double (*)(double);

    void constant(double value);
    void variable(char letter);
    // Takes the two newest operands (left the older) and makes op of them.
    void binary(Op op);
    void negate();
    // function(newest operand).
    void call(Function function);
    // (2g - 1) * newest operand, where g is the next draw of the expression
    // generator, drawn before the operand is evaluated.
    void random();

    // Ends the building; false when a step could not be stored or the steps
    // do not make exactly one value (the code is then not to be run).
    bool finish();
    // The value of the steps; only for finished code.
    double run(const VariableMap& variables) const {
        const Step& whole = steps_[whole_];
        return whole.evaluate(steps_.data(), whole, variables);
    }

    // Where a step finds an operand: another step, or a constant or a
    // variable kept in the step itself.
    enum class Kind : uint8_t { Step, Constant, Variable };
    struct Operand {
        Kind kind = Kind::Constant;
        uint32_t index = 0;  // the step, or the letter as an unsigned byte
        double value = 0.0;
    };
    struct Step;
    using Evaluate = double (*)(const Step* steps, const Step& self, const VariableMap& variables);
    struct Step {
        Evaluate evaluate;
        Operand left;
        Operand right;
        Function function;
    };

private:
    void push(const Operand& operand);
    bool pop(Operand& operand);
    void addStep(const Step& step);
    bool isCallOfVariable(const Operand& operand, Function function, uint32_t* letter) const;
    bool fuseSinCos(const Operand& left, const Operand& right);

    std::vector<Step> steps_;
    std::vector<Operand> operands_;
    size_t whole_ = 0;  // the step that gives the value
    bool broken_ = false;
};

}  // namespace sylvo
