#pragma once

#include <map>
#include <string>
#include <vector>

#include "foundation/CurveParam.h"
#include "foundation/Matrix4.h"
#include "foundation/Vector.h"
#include "scene/ClassicValues.h"

// Conversions from the raw values of the classic records to engine values.
// None of them keeps state or reports; an expression that does not parse
// after translation is the curve constructor's business.
namespace sylvo {

// The placement S · Rx · Ry · Rz · T: a point is scaled, turned about x,
// then y, then z, and moved by the translation times `importScale` (only the
// translation is scaled). As row-vector rotations Rx turns by -x, Ry by +y
// and Rz by -z. A translation that overflows the doubles moves by 0 on that axis.
Matrix4 makeTransform(const Vector& translation, const Vector& rotation, const Vector& scale,
                      double importScale);

// The curve a classic curve value describes, its expression translated. The
// classic default "cos" (or "cos(x)") between ends of 0 is the constant 1 on
// the range -1 to 2.
CurveParam functionToCurveParam(const CurveValue& value);

// The curve through the points' x mapped to their y (axis 1, or below) or z
// (axis 2, or above), normalised to 0 to 1 over the points; the range is the
// span of the points' x. When every point has the same value on the axis
// each knot is 1. Fewer than two points give "id" on -0.1 to 1.1.
CurveParam pointsToCurveParam(const std::vector<Vector>& points, int axis, bool cornerEnds);

// The points' x mapped to their y, the first point of an x winning. With
// `collapse`, points whose y all lie within 1e-8 of the first one's give
// {0: y, 1: y}. An x that is not a number is left out.
std::map<double, double> curveToKeyMap(const std::vector<Vector>& points, bool collapse);

// The one way a classic knot map becomes a curve: keys that are not numbers
// are dropped, the others clamped into [0, 1] (walking the keys upwards, a
// clamped key that meets one already taken is dropped), values that are not
// finite read 0, then the points constructor with smooth or corner ends.
CurveParam knotCurve(const std::map<double, double>& keys, bool cornerEnds, const std::string& expression,
                     double min, double max);

}  // namespace sylvo
