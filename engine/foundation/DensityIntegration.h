#pragma once

#include "foundation/KnotIterator.h"

namespace sylvo {

// The integral over [a, b] of the polyline the iterator reads; 0.0 when it
// reads no knot.
double integrateSegments(KnotIterator* knots, double a, double b);

// The x in [a, b] at which the integral from a reaches target; a when the
// iterator reads no knot, the end of the last segment read when the target is
// never reached. Places elements by density: element k of n goes where the
// integral reaches k/n of the whole.
double inverseIntegral(KnotIterator* knots, double a, double b, double target);

}  // namespace sylvo
