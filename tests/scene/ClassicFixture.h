#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "scene/ClassicBlock.h"
#include "scene/Struct.h"

namespace sylvo::test {

// The block tree of a classic file text.
inline std::unique_ptr<ClassicBlock> readClassicText(const std::string& text) {
    auto root = std::make_unique<ClassicBlock>();
    std::istringstream in(text);
    root->read(in);
    return root;
}

// A Struct read from «Struct {», the given lines and «}».
inline Struct structFrom(const std::string& body) {
    const auto root = readClassicText("Struct {\n" + body + "}\n");
    if (root->subBlocks.empty()) return Struct();
    return Struct(*root->subBlocks.front().second);
}

}  // namespace sylvo::test
