#pragma once

#include <memory>
#include <set>
#include <string>

#include "foundation/VariableMap.h"

namespace sylvo {

class ExprCode;
class ExprNode;

// One parsed expression text. Copies share the immutable parse tree, and
// operator!= compares tree identity, never texts. Beside the tree it keeps
// the tree's steps in evaluation order, which give the same values faster.
class Expression {
public:
    Expression() = default;
    virtual ~Expression() = default;
    Expression(const Expression&) = default;
    Expression& operator=(const Expression&) = default;

    virtual bool isValid() const { return root_ != nullptr; }
    virtual bool isInvalid() const { return root_ == nullptr; }
    // Parses `text` (a lone function keyword gets "(x)" appended). The old
    // tree is dropped whether or not the new text parses.
    virtual bool setExpression(const std::string& text);
    // The printed tree, "" when invalid.
    virtual std::string getExpression() const;
    virtual double evaluate(const VariableMap& variables) const;

    std::set<char> getVariables() const { return letters_; }
    bool operator!=(const Expression& other) const { return root_ != other.root_; }
    bool operator==(const Expression& other) const { return root_ == other.root_; }

private:
    std::shared_ptr<const ExprNode> root_;
    // Null when the tree is too deep for the steps' stack (the tree then
    // evaluates itself) or their memory could not be had.
    std::shared_ptr<const ExprCode> code_;
    std::set<char> letters_;
};

}  // namespace sylvo
