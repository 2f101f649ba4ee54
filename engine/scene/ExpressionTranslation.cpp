#include "scene/ExpressionTranslation.h"

#include <cctype>
#include <string_view>
#include <vector>

namespace sylvo {

namespace {

struct Token {
    std::string text;
    bool group = false;
};

struct ClassicVariable {
    std::string_view classic;
    char engine;
};

constexpr ClassicVariable kVariables[] = {
    {"frame", 'f'}, {"ftime", 'a'}, {"iter", 'i'}, {"chdrn", 'n'}, {"rec", '0'}};

const ClassicVariable* classicVariable(const std::string& text) {
    for (const ClassicVariable& variable : kVariables) {
        if (variable.classic == text) return &variable;
    }
    return nullptr;
}

bool isOperator(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

// The position of the ")" that closes a group opened just before `from`, or
// the text's end when the group is never closed.
size_t closingParenthesis(std::string_view text, size_t from) {
    int depth = 0;
    for (size_t i = from; i < text.size(); ++i) {
        if (text[i] == '(') {
            ++depth;
        } else if (text[i] == ')') {
            if (depth == 0) return i;
            --depth;
        }
    }
    return text.size();
}

std::vector<Token> tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::string pending;
    auto flushPending = [&] {
        if (!pending.empty()) tokens.push_back({pending, false});
        pending.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c))) break;
        if (c == '(') {
            flushPending();
            const size_t close = closingParenthesis(text, i + 1);
            tokens.push_back({std::string(text.substr(i + 1, close - i - 1)), true});
            i = close + 1;
            continue;
        }
        if (isOperator(c)) {
            flushPending();
            tokens.push_back({std::string(1, c), false});
        } else {
            pending += c;
        }
        ++i;
    }
    flushPending();
    return tokens;
}

// False when the groups nest deeper than the limit.
bool translate(const std::string& text, int depth, std::string& out) {
    if (depth > kMaxExpressionNesting) return false;
    const std::vector<Token> tokens = tokenize(text);
    out.clear();
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        std::string translated;
        if (const ClassicVariable* variable = classicVariable(token.text)) {
            translated.assign(1, variable->engine);
            ++i;  // the token after a classic name goes
        } else if (token.text == text || !token.group) {
            // A plain token holds no group, operator or blank, so it would
            // come back unchanged; the whole text ends the recursion.
            translated = token.text;
        } else if (!translate(token.text, depth + 1, translated)) {
            return false;
        }
        if (token.group) {
            out += '(';
            out += translated;
            out += ')';
        } else {
            out += translated;
        }
    }
    return true;
}

}  // namespace

std::string translateExpression(const std::string& text) {
    std::string out;
    if (!translate(text, 0, out)) return text;
    return out;
}

}  // namespace sylvo
