#pragma once

#include "foundation/Vector.h"

namespace sylvo {

// Point tests of the solid primitives. Bounds are inclusive, and every
// comparison is written so that a NaN operand does not fail it: a point
// with a NaN coordinate counts as inside.

// -|extent|/2 <= value <= |extent|/2.
bool withinCentredExtent(double value, double extent);

// The upright cylinder of radius r around the z axis, from -|h|/2 to |h|/2.
bool insideUprightCylinder(double r, double h, const Vector& p);

}  // namespace sylvo
