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

double NegateNode::evaluate(const VariableMap& variables) const {
    return child_ ? -child_->evaluate(variables) : 0.0;
}

void NegateNode::appendText(std::string& out) const {
    if (!child_) return;
    out += '-';
    child_->appendText(out);
}

double VariableNode::evaluate(const VariableMap& variables) const {
    const auto found = variables.find(letter_);
    return found == variables.end() ? 0.0 : found->second;
}

void ConstantNode::appendText(std::string& out) const { appendDecimal(out, value_); }

}  // namespace sylvo
