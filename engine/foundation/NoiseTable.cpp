/*
 * Blends neighbouring table entries with cosine weights into smooth one-dimensional noise.
 */
#include "foundation/NoiseTable.h"

#include <cmath>

#include "foundation/Angles.h"
#include "foundation/Count.h"

namespace sylvo {

double NoiseTable::evaluate(double x) const {
    if (!std::isfinite(x)) return values[0];
    // For x = 2.5 the points are 1 to 4, weighted about 0.15, 0.85, 0.85 and 0.15; dividing by
    // their sum normalises the result.
    const double base = std::floor(x) - 1.0;
    double weightedSum = 0.0;
    double weightSum = 0.0;
    for (int k = 0; k < 4; ++k) {
        const double lattice = base + k;
        const double distance = std::fabs(lattice - x);
        const double weight = distance < 2.0 ? (std::cos(distance * kPi * 0.5) + 1.0) * 0.5 : 0.0;
        int index = saturatingCast<int>(std::fmod(lattice, 256.0));
        if (index < 0) index = 0;
        weightedSum += weight * values[index];
        weightSum += weight;
    }
    return weightedSum / weightSum;
}

}  // namespace sylvo
