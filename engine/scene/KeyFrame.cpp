/*
 * Fills a key frame from a parsed block: attribute lines give the name and time, and the Model
 * sub-blocks all add to one map, so a Struct in a later Model replaces its namesake from an
 * earlier one.
 */
#include "scene/KeyFrame.h"

#include "scene/ClassicBlock.h"
#include "scene/ClassicNumbers.h"
#include "scene/ClassicText.h"

namespace sylvo {

void KeyFrame::read(const ClassicBlock& block) {
    *this = KeyFrame();
    for (const std::string& line : block.attributeLines) {
        const KeywordValue split = splitKeyword(line);
        if (split.keyword == "Name") {
            name = readQuoted(split.value);
        } else if (split.keyword == "Time") {
            // A repeated Time line overwrites both the text and the number.
            timeText = split.value;
            time = parseReal(timeText);
        }
    }
    for (const ClassicBlock::SubBlock& sub : block.subBlocks) {
        if (sub.first == "Model") readModel(*sub.second, this);
    }
}

bool readModel(const ClassicBlock& model, KeyFrame* keyFrame) {
    if (!keyFrame) return false;
    for (const ClassicBlock::SubBlock& sub : model.subBlocks) {
        if (sub.first != "Struct") continue;
        Struct object(*sub.second);
        // Copied first, since the next statement moves the object that holds the name.
        std::string key = object.name;
        keyFrame->structs.insert_or_assign(std::move(key), std::move(object));
    }
    return true;
}

}  // namespace sylvo
