#pragma once

#include "c4d/PointObject.h"

namespace c4d {

// A mesh (Opolygon): points and polygons in its Tpoint and Tpolygon tags.
class PolygonObject : public PointObject {
public:
    Long GetPolygonCount() { return dataCount(Tpolygon); }
    const CPolygon* GetPolygonR() { return static_cast<const CPolygon*>(dataR(Tpolygon)); }
    CPolygon* GetPolygonW() { return static_cast<CPolygon*>(dataW(Tpolygon)); }
    // Also resizes the object's UVW tags and drops selected polygons that
    // go; false, with nothing changed, when the memory cannot be had.
    Bool ResizeObject(Long points, Long polygons) { return ResizeData(points, polygons); }

    // Zero-filled arrays; null when the object cannot be made.
    static PolygonObject* Alloc(Long points, Long polygons) {
        const HostApi* t = hostTable();
        return t ? static_cast<PolygonObject*>(t->pointObjectAlloc(t->context, Opolygon, points, polygons))
                 : nullptr;
    }
    static void Free(PolygonObject*& object) {
        BaseObject* o = object;
        BaseObject::Free(o);
        object = nullptr;
    }
};

}  // namespace c4d
