/*
 * Holds the longer bodies of the expression nodes, which compute a value by recursion, print
 * themselves or append steps to an ExprCode. All three walks meet a missing child the same way, as
 * 0.0 or as no text, so the tree and its steps agree.
 */
#include "foundation/ExprNodes.h"

#include "foundation/DecimalText.h"

namespace sylvo {

void BinaryNode::appendWith(std::string& out, char symbol) const {
    if (!complete()) return;
    left_->appendText(out);
    out += symbol;
    right_->appendText(out);
}

double ParenthesisNode::evaluate(const VariableMap& variables) const {
    return child_ ? child_->evaluate(variables) : 0.0;
}

void ParenthesisNode::appendText(std::string& out) const {
    if (!child_) return;
    out += '(';
    child_->appendText(out);
    out += ')';
}

void ParenthesisNode::appendCode(ExprCode& code) const {
    if (child_) {
        // The group adds no step of its own; it matters only for printing.
        child_->appendCode(code);
    } else {
        code.constant(0.0);
    }
}

double NegateNode::evaluate(const VariableMap& variables) const {
    return child_ ? -child_->evaluate(variables) : 0.0;
}

void NegateNode::appendText(std::string& out) const {
    if (!child_) return;
    out += '-';
    child_->appendText(out);
}

void NegateNode::appendCode(ExprCode& code) const {
    if (child_) {
        child_->appendCode(code);
        // Has to follow the child's steps, whose result it negates.
        code.negate();
    } else {
        code.constant(0.0);
    }
}

double VariableNode::evaluate(const VariableMap& variables) const { return variables.get(letter_); }

void ConstantNode::appendText(std::string& out) const { appendDecimal(out, value_); }

}  // namespace sylvo
