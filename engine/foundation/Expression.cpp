/*
 * Turns a text into a shared tree plus an optional list of steps, and evaluates through the steps
 * when they exist, otherwise through the tree.
 */
#include "foundation/Expression.h"

#include <new>

#include "foundation/ExprCode.h"
#include "foundation/ExpressionParser.h"
#include "foundation/FunctionNode.h"

namespace sylvo {

bool Expression::setExpression(const std::string& text) {
    root_.reset();
    code_.reset();
    letters_.clear();
    std::set<char> letters;
    // A lone "sin" becomes "sin(x)", so x then appears among the variables.
    std::unique_ptr<ExprNode> tree = isFunctionName(text) ? parseExpression(text + "(x)", letters)
                                                          : parseExpression(text, letters);
    if (!tree) return false;
    std::unique_ptr<ExprCode> code(new (std::nothrow) ExprCode);
    if (code) {
        tree->appendCode(*code);
        // Steps that do not finish are dropped, which leaves code_ null and evaluation to the
        // tree.
        if (code->finish()) code_ = std::move(code);
    }
    root_ = std::move(tree);
    letters_ = std::move(letters);
    return true;
}

std::string Expression::getExpression() const { return root_ ? root_->toString() : std::string(); }

double Expression::evaluate(const VariableMap& variables) const {
    if (code_) return code_->run(variables);
    return root_ ? root_->evaluate(variables) : 0.0;
}

}  // namespace sylvo
