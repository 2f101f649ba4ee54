#pragma once

#include "c4d/BaseObject.h"
#include "c4d/Ids.h"
#include "c4d/VariableTag.h"

namespace c4d {

// An object made of points, held in its Tpoint data tag.
class PointObject : public BaseObject {
public:
    Long GetPointCount() { return dataCount(Tpoint); }
    // Null when the object has no points.
    const Vector* GetPointR() { return static_cast<const Vector*>(dataR(Tpoint)); }
    Vector* GetPointW() { return static_cast<Vector*>(dataW(Tpoint)); }
    Bool ResizeObject(Long points) { return ResizeData(points, -1); }
    // Point i by index. Outside the array a read gives the zero vector and
    // a write changes nothing; the host notes both as misuse.
    Vector GetPoint(Long i) {
        if (i < 0 || i >= GetPointCount()) {
            noteMisuse("point read out of range");
            return Vector();
        }
        return GetPointR()[i];
    }
    void SetPoint(Long i, const Vector& p) {
        if (i < 0 || i >= GetPointCount()) {
            noteMisuse("point write out of range");
            return;
        }
        GetPointW()[i] = p;
    }

protected:
    // Sets the point count and, unless `second` is negative, the count of
    // the object's second array (polygons or segments). Old entries are
    // kept, new ones zero; the tags that follow the counts (UVWs, polygon
    // selections, line parameters) are resized with them. False, with
    // nothing changed, when the memory cannot be had.
    virtual Bool ResizeData(Long points, Long second) = 0;
    // Puts a call the host forgave in its record of misuse.
    virtual void noteMisuse(const char* what) = 0;

    Long dataCount(Long type) {
        const VariableTag* t = static_cast<VariableTag*>(GetTag(type));
        return t ? t->GetDataCount() : 0;
    }
    const void* dataR(Long type) {
        const VariableTag* t = static_cast<VariableTag*>(GetTag(type));
        return t ? t->GetDataAddressR() : nullptr;
    }
    void* dataW(Long type) {
        VariableTag* t = static_cast<VariableTag*>(GetTag(type));
        return t ? t->GetDataAddressW() : nullptr;
    }
};

// A face: four point indices; a triangle repeats c as d.
struct CPolygon {
    Long a = 0;
    Long b = 0;
    Long c = 0;
    Long d = 0;

    constexpr CPolygon() = default;
    constexpr CPolygon(Long a_, Long b_, Long c_) : a(a_), b(b_), c(c_), d(c_) {}
    constexpr CPolygon(Long a_, Long b_, Long c_, Long d_) : a(a_), b(b_), c(c_), d(d_) {}
    constexpr bool operator==(const CPolygon&) const = default;
};

// One segment of a spline or line object: its point count and whether it
// is closed (non-zero).
struct Segment {
    Long cnt = 0;
    Long closed = 0;
};

}  // namespace c4d
