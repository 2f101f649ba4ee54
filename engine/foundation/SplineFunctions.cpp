/*
 * Builds, copies and transforms curves purely through the CurveBase interface, so any
 * implementation can be source or target. Copying and circle making follow one order: resize, then
 * points, then segments, then finish, whose result is returned.
 */
#include "foundation/SplineFunctions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/Count.h"

namespace sylvo {

bool copySpline(CurveBase& target, const CurveBase& source) {
    if (!target.resize(source.pointCount(), source.segmentCount())) return false;
    // Counts are read back from the target, so the loops follow the size it actually reports.
    const uint32_t points = target.pointCount();
    for (uint32_t i = 0; i < points; ++i) {
        double u = 0.0;
        Vector p;
        source.getPoint(i, &u, &p);
        target.setPoint(i, p, u);
    }
    const uint32_t segments = target.segmentCount();
    for (uint32_t s = 0; s < segments; ++s) {
        target.setSegment(s, source.segmentPointCount(s), source.isSegmentClosed(s));
    }
    return target.finish();
}

bool transformSpline(CurveBase& curve, const Matrix4& m) {
    const uint32_t points = curve.pointCount();
    for (uint32_t i = 0; i < points; ++i) {
        // setPoint writes position and parameter together, so u is read only to be handed back.
        double u = 0.0;
        Vector p;
        curve.getPoint(i, &u, &p);
        curve.setPoint(i, m.transformPoint(p), u);
    }
    return true;
}

bool makeCircle(CurveBase& curve, uint32_t n, double radius) {
    const auto count = static_cast<uint32_t>(std::max<int32_t>(3, cappedCount(int64_t{n}, "circle points")));
    if (!curve.resize(count, 1)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        // With 4 points f is 0, 0.25, 0.5, 0.75; it never reaches 1, because the closed flag joins
        // the ends without a duplicate point.
        const double f = static_cast<double>(i) / static_cast<double>(count);
        const double angle = 2.0 * std::numbers::pi * f;
        curve.setPoint(i, Vector(radius * std::sin(angle), radius * std::cos(angle), 0.0), f);
    }
    curve.setSegment(0, count, true);
    return curve.finish();
}

}  // namespace sylvo
