#pragma once

#include <cstdint>

#include "foundation/CurveBase.h"
#include "foundation/Matrix4.h"

namespace sylvo {

// Makes target a copy of the points, parameters and segments of source.
// False when target refuses the new size; otherwise target's finish.
bool copySpline(CurveBase& target, const CurveBase& source);

// Moves every point by m as a row vector (no division by w); parameters and
// segments stay. Always true.
bool transformSpline(CurveBase& curve, const Matrix4& m);

// Refills curve with one closed segment of max(3, n) points on a circle in
// the xy-plane, starting at (0, radius, 0) and running towards +x, point i at
// the parameter i / count. The count is capped at the engine's element limit.
bool makeCircle(CurveBase& curve, uint32_t n, double radius);

}  // namespace sylvo
