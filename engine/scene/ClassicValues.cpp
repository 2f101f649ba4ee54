/*
 * Turns attribute lines and small blocks into typed values. ClassicText cuts out the pieces and
 * ClassicNumbers converts them, reading 0 where there is no number, so bad text mostly becomes
 * zeros instead of an error. The parsers consume a local view field by field, which makes the
 * order of the reads the order of the file and leaves the caller's text unchanged.
 */
#include "scene/ClassicValues.h"

#include "foundation/Count.h"
#include "scene/ClassicBlock.h"
#include "scene/ClassicNumbers.h"
#include "scene/ClassicText.h"

namespace sylvo {

// The arguments follow the file, with the expression third, while the struct holds it last; hence
// the assignments by name.
CurveValue makeCurveValue(double start, double end, const std::string& expression, double min, double max) {
    CurveValue curve;
    curve.start = start;
    curve.end = end;
    curve.min = min;
    curve.max = max;
    curve.expression = expression;
    return curve;
}

std::string readQuoted(const std::string& value) {
    std::string_view rest = value;
    return std::string(unquoteView(rest));
}

bool readTrueFlag(const std::string& value) { return value == "TRUE"; }

// parseInteger saturates before the cut: 65537 gives 1, -1 gives 65535, and 3000000000 becomes
// 2147483647 first and so gives 65535.
uint16_t readWord16(const std::string& value) {
    return static_cast<uint16_t>(static_cast<uint32_t>(parseInteger(value)) & 0xFFFFu);
}

// Each split shortens `text`, so the three reads must stay separate and in this order. "1,2" gives
// (1, 2, 0).
Vector parseTriple(std::string_view text) {
    Vector v;
    v.x = parseReal(splitFirstView(text, ','));
    v.y = parseReal(splitFirstView(text, ','));
    v.z = parseReal(splitFirstView(text, ','));
    return v;
}

bool parseVector(std::string_view value, Vector& out) {
    out = parseTriple(extractBetweenView(value, '{', '}'));
    return true;
}

bool parseRangedVector(std::string_view value, RangedVector& out) {
    // The file groups by axis but the struct by role, so this table transposes: "{1,0,5} {2,0,6}
    // {3,0,7}" gives value (1, 2, 3), min (0, 0, 0) and max (5, 6, 7).
    double* axes[3][3] = {{&out.value.x, &out.min.x, &out.max.x},
                          {&out.value.y, &out.min.y, &out.max.y},
                          {&out.value.z, &out.min.z, &out.max.z}};
    for (auto& axis : axes) {
        const Vector group = parseTriple(extractBetweenView(value, '{', '}'));
        *axis[0] = group.x;
        *axis[1] = group.y;
        *axis[2] = group.z;
    }
    return true;
}

bool parseCurveValue(CurveValue& out, const std::string& value) {
    std::string_view rest = value;
    for (int field = 0; field < 5; ++field) {
        std::string_view text = splitFirstView(rest, ',');
        // Four fields such as 0,1,"x",0 fail here on the fifth pass, with max still as the caller
        // set it.
        if (text.empty()) return false;
        switch (field) {
            case 0: out.start = parseReal(text); break;
            case 1: out.end = parseReal(text); break;
            case 2: out.expression = unquoteView(text); break;
            case 3: out.min = parseReal(text); break;
            default: out.max = parseReal(text); break;
        }
    }
    return true;
}

std::vector<Vector> readPointList(const ClassicBlock& block) {
    std::vector<Vector> points;
    const std::vector<std::string>& lines = block.attributeLines;
    if (lines.empty()) return points;
    const KeywordValue size = splitKeyword(lines.front());
    // A block without the Size line gives an empty list, the same as an empty block.
    if (size.keyword != "Size") return points;
    const int32_t wanted = cappedCount(int64_t{parseInteger(size.value)}, "classic point list");
    // Never sized from the count: only the lines that are there are points.
    for (size_t i = 1; i < lines.size() && points.size() < static_cast<size_t>(wanted); ++i) {
        points.push_back(parseTriple(lines[i]));
    }
    return points;
}

void readNameList(const ClassicBlock& block, std::set<std::string>& names) {
    for (const std::string& line : block.attributeLines) names.insert(readQuoted(trim(line)));
}

std::vector<uint64_t> readSwitchList(const ClassicBlock& block) {
    std::vector<uint64_t> words;
    for (const std::string& line : block.attributeLines) {
        // Works on a copy because splitFirst consumes it. "0x1,,0x12345" gives 1, 0 and 0x2345; a
        // trailing comma adds no word.
        std::string rest = line;
        while (!rest.empty()) words.push_back(parseHex(splitFirst(rest, ',')) & 0xFFFFu);
    }
    return words;
}

// A keyword that does not occur leaves its vector as the caller passed it, so defaults must be set
// before the call.
bool readTransform(const ClassicBlock& block, RangedVector& scale, RangedVector& rotation,
                   RangedVector& translation) {
    for (const std::string& line : block.attributeLines) {
        const KeywordValue split = splitKeyword(line);
        if (split.keyword == "Scale") parseRangedVector(split.value, scale);
        else if (split.keyword == "Rotation") parseRangedVector(split.value, rotation);
        else if (split.keyword == "Translation") parseRangedVector(split.value, translation);
    }
    return true;
}

}  // namespace sylvo
