#pragma once

#include "c4d/BaseObject.h"
#include "c4d/HostApi.h"
#include "c4d/Vector.h"

namespace c4d {

// One hit of a ray on a polygon's triangle.
struct GeRayColResult {
    Long face_id = -1;      // the polygon
    Long tri_face_id = -1;  // 0: (a, b, c); 1: (a, c, d) of a quad
    Vector hitpos;
    Real distance = 0.0;
    Vector f_normal;        // the triangle's unit normal
    Vector barrycoords;     // weights of the triangle's three corners
    Bool backface = false;  // the ray meets the triangle's back
};

// Rays against a polygon object, in its own coordinates (library 1000499).
class GeRayCollider {
public:
    GeRayCollider(const GeRayCollider&) = delete;
    GeRayCollider& operator=(const GeRayCollider&) = delete;

    // False for anything but a polygon object.
    virtual Bool Init(BaseObject* goal, Bool force = false) = 0;
    // Hits from start along the normalised direction up to length; onlyTest
    // stops at the first one. Answers whether there is any.
    virtual Bool Intersect(const Vector& start, const Vector& direction, Real length, Bool onlyTest = false) = 0;
    virtual Long GetIntersectionCount() = 0;
    virtual Bool GetIntersection(Long i, GeRayColResult* result) = 0;
    virtual Bool GetNearestIntersection(GeRayColResult* result) = 0;

    // Null when the library is not there.
    static GeRayCollider* Alloc() {
        const HostApi* t = hostTable();
        return t ? t->rayColliderAlloc(t->context) : nullptr;
    }
    static void Free(GeRayCollider*& collider) {
        const HostApi* t = hostTable();
        if (t && collider) t->rayColliderFree(t->context, collider);
        collider = nullptr;
    }

protected:
    GeRayCollider() = default;
    virtual ~GeRayCollider() = default;
};

}  // namespace c4d
