#pragma once

#include <vector>

#include "classic/SplinePath.h"
#include "foundation/Vector.h"

namespace sylvo {

// The classic polyline as a path keyed by arc length: point i at the length
// of the polyline up to it over the whole length (at i / (n - 1) when the
// whole length is 0, a single point at 0), its position times factor / 20. A
// later point on an equal key replaces the earlier one; a point or key that
// is not finite is left out.
SplinePath arcLengthPath(const std::vector<Vector>& points, double factor);

}  // namespace sylvo
