#pragma once

#include <map>
#include <string>
#include <vector>

#include "foundation/CurveParam.h"
#include "foundation/Vector.h"
#include "scene/ClassicValues.h"

// The calls of the growing classic components, Horn, Leaf and Tree, and the
// curve conversions every component call uses.
namespace sylvo {

class ClassicImporter;
struct ComponentInfo;
struct Struct;

// The curve of a classic curve value, its expression translated.
CurveParam translatedCurve(const CurveValue& value);
// The curve of a classic curve value with its expression text as written.
CurveParam rawCurve(const CurveValue& value);
// A point list as a knot curve from 0 to `max`, smooth ends, "id".
CurveParam keyCurve(const std::vector<Vector>& points, bool collapse, double max);

std::string createHorn(ClassicImporter* builder, const ComponentInfo& info, const Struct& object,
                       const std::string& primitive, double scale);
std::string createLeaf(ClassicImporter* builder, const ComponentInfo& info, const Struct& object,
                       const std::string& primitive, double scale);
// `info` already carries the Tree's turn.
std::string createTree(ClassicImporter* builder, const ComponentInfo& info, const Struct& object,
                       const std::string& primitive, double scale);

}  // namespace sylvo
