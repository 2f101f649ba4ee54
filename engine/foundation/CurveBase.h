#pragma once

#include <cstdint>

#include "foundation/Matrix4.h"
#include "foundation/Vector.h"

namespace sylvo {

// A curve of one or more consecutive segments, open or closed, whose points
// carry a parameter u that rises along each segment. Points are numbered
// across the whole curve: segment s holds the points that follow those of
// segments 0 .. s-1.
//
// Implementations supply the readers; the tangents, frames and nearest point
// are built here on top of them. Frames have the X, Y and Z (tangent) axes as
// rows 0..2 and the position as row 3. The writers refuse unless the curve is
// editable; a series of writes is resize, setPoint/setSegment, finish.
class CurveBase {
public:
    virtual ~CurveBase() = default;

    virtual bool isValid() const { return pointCount() != 0; }
    virtual bool isInvalid() const { return pointCount() == 0; }
    virtual uint32_t segmentCount() const = 0;
    virtual uint32_t segmentPointCount(uint32_t segment) const = 0;
    virtual bool isSegmentClosed(uint32_t segment) const = 0;
    virtual Vector positionAt(uint32_t segment, double t) const = 0;

    // Tangent at parameter t, unnormalised; the zero vector where there is
    // none (no such segment, fewer than two points, t beyond the segment).
    virtual Vector tangentAt(uint32_t segment, bool smooth, double t) const;
    // The fixed axes turned by the shortest rotation that takes Z onto the tangent.
    virtual Matrix4 transportedFrameAt(uint32_t segment, bool smooth, double t) const;
    // A frame along the tangent whose Y axis stays as close as it can to the reference's.
    virtual Matrix4 frameAt(const Matrix4& reference, uint32_t segment, bool smooth, double t) const;

    virtual uint32_t pointCount() const { return 0; }
    virtual bool getPoint(uint32_t index, double* u, Vector* position) const;
    virtual bool pointTangent(uint32_t index, double* u, Vector* tangent) const;
    virtual bool transportedPointFrame(uint32_t index, double* u, Matrix4* frame) const;
    virtual bool pointFrame(uint32_t index, const Matrix4& reference, double* u, Matrix4* frame) const;
    // The nearest point of the polyline through the points to p, as a segment
    // and a parameter; false when the curve has no piece.
    virtual bool nearestPoint(const Vector& p, uint32_t* segment, double* t) const;

    virtual bool isEditable() const = 0;
    virtual bool resize(uint32_t points, uint32_t segments);
    virtual bool finish();
    virtual bool setPoint(uint32_t index, const Vector& position, double u);
    virtual bool setSegment(uint32_t segment, uint32_t points, bool closed);

protected:
    // The points of one segment, clipped to the points that exist.
    struct Span {
        uint32_t start = 0;
        uint32_t count = 0;
    };
    Span locateSegment(uint32_t segment) const;
    // The first index in [from, end) whose parameter is at least t, found by
    // bisection; end when there is none.
    uint32_t firstAtOrAbove(uint32_t from, uint32_t end, double t) const;
    Vector positionOf(uint32_t index) const;
    double parameterOf(uint32_t index) const;
};

}  // namespace sylvo
