#include "scene/ClassicBlock.h"

#include <new>
#include <streambuf>

#include "foundation/Log.h"
#include "scene/ClassicText.h"

namespace sylvo {

namespace {

enum class LineStatus { Read, Truncated, End };

// Reads one line up to a line feed, which is consumed and not kept. NUL bytes
// are ordinary characters. Characters past the longest line are dropped; a
// carriage return just before the line feed is the line's ending, so dropping
// it alone does not count as cutting the line. The characters gather in a
// buffer of the longest line's size and go into `line` at once.
LineStatus readLine(std::streambuf& buffer, std::string& line) {
    char kept[ClassicBlock::kMaxLineLength];
    size_t length = 0;
    size_t dropped = 0;
    bool droppedOnlyReturn = true;
    bool any = false;
    for (int c = buffer.sbumpc(); c != std::char_traits<char>::eof(); c = buffer.sbumpc()) {
        any = true;
        if (c == '\n') break;
        if (length < ClassicBlock::kMaxLineLength) {
            kept[length++] = static_cast<char>(c);
        } else {
            ++dropped;
            droppedOnlyReturn = dropped == 1 && c == '\r';
        }
    }
    line.assign(kept, length);
    const bool truncated = dropped > 0 && !droppedOnlyReturn;
    if (!any) return LineStatus::End;
    return truncated ? LineStatus::Truncated : LineStatus::Read;
}

void stripCarriageReturns(std::string& line) {
    if (!line.empty() && line.front() == '\r') line.erase(0, 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
}

bool closesBlock(const std::string& line) {
    size_t opening = 0;
    size_t closing = 0;
    for (const char c : line) {
        if (c == '{') ++opening;
        if (c == '}') ++closing;
    }
    return closing > opening;
}

}  // namespace

ClassicBlock::~ClassicBlock() {
    // Detach every descendant into one list before it dies, so each block is
    // destroyed with no sub-blocks of its own.
    std::vector<std::unique_ptr<ClassicBlock>> pending;
    for (SubBlock& sub : subBlocks) pending.push_back(std::move(sub.second));
    subBlocks.clear();
    while (!pending.empty()) {
        std::unique_ptr<ClassicBlock> block = std::move(pending.back());
        pending.pop_back();
        if (!block) continue;
        for (SubBlock& sub : block->subBlocks) pending.push_back(std::move(sub.second));
        block->subBlocks.clear();
    }
}

bool ClassicBlock::read(std::istream& in) {
    if (in.fail() || in.rdbuf() == nullptr) return false;
    std::streambuf& buffer = *in.rdbuf();

    // The blocks still open, innermost last; the reader itself never recurses.
    std::vector<ClassicBlock*> open{this};
    bool warnedLongLine = false;
    std::string line;
    while (!open.empty()) {
        const LineStatus status = readLine(buffer, line);
        if (status == LineStatus::End) {
            in.setstate(std::ios::eofbit | std::ios::failbit);
            break;
        }
        if (status == LineStatus::Truncated && !warnedLongLine) {
            logWarning("Classic file: a line longer than 1023 characters was cut");
            warnedLongLine = true;
        }
        if (line.empty()) continue;
        stripCarriageReturns(line);
        ClassicBlock& current = *open.back();

        if (!line.empty() && line.back() == '{') {
            std::unique_ptr<ClassicBlock> child(new (std::nothrow) ClassicBlock);
            if (!child) return false;
            ClassicBlock* opened = child.get();
            std::string_view rest = line;
            current.subBlocks.emplace_back(std::string(splitFirstView(rest, ' ')), std::move(child));
            open.push_back(opened);
        } else if (!line.empty() && line.back() == '}' && closesBlock(line)) {
            if (line.size() > 1) {
                line.pop_back();
                current.attributeLines.push_back(std::move(line));
            }
            open.pop_back();
        } else {
            current.attributeLines.push_back(std::move(line));
        }
    }
    return true;
}

}  // namespace sylvo
