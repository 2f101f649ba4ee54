#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

namespace sylvo {

// Letter -> value; an absent letter reads 0.0.
using VariableMap = std::map<char, double>;

class ExprNode;

// One parsed expression text. Copies share the immutable parse tree, and
// operator!= compares tree identity, never texts.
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
    std::set<char> letters_;
};

}  // namespace sylvo
