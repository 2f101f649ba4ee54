#pragma once

#include "foundation/Vector.h"

namespace sylvo {

// The distance from p to the segment from a to b. When given, fraction
// receives where the nearest point lies (0 at a, 1 at b) and nearest the
// point itself. A segment of zero length answers its start, fraction 0.
double distancePointSegment(const Vector& p, const Vector& a, const Vector& b, double* fraction,
                            Vector* nearest);

}  // namespace sylvo
