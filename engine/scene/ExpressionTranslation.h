#pragma once

#include <string>

namespace sylvo {

// Rewrites an expression of the classic plant program for the engine's
// expression language. The classic variables become engine letters: "frame"
// f, "ftime" a, "iter" i, "chdrn" n and "rec" the digit 0; the token right
// after such a name (its empty argument list, or an operator) is dropped.
//
// The text is cut into plain tokens (runs of characters), the operators
// + - * / and parenthesised groups; white space outside a group ends the text.
// Groups are rewritten recursively. A text nested deeper than
// kMaxExpressionNesting groups is returned unchanged, and the expression
// parser then refuses it as it refuses any text nested that deep.
std::string translateExpression(const std::string& text);

inline constexpr int kMaxExpressionNesting = 256;

}  // namespace sylvo
