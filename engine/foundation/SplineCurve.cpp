/*
 * Stores a curve as one flat array of points plus a list of segments that hold only a count and a
 * closed flag. A segment's place in the point array is therefore not stored: positionAt gets it
 * from locateSegment. Writers call resize first, since the setters refuse indices beyond the
 * current lengths and resize wipes every segment.
 */
#include "foundation/SplineCurve.h"

#include <algorithm>

#include "foundation/TryReserve.h"

namespace sylvo {

uint32_t SplineCurve::segmentCount() const { return static_cast<uint32_t>(segments_.size()); }

uint32_t SplineCurve::segmentPointCount(uint32_t segment) const {
    return segment < segments_.size() ? segments_[segment].count : 0;
}

bool SplineCurve::isSegmentClosed(uint32_t segment) const {
    return segment < segments_.size() && segments_[segment].closed;
}

Vector SplineCurve::positionAt(uint32_t segment, double t) const {
    if (segment >= segments_.size()) return {};
    const Span span = locateSegment(segment);
    if (span.count == 0) return {};
    const auto first = points_.begin() + span.start;
    const auto end = first + span.count;
    if (span.count == 1) return first->position;
    // The binary search needs parameters ascending within the segment.
    const auto at = std::partition_point(first, end, [t](const SplinePoint& p) { return p.u < t; });
    if (at == end) return (end - 1)->position;
    if (at == first || at->u == t) return at->position;
    const SplinePoint& a = *(at - 1);
    // Here a.u < t < at->u, so the divisor is positive. With a.u = 0.5, at->u = 1 and t = 0.75, w
    // is 0.5, the midpoint.
    const double w = (t - a.u) / (at->u - a.u);
    return a.position * (1.0 - w) + at->position * w;
}

uint32_t SplineCurve::pointCount() const { return static_cast<uint32_t>(points_.size()); }

bool SplineCurve::getPoint(uint32_t index, double* u, Vector* position) const {
    if (index >= points_.size()) return false;
    if (u) *u = points_[index].u;
    if (position) *position = points_[index].position;
    return true;
}

bool SplineCurve::resize(uint32_t points, uint32_t segments) {
    // Reserving both before changing either keeps a failure from leaving only one list resized.
    if (!tryReserve(points_, points) || !tryReserve(segments_, segments)) return false;
    points_.resize(points);
    segments_.assign(segments, SplineSegment());
    return true;
}

bool SplineCurve::setPoint(uint32_t index, const Vector& position, double u) {
    if (index >= points_.size()) return false;
    points_[index] = {u, position};
    return true;
}

bool SplineCurve::setSegment(uint32_t segment, uint32_t points, bool closed) {
    if (segment >= segments_.size()) return false;
    segments_[segment] = {points, closed};
    return true;
}

}  // namespace sylvo
