#pragma once

#include <istream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sylvo {

// One brace block of a classic file as read: its attribute lines and its
// named sub-blocks, both in file order.
//
// The text is read line by line. A line ending in "{" opens a sub-block named
// by the text before its first blank; a line ending in "}" that holds more
// "}" than "{" closes exactly one block (any text before its last character
// stays as a last attribute line); every other line is an attribute line.
// One carriage return is removed at each end of a line, so the result does not
// depend on how the platform ends lines. A block left open at the end of the
// input ends there.
class ClassicBlock {
public:
    using SubBlock = std::pair<std::string, std::unique_ptr<ClassicBlock>>;

    // The longest line kept; longer lines are cut to this many characters.
    static constexpr size_t kMaxLineLength = 1023;

    ClassicBlock() = default;
    ClassicBlock(const ClassicBlock&) = delete;
    ClassicBlock& operator=(const ClassicBlock&) = delete;
    // Frees the whole tree below without recursing once per level.
    virtual ~ClassicBlock();

    // Reads the rest of `in` into this block. False when `in` had already
    // failed (the block is left untouched) or a sub-block could not be
    // allocated (what was read stays). Nesting depth costs heap, not stack.
    bool read(std::istream& in);

    std::vector<std::string> attributeLines;
    std::vector<SubBlock> subBlocks;
};

}  // namespace sylvo
