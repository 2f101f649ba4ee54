/*
 * Checks z first, then the distance from the axis; a negative h acts as its magnitude, while a
 * negative r rejects every numeric distance.
 */
#include "components/Containment.h"

#include <cmath>

namespace sylvo {

bool withinCentredExtent(double value, double extent) {
    const double half = std::fabs(extent) / 2.0;
    return !(value < -half) && !(value > half);
}

bool insideUprightCylinder(double r, double h, const Vector& p) {
    return withinCentredExtent(p.z, h) && !(std::sqrt(p.x * p.x + p.y * p.y) > r);
}

}  // namespace sylvo
