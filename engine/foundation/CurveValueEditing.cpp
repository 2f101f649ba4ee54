// CurveParam: the operations on values as a whole: the range and its fitting,
// scaling, and baking the expression into control points.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "foundation/Count.h"
#include "foundation/CurveParam.h"
#include "foundation/DecimalText.h"

namespace sylvo {

void CurveParam::expandRange() {
    double lo, hi;
    valueBounds(lo, hi);
    const double span = hi - lo;
    if (!isMinLocked() && lo < minValue_) minValue_ = lo - 0.1 * span;
    if (!isMaxLocked() && hi > maxValue_) maxValue_ = hi + 0.1 * span;
}

void CurveParam::fitRange() {
    double lo, hi;
    valueBounds(lo, hi);
    double span = hi - lo;
    if (!(std::fabs(span) >= 1e-8)) return;  // all points at one value (or NaN)
    const double margin = 0.1 * span;
    if (span < 0.01) {
        // Too flat to show: widen to 0.01 around the same centre, same margin.
        const double half = (0.01 - span) / 2.0;
        lo -= half;
        hi += half;
    }
    const bool minFits = lo - margin <= minValue_ && minValue_ <= lo;
    const bool maxFits = hi <= maxValue_ && maxValue_ <= hi + margin;
    if (!isMinLocked() && !minFits) minValue_ = lo - margin;
    if (!isMaxLocked() && !maxFits) maxValue_ = hi + margin;
}

// User handles scale with their points, so the scaled curve is the old one
// scaled everywhere, not only at the points.
void CurveParam::scaleValues(double f) {
    minValue_ *= f;
    maxValue_ *= f;
    for (size_t i = 0; i < innerPoints_.size() + 2; ++i) {
        CurvePoint& point = pointAt(i);
        point.y *= f;
        point.leftY *= f;
        point.rightY *= f;
    }
    updateHandles();
}

void CurveParam::scale(double f) {
    if (!hasExpression()) {
        scaleValues(f);
        return;
    }
    // Plain decimal digits that read back to f: the text always parses and
    // loses nothing (a NaN factor gives a text that fails, keeping the old one).
    std::string text;
    appendDecimal(text, f);
    setExpression(text + "*(" + getExpression() + ")");
}

bool CurveParam::bakeExpression(int32_t count, CurveInterpolation interpolation) {
    if (count < 2) return false;
    const int32_t samples = cappedCount(static_cast<int64_t>(count), "curve bake count");
    std::set<double> positions;
    for (int32_t i = 1; i + 1 < samples; ++i) {
        positions.insert(static_cast<double>(i) / static_cast<double>(samples - 1));
    }
    return bakeExpressionAt(positions, interpolation);
}

bool CurveParam::bakeExpressionAt(const std::set<double>& positions,
                                  CurveInterpolation interpolation) {
    if (!hasExpression()) return true;
    for (char letter : expression_.getVariables()) {
        if (letter != 'u' && letter != 'x') return false;  // depends on time or instance values
    }

    std::vector<CurvePoint> baked;
    uint32_t id = 2;
    double lo = 1e38, hi = -1e38;
    for (double position : positions) {
        const bool inside = position > 1e-8 && position < 0.99999999;
        // Positions closer than 1e-8 to the previous sample would break the point spacing.
        const bool spaced = baked.empty() || position - baked.back().x >= 1e-8;
        if (inside && spaced) {
            const CurvePoint point = pointWithHandlesOn(position, evaluate(position), interpolation, id);
            lo = std::min(lo, point.y);
            hi = std::max(hi, point.y);
            baked.push_back(point);
        }
        if (id < std::numeric_limits<uint32_t>::max()) ++id;
    }

    const double y0 = evaluate(0.0);
    startPoint_ = pointWithHandlesOn(0.0, y0, CurveInterpolation::Corner, 0);
    const double y1 = evaluate(1.0);
    endPoint_ = pointWithHandlesOn(1.0, y1, CurveInterpolation::Corner, 1);

    minValue_ = std::min({y0, lo, y1}) - 0.1;
    maxValue_ = std::max({y0, hi, y1}) + 0.1;
    innerPoints_ = std::move(baked);
    setExpression("id");
    updateHandles();
    return true;
}

bool CurveParam::exceeds(double bound) const {
    return std::any_of(innerPoints_.begin(), innerPoints_.end(),
                       [bound](const CurvePoint& point) { return std::fabs(point.y) > bound; });
}

}  // namespace sylvo
