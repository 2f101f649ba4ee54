// CurveParam: the operations that place, add, move and remove control points
// and change their kinds. setPoint is the gate every position change passes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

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

bool isEnd(const CurvePoint& point) { return point.id == 0 || point.id == 1; }

// What a point must be on its own: its x and its handles' x inside [0, 1],
// user handles on either side of it, an end point within 1e-8 of its end.
bool isSoundAlone(const CurvePoint& point) {
    if (!within(point.x, 0.0, 1.0) || !within(point.leftX, 0.0, 1.0) ||
        !within(point.rightX, 0.0, 1.0)) {
        return false;
    }
    if (hasUserHandles(point.interpolation) && !(point.leftX <= point.x && point.x <= point.rightX)) {
        return false;
    }
    return !isEnd(point) || std::fabs(point.x - (point.id == 0 ? 0.0 : 1.0)) <= kMinSpacing;
}

// An end point moved onto its end. The shift is at most 1e-8, but it may
// carry a handle just outside [0, 1], where the gate would refuse the point
// when it is stored and read back; the handles' x stay inside.
CurvePoint snappedToItsEnd(const CurvePoint& point) {
    CurvePoint moved = movedHorizontally(point, point.id == 0 ? 0.0 : 1.0);
    moved.leftX = std::clamp(moved.leftX, 0.0, 1.0);
    moved.rightX = std::clamp(moved.rightX, 0.0, 1.0);
    return moved;
}

// Two points keep clear when they are at least 1e-8 apart (also two
// user-handle points, whose spans may shrink onto a point) and neither's x
// lies in a handle span of the other that counts.
bool keepClear(const CurvePoint& a, bool aSpanCounts, const CurvePoint& b, bool bSpanCounts) {
    if (!(std::fabs(a.x - b.x) >= kMinSpacing)) return false;
    if (aSpanCounts && within(b.x, a.leftX, a.rightX)) return false;
    return !(bSpanCounts && within(a.x, b.leftX, b.rightX));
}

// On a finished curve only user handle spans can hold another point: the
// rule places a Corner or Smooth point's handles at most a third of the way
// to its neighbours, so its span stops short of them (an end point's outer
// handle, which the rule leaves, lies inside [0, 1]: it either shortens the
// span or empties it).
bool keepClearOnTheWholeCurve(const CurvePoint& a, const CurvePoint& b) {
    return keepClear(a, hasUserHandles(a.interpolation), b, hasUserHandles(b.interpolation));
}

}  // namespace

// A point fits when it keeps clear of every other point as the curve stands:
// no two points come closer than 1e-8, and a user-handle point's span holds
// no other point's x nor lies in any other point's span.
bool CurveParam::fitsAmongPoints(const CurvePoint& point) const {
    const size_t count = innerPoints_.size() + 2;
    const bool userHandles = hasUserHandles(point.interpolation);
    for (size_t i = 0; i < count; ++i) {
        const CurvePoint& other = pointAt(i);
        if (other.id == point.id) continue;
        if (!keepClear(point, userHandles, other, userHandles || hasUserHandles(other.interpolation))) {
            return false;
        }
    }
    return true;
}

bool CurveParam::setPoint(const CurvePoint& point, bool allowInsert) {
    if (!isSoundAlone(point) || !fitsAmongPoints(point)) return false;

    if (isEnd(point)) {
        (point.id == 0 ? startPoint_ : endPoint_) = snappedToItsEnd(point);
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

void CurveParam::replacePoints(const std::vector<CurvePoint>& points) {
    // At most one point of each id, in the order they were kept.
    std::vector<CurvePoint> kept;
    for (const CurvePoint& given : points) {
        if (!isSoundAlone(given)) continue;
        const CurvePoint point = isEnd(given) ? snappedToItsEnd(given) : given;
        size_t same = kept.size();
        bool clear = true;
        for (size_t i = 0; i < kept.size() && clear; ++i) {
            if (kept[i].id == point.id) {
                same = i;
            } else {
                clear = keepClearOnTheWholeCurve(point, kept[i]);
            }
        }
        if (!clear) continue;
        if (same < kept.size()) {
            kept[same] = point;
        } else {
            kept.push_back(point);
        }
    }

    const auto keptEnd = [&kept](uint32_t id) {
        return std::find_if(kept.begin(), kept.end(), [id](const CurvePoint& p) { return p.id == id; });
    };
    const auto startKept = keptEnd(0);
    const auto endKept = keptEnd(1);
    CurvePoint start = startKept != kept.end() ? *startKept : startPoint_;
    CurvePoint end = endKept != kept.end() ? *endKept : endPoint_;
    innerPoints_.clear();
    for (const CurvePoint& point : kept) {
        // An end point that stays as it was has not been weighed against the
        // points kept: they give way to it.
        if (isEnd(point) || !keepClearOnTheWholeCurve(point, start) ||
            !keepClearOnTheWholeCurve(point, end)) {
            continue;
        }
        innerPoints_.push_back(point);
    }
    startPoint_ = start;
    endPoint_ = end;
    std::stable_sort(innerPoints_.begin(), innerPoints_.end(),
                     [](const CurvePoint& a, const CurvePoint& b) { return a.x < b.x; });
    updateHandles();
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
