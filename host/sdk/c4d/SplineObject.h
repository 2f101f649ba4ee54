#pragma once

#include "c4d/LineObject.h"

namespace c4d {

class BaseThread;

// A spline (Ospline): control points, segments (Tsegment; without them all
// points form one segment, closed by SPLINEOBJECT_CLOSED) and its settings
// SPLINEOBJECT_TYPE and the intermediate points.
class SplineObject : public PointObject {
public:
    Long GetSegmentCount() { return dataCount(Tsegment); }
    const Segment* GetSegmentR() { return static_cast<const Segment*>(dataR(Tsegment)); }
    Segment* GetSegmentW() { return static_cast<Segment*>(dataW(Tsegment)); }
    Long GetInterpolationType() { return GetDataInstance()->GetLong(SPLINEOBJECT_TYPE); }
    Bool ResizeObject(Long points, Long segments) { return ResizeData(points, segments); }

    // A new line object of the spline, owned by the caller; null when it
    // cannot be made.
    virtual LineObject* GetLineObject(BaseDocument* doc, Real lod, BaseThread* thread = nullptr) = 0;

    // n points of the type (0 linear, 1 cubic), no segment data.
    static SplineObject* Alloc(Long points, Long type) {
        const HostApi* t = hostTable();
        if (!t) return nullptr;
        auto* s = static_cast<SplineObject*>(t->pointObjectAlloc(t->context, Ospline, points, 0));
        if (s) s->GetDataInstance()->SetLong(SPLINEOBJECT_TYPE, type);
        return s;
    }
    static void Free(SplineObject*& object) {
        BaseObject* o = object;
        BaseObject::Free(o);
        object = nullptr;
    }
};

}  // namespace c4d
