#pragma once

#include "c4d/PointObject.h"

namespace c4d {

// One line parameter record per point: the length along the segment up to
// the point, and u, the point's position parameter on the source spline.
struct LineParameter {
    Real length = 0.0;
    Real u = 0.0;
};

// The polygonal line of a spline (Oline): points, segments (Tsegment) and
// line parameters (Tline). A line object may lack the segment or the line
// tag; their readers then answer 0 and null.
class LineObject : public PointObject {
public:
    Long GetSegmentCount() { return dataCount(Tsegment); }
    const Segment* GetSegmentR() { return static_cast<const Segment*>(dataR(Tsegment)); }
    Segment* GetSegmentW() { return static_cast<Segment*>(dataW(Tsegment)); }
    Long GetLineCount() { return dataCount(Tline); }
    const LineParameter* GetLineR() { return static_cast<const LineParameter*>(dataR(Tline)); }
    LineParameter* GetLineW() { return static_cast<LineParameter*>(dataW(Tline)); }
    Bool ResizeObject(Long points, Long segments) { return ResizeData(points, segments); }

    // With `segments` segment records (none when 0) and a line parameter
    // per point.
    static LineObject* Alloc(Long points, Long segments) {
        const HostApi* t = hostTable();
        return t ? static_cast<LineObject*>(t->pointObjectAlloc(t->context, Oline, points, segments)) : nullptr;
    }
    static void Free(LineObject*& object) {
        BaseObject* o = object;
        BaseObject::Free(o);
        object = nullptr;
    }
};

}  // namespace c4d
