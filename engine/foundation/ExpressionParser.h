#pragma once

#include <memory>
#include <set>
#include <string_view>

#include "foundation/ExprNode.h"

namespace sylvo {

// The longest text and the deepest parenthesis nesting that parse.
inline constexpr size_t kMaxExpressionLength = 4096;
inline constexpr int kMaxExpressionNesting = 256;

// The tree of `text`, or null when the text does not parse. On success the
// letters of the tree's variables are added to `letters`; on failure
// `letters` is left as it was.
std::unique_ptr<ExprNode> parseExpression(std::string_view text, std::set<char>& letters);

}  // namespace sylvo
