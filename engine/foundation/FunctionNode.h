#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "foundation/ExprNode.h"

namespace sylvo {

// A one-argument function of the expression language. Without an argument
// (the parser always gives one) it reads the argument as 0.0 and prints "0".
class FunctionNode : public ExprNode {
public:
    explicit FunctionNode(std::unique_ptr<ExprNode> argument) : argument_(std::move(argument)) {}

    // The identity; the other functions override it.
    double evaluate(const VariableMap& variables) const override { return argumentValue(variables); }
    // keyword "(" argument ")"
    void appendText(std::string& out) const final;
    // The argument's steps; the other functions add their own after them.
    void appendCode(ExprCode& code) const override { appendArgumentCode(code); }
    // The keyword that names the function in a text.
    virtual const char* name() const = 0;

protected:
    double argumentValue(const VariableMap& variables) const {
        return argument_ ? argument_->evaluate(variables) : 0.0;
    }
    void appendArgumentCode(ExprCode& code) const;

private:
    std::unique_ptr<ExprNode> argument_;
};

// True when the whole text is a function keyword. "exp2" and "rndabs" are
// keywords without a function: they make no node.
bool isFunctionName(std::string_view text);

// The node of `keyword`, which then owns `argument`. Null for a text that
// names no function; `argument` then stays with the caller.
std::unique_ptr<FunctionNode> createFunctionNode(std::string_view keyword, std::unique_ptr<ExprNode>& argument);

}  // namespace sylvo
