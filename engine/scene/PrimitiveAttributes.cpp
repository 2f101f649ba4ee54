/*
 * Turns the text lines and sub-blocks of a classic primitive into typed fields. Tables pair
 * keywords with members and are grouped by how the value is parsed; readLine tries them in turn
 * and writes through the pointer the lookup gives. Plain lines are handled before the sub-blocks,
 * which go to the shared transform and point-list readers or to readGfxColor. Keywords that match
 * nothing are passed over, and fields that no line names keep their values.
 */
#include "scene/PrimitiveAttributes.h"

#include <algorithm>
#include <limits>

#include "scene/ClassicBlock.h"
#include "scene/ClassicNumbers.h"
#include "scene/ClassicText.h"
#include "scene/KeywordTable.h"

namespace sylvo {

namespace {

using P = PrimitiveAttributes;

constexpr KeywordField<P, std::string> kQuotedLines[] = {
    {"Type", &P::type}, {"Color", &P::color}, {"Texture", &P::texture}, {"Texture_File", &P::textureFile}};

constexpr KeywordField<P, double> kRealLines[] = {
    {"Points", &P::points}, {"Resolution", &P::resolution}, {"Attractor_Center", &P::attractorCenter}};

constexpr KeywordField<P, int32_t> kIntegerLines[] = {
    {"Texture_Handler", &P::textureHandler}, {"Attractor_Mode", &P::attractorMode}};

constexpr KeywordField<P, bool> kTrueFlags[] = {{"Separator", &P::separator}, {"Deformable", &P::deformable}};

// The keyword alone sets these to true, whatever value follows it, and no line can set them back
// to false. The flags in kTrueFlags take their state from the value instead.
constexpr KeywordField<P, bool> kPresenceFlags[] = {{"Use_GFXColor", &P::useGfxColor},
                                                    {"Flat", &P::flat},
                                                    {"ApplyProfil3D", &P::applyProfil3D},
                                                    {"ApplyProfil", &P::applyProfil}};

constexpr KeywordField<P, Vector> kVectorLines[] = {
    {"TorusMinor", &P::torusMinor},         {"Texture_ScaleS", &P::textureScaleS},
    {"Texture_ScaleT", &P::textureScaleT},  {"Texture_ShiftS", &P::textureShiftS},
    {"Texture_ShiftT", &P::textureShiftT},  {"Texture_Speed", &P::textureSpeed},
    {"Alpha", &P::alpha},                   {"Attractor_Strength", &P::attractorStrength}};

constexpr KeywordField<P, ColorRGB> kColorLines[] = {
    {"AMBIENT", &P::ambient}, {"DIFFUSE", &P::diffuse}, {"SPECULAR", &P::specular}, {"EMISSION", &P::emission}};

// Narrowing a finite double beyond the float range is undefined; clamp it.
float toFloat(double value) {
    // The limit is held as a double so that the comparison happens before the narrowing: 1e39
    // becomes about 3.4e38.
    constexpr double limit = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -limit, limit));
}

}  // namespace

bool PrimitiveAttributes::read(const ClassicBlock& block) {
    for (const std::string& line : block.attributeLines) {
        const KeywordValue split = splitKeyword(line);
        readLine(split.keyword, split.value);
    }
    for (const ClassicBlock::SubBlock& sub : block.subBlocks) {
        if (sub.first == "Transform") {
            readTransform(*sub.second, scale, rotation, translation);
        } else if (sub.first == "GFXColor") {
            readGfxColor(*sub.second);
        } else if (sub.first == "Profil") {
            // A later "Profil" block replaces the whole point list instead of adding to it.
            profile = readPointList(*sub.second);
        }
    }
    return true;
}

void PrimitiveAttributes::readLine(const std::string& keyword, const std::string& value) {
    if (keyword == "Texture_Mode") {
        // The value is ignored and the handler becomes 0. Since Texture_Handler writes the same
        // field, the later of the two lines in the block wins.
        textureHandler = 0;
    } else if (keyword == "Displace") {
        parseCurveValue(displace, value);
    } else if (std::string* text = fieldFor(*this, kQuotedLines, keyword)) {
        *text = readQuoted(value);
    } else if (double* real = fieldFor(*this, kRealLines, keyword)) {
        *real = parseReal(value);
    } else if (int32_t* integer = fieldFor(*this, kIntegerLines, keyword)) {
        *integer = parseInteger(value);
    } else if (bool* flag = fieldFor(*this, kTrueFlags, keyword)) {
        *flag = readTrueFlag(value);
    } else if (bool* present = fieldFor(*this, kPresenceFlags, keyword)) {
        *present = true;
    } else if (Vector* vector = fieldFor(*this, kVectorLines, keyword)) {
        parseVector(value, *vector);
    }
}

// Fills the four colors and gfxAlpha but leaves useGfxColor alone, which the separate Use_GFXColor
// line sets. ALPHA is a single real here, while the Alpha line of the outer block fills a vector.
void PrimitiveAttributes::readGfxColor(const ClassicBlock& block) {
    for (const std::string& line : block.attributeLines) {
        const KeywordValue split = splitKeyword(line);
        if (split.keyword == "ALPHA") {
            gfxAlpha = parseReal(split.value);
        } else if (ColorRGB* color = fieldFor(*this, kColorLines, split.keyword)) {
            const Vector rgb = parseTriple(split.value);
            *color = ColorRGB{toFloat(rgb.x), toFloat(rgb.y), toFloat(rgb.z)};
        }
    }
}

}  // namespace sylvo
