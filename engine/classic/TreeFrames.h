#pragma once

#include <cstdint>
#include <vector>

namespace sylvo {

class CurveParam;

// The routines that turn a classic tree's curves into the frames of its trunk.
// Each keeps every intermediate value in the call.

// The branch positions along the trunk: 0.0 followed by n positions at which
// the area under the density's control-point polyline reaches i/n of the
// whole, n = count + 1 (version below 4) or (count + 1) / divisor. The list
// is empty when n is below 1 or not finite, or the area is below 1e-6. The
// number of positions is capped at the engine's element limit.
std::vector<double> sampleByDensity(const CurveParam& density, uint16_t version, double count,
                                    double divisor);

}  // namespace sylvo
