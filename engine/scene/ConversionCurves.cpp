/*
 * Small helpers that turn segment counts into steps and fractions and keep curves and key maps
 * free of infinities and NaN. scaledCopy scales a copy and then relies on keepFinite to repair it.
 */
#include "scene/ConversionCurves.h"

#include <cmath>
#include <vector>

#include "foundation/Count.h"
#include "scene/FiniteValues.h"

namespace sylvo {

bool hasInnerPoint(const CurveParam& curve) { return curve.exceeds(1e-8); }

CurveParam constantCurve(double min, double max, double value) { return CurveParam("id", min, max, value, value); }

int32_t stepsThrough(double segments, const char* what) {
    // Written as a negated comparison so that NaN also gives no steps. For 3.7 segments the result
    // is 4, for k = 0 to 3.
    if (!(segments >= 0.0)) return 0;
    return cappedCount(std::floor(segments) + 1.0, what);
}

double stepFraction(double k, double segments) { return segments == 0.0 ? 0.0 : k / segments; }

double clampInto(double v, double lo, double hi) {
    if (!(v >= lo)) return lo;
    return v > hi ? hi : v;
}

void putFirst(KnotMap& knots, double key, double value) {
    // emplace leaves an existing key alone, unlike the assignment in putLast.
    if (std::isfinite(key)) knots.emplace(key, finiteOrZero(value));
}

void putLast(KnotMap& knots, double key, double value) {
    if (std::isfinite(key)) knots[key] = finiteOrZero(value);
}

CurveParam scaledCopy(const CurveParam& curve, double f) {
    CurveParam copy = curve;
    copy.scale(f);
    keepFinite(copy);
    return copy;
}

void keepFinite(CurveParam& curve) {
    bool finite = std::isfinite(curve.getMin()) && std::isfinite(curve.getMax());
    std::vector<CurvePoint> points;
    for (int32_t i = 0; i < curve.getPointCount(); ++i) {
        CurvePoint point = *curve.getPointByIndex(static_cast<uint32_t>(i));
        for (double* value : {&point.y, &point.leftY, &point.rightY}) {
            finite = finite && std::isfinite(*value);
            *value = finiteOrZero(*value);
        }
        points.push_back(point);
    }
    // A curve that was finite throughout is left untouched; its points are not replaced.
    if (finite) return;
    curve.setMin(finiteOrZero(curve.getMin()));
    curve.setMax(finiteOrZero(curve.getMax()));
    curve.replacePoints(points);
}

}  // namespace sylvo
