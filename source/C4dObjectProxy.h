#pragma once

#include <cstddef>
#include <new>

#include "C4dPolygonMesh.h"
#include "C4dSpline.h"
#include "c4d/BaseDocument.h"
#include "c4d/Memory.h"
#include "foundation/ObjectProxy.h"

// A linked host object as the engine sees it: name and matrices in engine
// axes, a polygon object as a mesh, a line object as a curve, and ray
// distances to its surface through the host's ray collider. It never owns
// the object; it owns the polygon copy it makes of an object that is not a
// polygon object, for rays, and frees it with itself. Made in a host block
// with `new (std::nothrow, "C4dObjectProxy")`, null when that fails.
class C4dObjectProxy : public sylvo::ObjectProxy {
public:
    C4dObjectProxy(c4d::BaseObject* object, c4d::BaseDocument* document);
    // A line object placed by the matrix: no object is bound, so the name
    // is empty, the matrices are the identity and rays miss.
    C4dObjectProxy(c4d::BaseObject* lineObject, const c4d::Matrix* matrix);
    C4dObjectProxy(const C4dObjectProxy&) = delete;
    C4dObjectProxy& operator=(const C4dObjectProxy&) = delete;
    ~C4dObjectProxy() override;

    std::string getName() const override;
    sylvo::Matrix4 getGlobalMatrix() const override;
    sylvo::Matrix4 getLocalMatrix() const override;
    sylvo::CurveBase* splineView() override;
    sylvo::PolygonMesh* meshView() override;
    // Measured in the object's own coordinates: the ray is carried there by
    // the inverse of its world matrix. A conversion that fails is tried again
    // on the next ray.
    double rayDistance(const sylvo::Vector& origin, const sylvo::Vector& direction, bool limited) override;

    // The document the proxy was made for (null for a line object).
    c4d::BaseDocument* document() const { return document_; }

    // Binds the object: a polygon object gets the mesh view, a line object
    // the curve view (identity matrix), anything else neither.
    virtual void setObject(c4d::BaseObject* object);

    static void* operator new(size_t bytes, const std::nothrow_t&, const char* label) noexcept {
        return c4d::hostAlloc(bytes, label);
    }
    static void operator delete(void* block, const std::nothrow_t&, const char*) noexcept { c4d::hostFree(block); }
    static void operator delete(void* block) noexcept { c4d::hostFree(block); }

private:
    // The polygon object rays are tested on: the object itself, or its
    // polygon copy, made on first use; null when it cannot be had.
    c4d::PolygonObject* rayGoal();

    c4d::PolygonObject* converted_ = nullptr;
    c4d::BaseDocument* document_ = nullptr;
    c4d::BaseObject* object_ = nullptr;
    C4dPolygonMesh mesh_;
    C4dSpline spline_;
};
