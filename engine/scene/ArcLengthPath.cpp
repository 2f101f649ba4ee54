/*
 * Makes two passes over the points: the first sums the segment lengths, the second divides a
 * running sum by that total to key each point.
 */
#include "scene/ArcLengthPath.h"

namespace sylvo {

SplinePath arcLengthPath(const std::vector<Vector>& points, double factor) {
    SplinePath path;
    if (points.empty()) return path;
    double total = 0.0;
    for (size_t i = 1; i < points.size(); ++i) total += length(points[i] - points[i - 1]);
    const double scale = factor / 20.0;
    const double last = static_cast<double>(points.size() - 1);
    double along = 0.0;
    for (size_t i = 0; i < points.size(); ++i) {
        // Repeats the additions in the first loop's order, so a finite, positive total gives the
        // last point key 1.
        if (i > 0) along += length(points[i] - points[i - 1]);
        double key = 0.0;
        if (total > 0.0) {
            key = along / total;
        } else if (last > 0.0) {
            key = static_cast<double>(i) / last;
        }
        path.setPoint(key, points[i] * scale);
    }
    return path;
}

}  // namespace sylvo
