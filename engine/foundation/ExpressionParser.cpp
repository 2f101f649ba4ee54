#include "foundation/ExpressionParser.h"

#include <new>
#include <vector>

#include "foundation/DecimalText.h"
#include "foundation/ExprNodes.h"
#include "foundation/FunctionNode.h"

// Grammar in brief: a text is cut into tokens at the operators + - * / ^ and
// at parenthesised groups (a group is one token holding the text between the
// parentheses; an unmatched "(" takes the rest of the text). Tokens then
// alternate between operands and binary operators; a "-" where an operand is
// due is a unary minus on the next operand. A function keyword takes the next
// token as its argument; a longer token is parsed again on its own, unless it
// is the whole text. Operators combine left to right, "^" first, then "*" and
// "/", then "+" and "-".

namespace sylvo {

namespace {

bool isOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/' || c == '^'; }

bool isNumberToken(std::string_view token) {
    for (char c : token) {
        if ((c < '0' || c > '9') && c != '.') return false;
    }
    return true;
}

// Deepest nesting of "(" in the text; a ")" never takes it below zero.
int nestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    for (char c : text) {
        if (c == '(') {
            if (++depth > deepest) deepest = depth;
        } else if (c == ')' && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::vector<std::string_view> tokenize(std::string_view text) {
    std::vector<std::string_view> tokens;
    size_t pendingStart = 0;
    size_t i = 0;
    auto flushPending = [&] {
        if (i > pendingStart) tokens.push_back(text.substr(pendingStart, i - pendingStart));
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '(') {
            flushPending();
            int depth = 1;
            size_t close = i + 1;
            for (; close < text.size(); ++close) {
                if (text[close] == '(') {
                    ++depth;
                } else if (text[close] == ')' && --depth == 0) {
                    break;
                }
            }
            tokens.push_back(text.substr(i + 1, close - i - 1));
            i = close < text.size() ? close + 1 : text.size();
            pendingStart = i;
        } else if (isOperator(c)) {
            flushPending();
            tokens.push_back(text.substr(i, 1));
            pendingStart = ++i;
        } else {
            ++i;
        }
    }
    flushPending();
    return tokens;
}

template <class Node, class... Args>
std::unique_ptr<ExprNode> makeNode(Args&&... args) {
    // A failed allocation initialises nothing, so no child is moved from.
    return std::unique_ptr<ExprNode>(new (std::nothrow) Node(std::forward<Args>(args)...));
}

std::unique_ptr<ExprNode> makeBinary(char op, std::unique_ptr<ExprNode>& left, std::unique_ptr<ExprNode>& right) {
    switch (op) {
        case '+': return makeNode<AddNode>(std::move(left), std::move(right));
        case '-': return makeNode<SubtractNode>(std::move(left), std::move(right));
        case '*': return makeNode<MultiplyNode>(std::move(left), std::move(right));
        case '/': return makeNode<DivideNode>(std::move(left), std::move(right));
        default: return makeNode<PowerNode>(std::move(left), std::move(right));
    }
}

// One precedence level: every operator of `level` joins its two neighbours,
// left to right; the others stay for a later level.
bool combineLevel(std::vector<std::unique_ptr<ExprNode>>& operands, std::vector<char>& operators,
                  std::string_view level) {
    size_t keptOperands = 0;
    size_t keptOperators = 0;
    for (size_t i = 0; i < operators.size(); ++i) {
        if (level.find(operators[i]) != std::string_view::npos) {
            std::unique_ptr<ExprNode> joined = makeBinary(operators[i], operands[keptOperands], operands[i + 1]);
            if (!joined) return false;
            operands[keptOperands] = std::move(joined);
        } else {
            operators[keptOperators++] = operators[i];
            if (++keptOperands != i + 1) operands[keptOperands] = std::move(operands[i + 1]);
        }
    }
    operands.resize(keptOperands + 1);
    operators.resize(keptOperators);
    return true;
}

class Parser {
public:
    explicit Parser(std::set<char>& letters) : letters_(letters) {}

    std::unique_ptr<ExprNode> parse(std::string_view text, int depth);

private:
    std::unique_ptr<ExprNode> operand(const std::vector<std::string_view>& tokens, size_t& k, std::string_view text,
                                      int depth, bool& ignored);

    std::set<char>& letters_;
};

// The operand that starts at tokens[k]; k moves past a consumed function
// argument. A trailing function keyword is `ignored` and makes no operand.
std::unique_ptr<ExprNode> Parser::operand(const std::vector<std::string_view>& tokens, size_t& k,
                                          std::string_view text, int depth, bool& ignored) {
    const std::string_view token = tokens[k];
    ignored = false;
    if (isFunctionName(token)) {
        if (k + 1 == tokens.size()) {
            ignored = true;
            return nullptr;
        }
        std::unique_ptr<ExprNode> argument = parse(tokens[++k], depth + 1);
        if (!argument) return nullptr;
        return createFunctionNode(token, argument);
    }
    if (isNumberToken(token)) return makeNode<ConstantNode>(readLeadingDecimal(token));
    if (token.size() == 1) {
        // A parenthesis as a variable would print into a text that no
        // longer groups as it did ("(sin))" would print as "sin())").
        if (token[0] == '(' || token[0] == ')') return nullptr;
        letters_.insert(token[0]);
        return makeNode<VariableNode>(token[0]);
    }
    if (token == text) return nullptr;
    std::unique_ptr<ExprNode> inner = parse(token, depth + 1);
    if (!inner) return nullptr;
    return makeNode<ParenthesisNode>(std::move(inner));
}

std::unique_ptr<ExprNode> Parser::parse(std::string_view text, int depth) {
    // Each level of recursion enters a group or a token of a group, so the
    // nesting check on the whole text bounds it; this is the backstop.
    if (depth > kMaxExpressionNesting + 1) return nullptr;
    const std::vector<std::string_view> tokens = tokenize(text);
    std::vector<std::unique_ptr<ExprNode>> operands;
    std::vector<char> operators;
    bool afterOperator = false;
    bool negationPending = false;
    for (size_t k = 0; k < tokens.size(); ++k) {
        const std::string_view token = tokens[k];
        if (token.empty()) break;
        if (token.size() == 1 && isOperator(token[0])) {
            if (k == 0 || afterOperator) {
                if (token[0] != '-') return nullptr;
                negationPending = true;
            } else {
                operators.push_back(token[0]);
                afterOperator = true;
            }
            continue;
        }
        bool ignored = false;
        std::unique_ptr<ExprNode> node = operand(tokens, k, text, depth, ignored);
        if (ignored) continue;
        if (!node) return nullptr;
        if (negationPending) {
            node = makeNode<NegateNode>(std::move(node));
            if (!node) return nullptr;
            negationPending = false;
        }
        operands.push_back(std::move(node));
        afterOperator = false;
    }
    if (operands.size() != operators.size() + 1) return nullptr;
    if (!combineLevel(operands, operators, "^") || !combineLevel(operands, operators, "*/") ||
        !combineLevel(operands, operators, "+-")) {
        return nullptr;
    }
    return std::move(operands.front());
}

}  // namespace

std::unique_ptr<ExprNode> parseExpression(std::string_view text, std::set<char>& letters) {
    if (text.size() > kMaxExpressionLength || nestingDepth(text) > kMaxExpressionNesting) return nullptr;
    std::set<char> found;
    Parser parser(found);
    std::unique_ptr<ExprNode> tree = parser.parse(text, 0);
    if (tree) letters.insert(found.begin(), found.end());
    return tree;
}

}  // namespace sylvo
