// CurveParam: the operations that place, add, move and remove control points
// and change their kinds. setPoint is the gate every position change passes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

#include "foundation/CurveParam.h"

namespace sylvo {

namespace {

constexpr double kMinSpacing = 1e-8;

bool within(double value, double lo, double hi) { return lo <= value && value <= hi; }

CurvePoint movedVertically(CurvePoint point, double y) {
    const double dy = y - point.y;
    point.y = y;
    point.leftY += dy;
    point.rightY += dy;
    return point;
}

CurvePoint movedHorizontally(CurvePoint point, double x) {
    const double dx = x - point.x;
    point.x = x;
    point.leftX += dx;
    point.rightX += dx;
    return point;
}

}  // namespace

// A point fits when it keeps clear of every other point: no two points come
// closer than 1e-8, and a user handle span holds no other point's x.
bool CurveParam::fitsAmongPoints(const CurvePoint& point) const {
    const size_t count = innerPoints_.size() + 2;
    for (size_t i = 0; i < count; ++i) {
        const CurvePoint& other = pointAt(i);
        if (other.id == point.id) continue;
        // Also between user-handle points, whose spans may shrink onto the point.
        if (!(std::fabs(point.x - other.x) >= kMinSpacing)) return false;
        if (hasUserHandles(point.interpolation)) {
            if (within(other.x, point.leftX, point.rightX) ||
                within(point.x, other.leftX, other.rightX)) {
                return false;
            }
        } else if (hasUserHandles(other.interpolation) &&
                   within(point.x, other.leftX, other.rightX)) {
            return false;
        }
    }
    return true;
}

bool CurveParam::setPoint(const CurvePoint& point, bool allowInsert) {
    if (!within(point.x, 0.0, 1.0) || !within(point.leftX, 0.0, 1.0) ||
        !within(point.rightX, 0.0, 1.0)) {
        return false;
    }
    if (hasUserHandles(point.interpolation) && !(point.leftX <= point.x && point.x <= point.rightX)) {
        return false;
    }
    if (!fitsAmongPoints(point)) return false;

    if (point.id == 0 || point.id == 1) {
        const double endX = point.id == 0 ? 0.0 : 1.0;
        if (!(std::fabs(point.x - endX) <= kMinSpacing)) return false;
        // The shift is at most 1e-8, but it may carry a handle just outside
        // [0, 1], where this gate would refuse the stored point on reading it
        // back; the handles' x stay inside.
        CurvePoint moved = movedHorizontally(point, endX);
        moved.leftX = std::clamp(moved.leftX, 0.0, 1.0);
        moved.rightX = std::clamp(moved.rightX, 0.0, 1.0);
        (point.id == 0 ? startPoint_ : endPoint_) = moved;
        updateHandles();
        return true;
    }

    if (CurvePoint* existing = findPoint(point.id)) {
        *existing = point;
    } else if (allowInsert) {
        innerPoints_.push_back(point);
    } else {
        return false;
    }
    std::stable_sort(innerPoints_.begin(), innerPoints_.end(),
                     [](const CurvePoint& a, const CurvePoint& b) { return a.x < b.x; });
    updateHandles();
    return true;
}

// One above the largest inner id, at least 3. Ids stay representable as the
// int32 that addPoint returns; past that the lowest free id is taken.
uint32_t CurveParam::nextInnerId() const {
    uint32_t largest = 2;
    for (const CurvePoint& point : innerPoints_) largest = std::max(largest, point.id);
    constexpr auto kLargestId = static_cast<uint32_t>(std::numeric_limits<int32_t>::max());
    if (largest < kLargestId) return largest + 1;
    std::set<uint32_t> used;
    for (const CurvePoint& point : innerPoints_) used.insert(point.id);
    uint32_t id = 2;
    while (used.count(id) != 0) ++id;
    return id;
}

void CurveParam::moveEndVertically(CurvePoint& end, double y) { end = movedVertically(end, y); }

int32_t CurveParam::addPoint(CurveInterpolation interpolation, double x, double y) {
    if (!(x >= kMinSpacing)) {
        moveEndVertically(startPoint_, y);
        return 0;
    }
    if (1.0 - x < kMinSpacing) {
        moveEndVertically(endPoint_, y);
        return 1;
    }
    const uint32_t id = nextInnerId();
    setPoint(pointWithHandlesOn(x, y, interpolation, id), true);
    return static_cast<int32_t>(id);
}

bool CurveParam::removePoint(uint32_t id) {
    const auto found = std::find_if(innerPoints_.begin(), innerPoints_.end(),
                                    [id](const CurvePoint& point) { return point.id == id; });
    if (id < 2 || found == innerPoints_.end()) return false;
    innerPoints_.erase(found);
    updateHandles();
    return true;
}

bool CurveParam::setPointY(int32_t id, double y) {
    if (id == 0 || id == 1) {
        moveEndVertically(id == 0 ? startPoint_ : endPoint_, y);
    } else {
        const CurvePoint* point = getPointById(id);
        if (!point) return false;
        setPoint(movedVertically(*point, y), false);
    }
    updateHandles();
    return true;
}

bool CurveParam::setPointX(uint32_t id, double x) {
    if (id < 2) return false;
    const CurvePoint* point = findPoint(id);
    if (!point) return false;
    setPoint(movedHorizontally(*point, x), false);
    return true;
}

bool CurveParam::clearPoints() {
    innerPoints_.clear();
    updateHandles();
    return true;
}

void CurveParam::setInterpolationAll(CurveInterpolation interpolation) {
    startPoint_.interpolation = interpolation;
    endPoint_.interpolation = interpolation;
    for (CurvePoint& point : innerPoints_) point.interpolation = interpolation;
    updateHandles();
}

bool CurveParam::setPointInterpolation(int32_t id, CurveInterpolation interpolation) {
    if (id < 0) return false;
    if ((id == 0 || id == 1) && interpolation == CurveInterpolation::Mirrored) return false;
    CurvePoint* point = findPoint(static_cast<uint32_t>(id));
    if (!point) return false;
    point->interpolation = interpolation;
    updateHandles();
    return true;
}

}  // namespace sylvo
