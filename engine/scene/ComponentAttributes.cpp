/*
 * Fills a ComponentAttributes from the parsed text of a component block. readBlock sends each
 * attribute line, split into keyword and value, to readLine and then each nested block to
 * readSubBlock. Both find the target field through tables that pair a keyword with a member
 * pointer, so a new keyword of a plain kind needs only a field and a table row. Keywords that
 * match nothing are skipped, and fields the block does not mention keep what they held.
 */
#include "scene/ComponentAttributes.h"

#include <string_view>

#include "scene/ClassicBlock.h"
#include "scene/ClassicNumbers.h"
#include "scene/ClassicText.h"
#include "scene/KeywordTable.h"

namespace sylvo {

namespace {

using C = ComponentAttributes;

constexpr std::string_view kComponentKeywords[] = {"Camera", "Horn", "Hydra", "HyperPatch", "Leaf",
                                                   "PhiBall", "Prune", "Revo", "Tree", "Wreath"};

// Curve lines that mean the same in every kind of component block. "Scale",
// "Shape" and "Dense" depend on the block and are handled apart.
constexpr KeywordField<C, CurveValue> kCurveLines[] = {
    {"Steps", &C::steps}, {"Flap", &C::flap},   {"Screw", &C::screw}, {"RotX", &C::rotX},
    {"RotY", &C::rotY},   {"RotZ", &C::rotZ},   {"TrX", &C::trX},     {"TrY", &C::trY},
    {"TrZ", &C::trZ},     {"Fan", &C::fan},     {"Trans", &C::trans}, {"Angle", &C::angle},
    {"Twist", &C::twist}, {"Spin", &C::spin}};

constexpr KeywordField<C, Vector> kVectorLines[] = {
    {"Length", &C::length},     {"Len", &C::length},       {"Branch_Num", &C::branchNum},
    {"KruschtlKnots", &C::kruschtlKnots},                  {"IniScale", &C::iniScale},
    {"Number", &C::number},     {"Radius", &C::radius},    {"Influence", &C::influence},
    {"Translation", &C::translation}};

// The keyword alone sets these to true, whatever value follows it, and no line sets them back. The
// flags in kTrueFlags do take their value from the line.
constexpr KeywordField<C, bool> kPresenceFlags[] = {
    {"Smooth", &C::smooth}, {"Spline", &C::spline}, {"ApplyShape", &C::applyShape}};

constexpr KeywordField<C, bool> kTrueFlags[] = {
    {"Top", &C::top}, {"Deform_Points", &C::deformPoints}, {"Separator", &C::separator}};

constexpr KeywordField<C, int32_t> kIntegerLines[] = {{"Characteristic", &C::characteristic}, {"Pairs", &C::pairs}};

constexpr KeywordField<C, uint16_t> kWordLines[] = {
    {"Version", &C::version}, {"Basis", &C::basis}, {"Method", &C::method}, {"Operation", &C::operation}};

// A name may stand here and in a line table with another target: a "Screw" line sets the curve
// screw, a "Screw" block the list screwPoints. "ShapeKnots" and "Shape" share one list, so the
// later of the two blocks replaces the earlier.
constexpr KeywordField<C, std::vector<Vector>> kPointBlocks[] = {
    {"Knots", &C::knots},
    {"ShapeKnots", &C::shapeKnots},
    {"Shape", &C::shapeKnots},
    {"Branchiness", &C::branchiness},
    {"Scale", &C::scalePoints},
    {"GeomScale", &C::geomScale},
    {"Deviate", &C::deviate},
    {"Screw", &C::screwPoints},
    {"Angle", &C::anglePoints},
    {"Phototropism", &C::phototropism},
    {"Gravitropism", &C::gravitropism},
    {"Kruschtl", &C::kruschtl},
    {"Dense", &C::densePoints},
    {"Patch_Points", &C::patchPoints}};

bool scaleIsCurveIn(const std::string& blockName) {
    return blockName == "Horn" || blockName == "PhiBall" || blockName == "Hydra";
}

}  // namespace

bool isComponentKeyword(const std::string& name) {
    for (const std::string_view keyword : kComponentKeywords) {
        if (keyword == name) return true;
    }
    return false;
}

void ComponentAttributes::readBlock(const std::string& name, const ClassicBlock& block) {
    type = name;
    for (const std::string& line : block.attributeLines) {
        const KeywordValue split = splitKeyword(line);
        readLine(name, split.keyword, split.value);
    }
    // Lines and nested blocks write different fields, so only the order within each group counts.
    // The second member must point to a block, since it is dereferenced here.
    for (const ClassicBlock::SubBlock& sub : block.subBlocks) readSubBlock(sub.first, *sub.second);
}

void ComponentAttributes::readLine(const std::string& blockName, const std::string& keyword,
                                   const std::string& value) {
    if (keyword == "Segments") {
        if (blockName == "Leaf") {
            // A Leaf gives one number: a value of 12 makes (12, 12, 12), while other blocks read a
            // whole vector.
            const double count = parseReal(value);
            segments = Vector(count, count, count);
        } else {
            parseVector(value, segments);
        }
    } else if (keyword == "Scale") {
        if (scaleIsCurveIn(blockName)) {
            parseCurveValue(scaleCurve, value);
        } else {
            parseRangedVector(value, scaleRange);
        }
    } else if (keyword == "Shape" || keyword == "Dense") {
        // A Tree skips these lines and keeps both curves as they were; createTree takes shapeKnots
        // and densePoints instead.
        if (blockName != "Tree") parseCurveValue(keyword == "Shape" ? shape : dense, value);
    } else if (keyword == "MoveScale") {
        moveScale = parseReal(value);
    } else if (CurveValue* curve = fieldFor(*this, kCurveLines, keyword)) {
        // The line tables are tried in turn from this test on. No keyword stands in two of them,
        // so their order does not change the result.
        parseCurveValue(*curve, value);
    } else if (Vector* vector = fieldFor(*this, kVectorLines, keyword)) {
        parseVector(value, *vector);
    } else if (bool* present = fieldFor(*this, kPresenceFlags, keyword)) {
        *present = true;
    } else if (bool* flag = fieldFor(*this, kTrueFlags, keyword)) {
        *flag = readTrueFlag(value);
    } else if (int32_t* integer = fieldFor(*this, kIntegerLines, keyword)) {
        *integer = parseInteger(value);
    } else if (uint16_t* word = fieldFor(*this, kWordLines, keyword)) {
        *word = readWord16(value);
    }
}

void ComponentAttributes::readSubBlock(const std::string& name, const ClassicBlock& block) {
    if (name == "Ribs" || name == "Branches") {
        readNameList(block, ribs);
    } else if (std::vector<Vector>* points = fieldFor(*this, kPointBlocks, name)) {
        *points = readPointList(block);
    }
}

}  // namespace sylvo
