#pragma once

#include <cstdint>
#include <vector>

#include "foundation/CurveBase.h"

namespace sylvo {

struct SplinePoint {
    double u = 0.0;
    Vector position;
};

struct SplineSegment {
    uint32_t count = 0;
    bool closed = false;
};

// An editable curve held in memory; copies are independent values. The
// segment counts are not checked against the points; writers keep them
// consistent. Positions by parameter follow the polyline through the points.
class SplineCurve : public CurveBase {
public:
    SplineCurve() = default;
    ~SplineCurve() override = default;

    uint32_t segmentCount() const override;
    uint32_t segmentPointCount(uint32_t segment) const override;
    bool isSegmentClosed(uint32_t segment) const override;
    // The polyline position at t: the segment's first point at or before its
    // first parameter, its last point beyond the last one, linear in between.
    Vector positionAt(uint32_t segment, double t) const override;
    uint32_t pointCount() const override;
    bool getPoint(uint32_t index, double* u, Vector* position) const override;
    bool isEditable() const override { return true; }

    // Sets both lengths, keeping the points that remain (new ones are zero)
    // and clearing every segment to 0 points, open. False, with nothing
    // changed, when the memory cannot be had.
    bool resize(uint32_t points, uint32_t segments) override;
    bool finish() override { return true; }
    bool setPoint(uint32_t index, const Vector& position, double u) override;
    bool setSegment(uint32_t segment, uint32_t points, bool closed) override;

    const std::vector<SplinePoint>& points() const { return points_; }
    const std::vector<SplineSegment>& segments() const { return segments_; }

private:
    std::vector<SplinePoint> points_;
    std::vector<SplineSegment> segments_;
};

}  // namespace sylvo
