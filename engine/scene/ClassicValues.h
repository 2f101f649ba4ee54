#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Vector.h"

// The kinds of value a classic record takes from one attribute line or one
// small sub-block, and their grammars. A malformed value gives what its
// grammar makes of it; nothing is reported.
namespace sylvo {

class ClassicBlock;

// A curve written in the file as «start, end, "expression", min, max».
struct CurveValue {
    double start = 0.0;
    double end = 0.0;
    double min = 0.0;
    double max = 0.0;
    std::string expression;
};

// A single-precision constant widened to double, as the classic defaults are.
constexpr double floatConstant(float value) { return value; }

// A CurveValue from its fields in the order the file writes them.
CurveValue makeCurveValue(double start, double end, const std::string& expression, double min, double max);

// A vector with a range, written as three brace groups, one per axis, each
// holding the value, the minimum and the maximum of that axis.
struct RangedVector {
    Vector value;
    Vector min;
    Vector max;
};

// A colour of three single-precision components.
struct ColorRGB {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

// The text between the first two double quotes of `value`; empty with fewer.
std::string readQuoted(const std::string& value);

// True exactly for the value "TRUE".
bool readTrueFlag(const std::string& value);

// The low 16 bits of an integer value.
uint16_t readWord16(const std::string& value);

// Three comma-separated reals without braces; missing fields read 0.
Vector parseTriple(std::string_view text);

// «{x,y,z}»: the first brace group as a triple; (0, 0, 0) without one.
// Always true.
bool parseVector(std::string_view value, Vector& out);

// «{v,min,max} {v,min,max} {v,min,max}»: every one of the nine components is
// written, a missing group or field with 0. Always true.
bool parseRangedVector(std::string_view value, RangedVector& out);

// Up to five comma fields: start, end, quoted expression, min, max. The first
// empty field ends the parse with false; the fields before it are stored and
// the later ones keep what `out` held.
bool parseCurveValue(CurveValue& out, const std::string& value);

// A sub-block whose first line is «Size n» followed by n point lines. Only the
// lines present are read, so a Size beyond them gives the points there are.
std::vector<Vector> readPointList(const ClassicBlock& block);

// Adds the quoted name of every attribute line of `block` to `names`; a line
// without two quotes adds the empty name.
void readNameList(const ClassicBlock& block, std::set<std::string>& names);

// The comma-separated hexadecimal words of every line of `block`, in order,
// each cut to its low 16 bits; a piece that does not read gives 0.
std::vector<uint64_t> readSwitchList(const ClassicBlock& block);

// Reads the "Scale", "Rotation" and "Translation" lines of a "Transform"
// block; each line writes all nine components of its vector, so the last line
// of a keyword decides. Always true.
bool readTransform(const ClassicBlock& block, RangedVector& scale, RangedVector& rotation,
                   RangedVector& translation);

}  // namespace sylvo
