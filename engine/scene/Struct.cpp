/*
 * Fills a Struct from a parsed block, lines first and sub-blocks after. Nested blocks are handed
 * to the primitive, the component or the shared list and transform readers, and names that match
 * nothing are skipped.
 */
#include "scene/Struct.h"

#include "scene/ClassicBlock.h"
#include "scene/ClassicText.h"

namespace sylvo {

void Struct::read(const ClassicBlock& block) {
    *this = Struct();
    // The reset must come first: readFields writes only what the block names, so values from an
    // earlier read would otherwise remain.
    readFields(block);
}

void Struct::readFields(const ClassicBlock& block) {
    for (const std::string& line : block.attributeLines) {
        const KeywordValue split = splitKeyword(line);
        const std::string& keyword = split.keyword;
        if (keyword == "Name") name = readQuoted(split.value);
        else if (keyword == "Photo_Dir") photoDir = split.value;
        else if (keyword == "Photo_Mode") photoMode = split.value;
        else if (keyword == "Photo") parseVector(split.value, photo);
        else if (keyword == "Existence") parseCurveValue(existence, split.value);
        else if (keyword == "Hide") hide = true;
        else if (keyword == "Reference") reference = true;
    }
    for (const ClassicBlock::SubBlock& sub : block.subBlocks) {
        const ClassicBlock& inner = *sub.second;
        if (sub.first == "Children") readNameList(inner, children);
        else if (sub.first == "Primitive") primitive.read(inner);
        else if (sub.first == "Transform") readTransform(inner, scale, rotation, translation);
        else if (sub.first == "Switch") switchWords = readSwitchList(inner);
    }
    // A second pass keeps component blocks after the others, even when one stands before
    // "Primitive" in the file.
    for (const ClassicBlock::SubBlock& sub : block.subBlocks) {
        if (isComponentKeyword(sub.first)) component.readBlock(sub.first, *sub.second);
    }
}

}  // namespace sylvo
