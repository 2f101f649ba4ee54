#include "classic/TreeFrames.h"

#include <cmath>

#include "foundation/Count.h"
#include "foundation/CurveKnotIterator.h"
#include "foundation/CurveParam.h"
#include "foundation/DensityIntegration.h"
#include "foundation/TryReserve.h"

namespace sylvo {

std::vector<double> sampleByDensity(const CurveParam& density, uint16_t version, double count,
                                    double divisor) {
    std::vector<double> positions;
    double n = version < 4 ? count + 1.0 : (count + 1.0) / divisor;
    // A divisor of 0 makes n infinite: every target i·total/n would be 0.
    if (!std::isfinite(n) || n < 1.0) return positions;
    const int32_t steps = cappedCount(n, "tree branch positions");
    if (steps < 1) return positions;
    // Beyond the cap the positions still spread over the whole trunk.
    if (n > steps + 1.0) n = steps;

    CurveKnotIterator knots(density);
    const double total = integrateSegments(&knots, 0.0, 1.0);
    if (!(std::fabs(total) >= 1e-6)) return positions;

    if (!tryReserve(positions, static_cast<size_t>(steps) + 1)) return positions;
    positions.push_back(0.0);
    for (int32_t i = 1; i <= steps; ++i) {
        positions.push_back(inverseIntegral(&knots, 0.0, 1.0, i * total / n));
    }
    return positions;
}

}  // namespace sylvo
