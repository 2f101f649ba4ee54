/*
 * Defines the operators, groups, variables and constants of a parsed expression as small tree
 * nodes. A parent owns its children through unique_ptr, and each request to evaluate, print or
 * emit steps runs down the tree and is combined on the way back. The binary operators share one
 * template, and a small operator struct supplies what differs between them. Nothing changes a node
 * after its construction.
 */
#pragma once

#include <cmath>
#include <memory>

#include "foundation/ExprCode.h"
#include "foundation/ExprNode.h"

namespace sylvo {

// Two operands and an operator. A node missing either child evaluates to 0.0
// and prints as the empty text.
class BinaryNode : public ExprNode {
public:
    BinaryNode(std::unique_ptr<ExprNode> left, std::unique_ptr<ExprNode> right)
        : left_(std::move(left)), right_(std::move(right)) {}

protected:
    // Tested before either child is dereferenced, because the constructor accepts null pointers.
    bool complete() const { return left_ && right_; }
    void appendWith(std::string& out, char symbol) const;

    std::unique_ptr<ExprNode> left_;
    std::unique_ptr<ExprNode> right_;
};

// The binary node of one operator; `Op` gives its symbol and its arithmetic.
template <class Op>
class BinaryOpNode final : public BinaryNode {
public:
    using BinaryNode::BinaryNode;

    double evaluate(const VariableMap& variables) const override {
        if (!complete()) return 0.0;
        // Named locals fix the order, left first. As arguments of one call the two could run in
        // either order, and operands that draw from the shared rnd generator could then swap their
        // values.
        const double left = left_->evaluate(variables);
        const double right = right_->evaluate(variables);
        return Op::apply(left, right);
    }
    void appendText(std::string& out) const override { appendWith(out, Op::symbol); }
    void appendCode(ExprCode& code) const override {
        if (!complete()) {
            // Puts a constant in place of the operation, so that the steps give the same 0.0 as
            // evaluate.
            code.constant(0.0);
            return;
        }
        left_->appendCode(code);
        right_->appendCode(code);
        code.binary(Op::code);
    }
};

// In each operator struct, code, symbol and apply must describe the same operation: the steps use
// code, the tree uses apply, and symbol has to parse back to the same node.
struct AddOp {
    static constexpr ExprCode::Op code = ExprCode::Op::Add;
    static constexpr char symbol = '+';
    static double apply(double a, double b) { return a + b; }
};
struct SubtractOp {
    static constexpr ExprCode::Op code = ExprCode::Op::Subtract;
    static constexpr char symbol = '-';
    static double apply(double a, double b) { return a - b; }
};
struct MultiplyOp {
    static constexpr ExprCode::Op code = ExprCode::Op::Multiply;
    static constexpr char symbol = '*';
    static double apply(double a, double b) { return a * b; }
};
struct DivideOp {
    static constexpr ExprCode::Op code = ExprCode::Op::Divide;
    static constexpr char symbol = '/';
    // A zero divisor is not special: with IEEE doubles 1/0 gives infinity and 0/0 gives NaN.
    static double apply(double a, double b) { return a / b; }
};
struct PowerOp {
    static constexpr ExprCode::Op code = ExprCode::Op::Power;
    static constexpr char symbol = '^';
    // The parser joins powers left to right, so 2^3^2 arrives here as (2^3)^2 = 64. A negative
    // base with a fractional exponent gives NaN.
    static double apply(double a, double b) { return std::pow(a, b); }
};

using AddNode = BinaryOpNode<AddOp>;
using SubtractNode = BinaryOpNode<SubtractOp>;
using MultiplyNode = BinaryOpNode<MultiplyOp>;
using DivideNode = BinaryOpNode<DivideOp>;
using PowerNode = BinaryOpNode<PowerOp>;

// One operand under a prefix; a node missing its child evaluates to 0.0 and
// prints as the empty text.
class UnaryNode : public ExprNode {
public:
    explicit UnaryNode(std::unique_ptr<ExprNode> child) : child_(std::move(child)) {}

protected:
    std::unique_ptr<ExprNode> child_;
};

// A parenthesised group of the source text, kept so that it prints again.
class ParenthesisNode final : public UnaryNode {
public:
    using UnaryNode::UnaryNode;
    double evaluate(const VariableMap& variables) const override;
    void appendText(std::string& out) const override;
    void appendCode(ExprCode& code) const override;
};

// The parser wraps the operand in this node before it joins any operators, so -2^2 is (-2)^2 = 4.
// Its text "-2^2" parses back to the same tree.
class NegateNode final : public UnaryNode {
public:
    using UnaryNode::UnaryNode;
    double evaluate(const VariableMap& variables) const override;
    void appendText(std::string& out) const override;
    void appendCode(ExprCode& code) const override;
};

// A one-letter variable; a letter absent from the map reads 0.0.
class VariableNode final : public ExprNode {
public:
    explicit VariableNode(char letter) : letter_(letter) {}
    double evaluate(const VariableMap& variables) const override;
    void appendText(std::string& out) const override { out += letter_; }
    void appendCode(ExprCode& code) const override { code.variable(letter_); }

private:
    // Kept as the character that was parsed, which serves both as the map key and as the printed
    // text.
    char letter_;
};

class ConstantNode final : public ExprNode {
public:
    explicit ConstantNode(double value) : value_(value) {}
    double evaluate(const VariableMap&) const override { return value_; }
    void appendText(std::string& out) const override;
    void appendCode(ExprCode& code) const override { code.constant(value_); }

private:
    double value_;
};

}  // namespace sylvo
