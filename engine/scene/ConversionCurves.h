#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "foundation/CurveParam.h"

namespace sylvo {

// The pieces the classic conversions share: step counts and fractions over a
// file's segment counts, clamps, key maps and curves that hold finite values
// only, so that every real a builder receives is finite.

// Whether some inner point of the curve lies off zero.
bool hasInnerPoint(const CurveParam& curve);
// The curve ("id", min, max, value, value).
CurveParam constantCurve(double min, double max, double value);

// The steps k = 0, 1, ... while k <= segments: none for a negative count,
// capped at the engine's element limit with a warning naming `what`.
int32_t stepsThrough(double segments, const char* what);
// k / segments, 0 for 0 segments.
double stepFraction(double k, double segments);

// v limited to [lo, hi]; not a number gives lo.
double clampInto(double v, double lo, double hi);
inline double clampUnit(double v) { return clampInto(v, 0.0, 1.0); }

using KnotMap = std::map<double, double>;
// Keys that are not finite are left out; values that are not finite become 0.
// The first value stays when a key repeats.
void putFirst(KnotMap& knots, double key, double value);
// A later value replaces the earlier one.
void putLast(KnotMap& knots, double key, double value);

// A copy of the curve scaled by f (CurveParam::scale), kept finite: a curve
// without an expression whose values overflow has them set to 0.
CurveParam scaledCopy(const CurveParam& curve, double f);
// Values, handles and range ends that are not finite become 0.
void keepFinite(CurveParam& curve);

}  // namespace sylvo
