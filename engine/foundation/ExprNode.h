#pragma once

#include <string>

#include "foundation/Expression.h"

namespace sylvo {

class ExprCode;

// A node of an immutable parse tree. A node owns its children and evaluates
// them left before right.
class ExprNode {
public:
    ExprNode() = default;
    ExprNode(const ExprNode&) = delete;
    ExprNode& operator=(const ExprNode&) = delete;
    virtual ~ExprNode() = default;

    virtual double evaluate(const VariableMap& variables) const = 0;
    // Appends the node's text to `out`, so printing a tree is linear in its size.
    virtual void appendText(std::string& out) const = 0;
    // Appends the node's evaluation steps (its children's first) to `code`.
    virtual void appendCode(ExprCode& code) const = 0;

    std::string toString() const {
        std::string text;
        appendText(text);
        return text;
    }
};

}  // namespace sylvo
