/*
 * Tabulates 2*pi times each curve point's distance from the z axis once, at construction, then
 * hands the knots out in ascending u through one cursor that reset and seek place and next
 * advances.
 */
#include "components/CircumferenceTable.h"

#include <cmath>
#include <iterator>

#include "foundation/CurveBase.h"

namespace sylvo {

namespace {
constexpr double kTwoPi = 6.283185307179586;
}

CircumferenceTable::CircumferenceTable(const CurveBase* curve) {
    if (curve) {
        const uint32_t points = curve->pointCount();
        for (uint32_t i = 0; i < points; ++i) {
            double u = 0.0;
            Vector p;
            if (!curve->getPoint(i, &u, &p) || std::isnan(u)) continue;
            knots_.try_emplace(u, kTwoPi * std::sqrt(p.x * p.x + p.y * p.y + 0.0));
        }
    }
    cursor_ = knots_.begin();
}

void CircumferenceTable::reset() { cursor_ = knots_.begin(); }

void CircumferenceTable::seek(double x) {
    // With keys 0, 1 and 2, seeking 1 lands on key 1, but seeking 2 goes past the end, so next
    // then returns false.
    const auto above = knots_.upper_bound(x);
    if (above == knots_.end()) {
        cursor_ = knots_.end();
    } else if (above == knots_.begin()) {
        cursor_ = above;
    } else {
        cursor_ = std::prev(above);
    }
}

bool CircumferenceTable::next(double* x, double* y) {
    if (cursor_ == knots_.end()) return false;
    if (x) *x = cursor_->first;
    if (y) *y = cursor_->second;
    ++cursor_;
    return true;
}

}  // namespace sylvo
