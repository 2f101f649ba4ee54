/*
 * Walks a curve's control points as polyline knots: seek sets the index, next reads the knot there
 * and steps on, and getPointByIndex ends the walk with null.
 */
#include "foundation/CurveKnotIterator.h"

#include "foundation/CurveParam.h"

namespace sylvo {

void CurveKnotIterator::seek(double x) {
    const auto lastIndex = static_cast<uint32_t>(curve_->getPointCount() - 1);
    // The negated test also sends NaN to the first knot.
    if (!(x > 0.0)) {
        position_ = 0;
    } else if (x >= 1.0) {
        position_ = lastIndex;
    } else {
        // Count the leading inner points at or before x.
        position_ = 0;
        // With inner points at 0.25 and 0.5, x = 0.3 stops at index 1.
        while (position_ + 1 < lastIndex && curve_->getPointByIndex(position_ + 1)->x <= x) {
            ++position_;
        }
    }
}

bool CurveKnotIterator::next(double* x, double* y) {
    const CurvePoint* point = curve_->getPointByIndex(position_);
    if (!point) return false;
    const auto lastIndex = static_cast<uint32_t>(curve_->getPointCount() - 1);
    *x = position_ == 0 ? 0.0 : position_ == lastIndex ? 1.0 : point->x;
    *y = point->y;
    ++position_;
    return true;
}

}  // namespace sylvo
