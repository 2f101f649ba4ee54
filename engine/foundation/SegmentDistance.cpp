/*
 * Projects the point onto the line through a and b, clamps the result to the segment and measures
 * from there.
 */
#include "foundation/SegmentDistance.h"

namespace sylvo {

double distancePointSegment(const Vector& p, const Vector& a, const Vector& b, double* fraction,
                            Vector* nearest) {
    const Vector e = b - a;
    const double lengthSquared = dot(e, e);
    Vector q = a;
    double f = 0.0;
    if (lengthSquared > 0.0) {
        // For a = (0, 0, 0), b = (4, 0, 0) and p = (1, 3, 0), lambda is 4 / 16 = 0.25 and the
        // distance 3.
        const double lambda = dot(p - a, e) / lengthSquared;
        if (lambda > 0.0 && lambda >= 1.0) {
            q = b;
        } else if (lambda > 0.0) {
            q = a + e * lambda;
        }
        f = length(q - a) / std::sqrt(lengthSquared);
    }
    if (fraction) *fraction = f;
    if (nearest) *nearest = q;
    return length(q - p);
}

}  // namespace sylvo
