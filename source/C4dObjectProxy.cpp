/*
 * Shows one host object to the engine. setObject chooses the view by the object's type, and the
 * getters read the object live, converting to engine axes. rayDistance gets a polygon object from
 * rayGoal, moves the ray into the object's coordinates and asks the host's collider. The bound
 * object is only borrowed, while a polygon copy made for rays is kept for later rays and freed by
 * the destructor.
 */
#include "C4dObjectProxy.h"

#include <cmath>

#include "AxisConversion.h"
#include "c4d/Ids.h"
#include "c4d/ModelingCommand.h"
#include "c4d/RayCollider.h"

C4dObjectProxy::C4dObjectProxy(c4d::BaseObject* object, c4d::BaseDocument* document) : document_(document) {
    // Called from a constructor, this runs the version of this class, even when a derived class
    // overrides setObject.
    setObject(object);
}

C4dObjectProxy::C4dObjectProxy(c4d::BaseObject* lineObject, const c4d::Matrix* matrix) {
    spline_.wrap(lineObject, matrix ? *matrix : c4d::Matrix());
}

C4dObjectProxy::~C4dObjectProxy() { c4d::PolygonObject::Free(converted_); }

void C4dObjectProxy::setObject(c4d::BaseObject* object) {
    object_ = object;
    // Both views are emptied first, so binding a new object or null leaves no view of the previous
    // one.
    mesh_.wrap(nullptr);
    spline_.wrap(nullptr, c4d::Matrix());
    if (!object) return;
    if (object->GetType() == c4d::Opolygon) mesh_.wrap(static_cast<c4d::PolygonObject*>(object));
    if (object->GetType() == c4d::Oline) spline_.wrap(object, c4d::Matrix());
}

std::string C4dObjectProxy::getName() const {
    return object_ ? toStdString(object_->GetName(), c4d::STRINGENCODING_XBIT) : std::string();
}

sylvo::Matrix4 C4dObjectProxy::getGlobalMatrix() const {
    return object_ ? toEngineMatrix(object_->GetMg()) : sylvo::Matrix4::identity();
}

sylvo::Matrix4 C4dObjectProxy::getLocalMatrix() const {
    return object_ ? toEngineMatrix(object_->GetMl()) : sylvo::Matrix4::identity();
}

// Points to a member: the caller must not delete it or use it after the proxy is gone.
sylvo::CurveBase* C4dObjectProxy::splineView() { return spline_.isValid() ? &spline_ : nullptr; }

sylvo::PolygonMesh* C4dObjectProxy::meshView() { return mesh_.isValid() ? &mesh_ : nullptr; }

// The copy is made from a clone in a temporary document by the current-state
// conversion. The clone leaves the document before both are freed, and every
// result but a polygon object in the first place is freed.
c4d::PolygonObject* C4dObjectProxy::rayGoal() {
    // Reads object_ without a test; rayDistance has already turned a null object away.
    if (object_->GetType() == c4d::Opolygon) return static_cast<c4d::PolygonObject*>(object_);
    if (converted_) return converted_;
    c4d::BaseDocument* temporary = c4d::BaseDocument::Alloc();
    if (!temporary) return nullptr;
    auto* clone = static_cast<c4d::BaseObject*>(object_->GetClone(c4d::COPYFLAGS_0, nullptr));
    if (!clone) {
        c4d::BaseDocument::Free(temporary);
        return nullptr;
    }
    // The conversion works on an object in a document, and a temporary one keeps the user's scene
    // out of it.
    temporary->InsertObject(clone, nullptr, nullptr);
    {
        // This data points at the clone and the document, so its block ends before either is
        // freed.
        c4d::ModelingCommandData data;
        data.doc = temporary;
        data.op = clone;
        if (c4d::SendModelingCommand(c4d::MCOMMAND_CURRENTSTATETOOBJECT, data) && data.result) {
            for (c4d::Long i = 0; i < data.result->GetCount(); ++i) {
                auto* result = static_cast<c4d::BaseObject*>(data.result->GetIndex(i));
                // Of three results with a polygon object in front, the first is kept and the other
                // two are freed.
                if (i == 0 && result && result->GetType() == c4d::Opolygon) {
                    converted_ = static_cast<c4d::PolygonObject*>(result);
                } else {
                    c4d::BaseObject::Free(result);
                }
            }
        }
    }
    clone->Remove();
    c4d::BaseObject::Free(clone);
    c4d::BaseDocument::Free(temporary);
    return converted_;
}

double C4dObjectProxy::rayDistance(const sylvo::Vector& origin, const sylvo::Vector& direction, bool limited) {
    if (!object_) return -1.0;
    c4d::GeRayCollider* collider = c4d::GeRayCollider::Alloc();
    if (!collider) return -1.0;
    double distance = -1.0;
    c4d::PolygonObject* goal = rayGoal();
    if (goal && collider->Init(goal, false)) {
        const c4d::Matrix inverse = !object_->GetMg();
        const c4d::Vector start = inverse * toHostVector(origin);
        // The ^ product applies the axes without the offset, since a direction has no position.
        // With an object scaled by 2, a ray of length 10 becomes 5, and a hit reported as 3 is 6
        // in the world.
        const c4d::Vector ray = inverse ^ toHostVector(direction);
        const double length = std::sqrt(ray * ray);
        // A zero direction stays a zero vector instead of dividing by zero.
        const c4d::Vector unit = length == 0.0 ? c4d::Vector() : ray * (1.0 / length);
        c4d::GeRayColResult hit;
        // A limited ray reaches as far as its direction is long, in the same local units as the
        // hit distance. If nothing is hit, the -1 set above is returned.
        if (collider->Intersect(start, unit, limited ? length : 1e38, false) && collider->GetNearestIntersection(&hit)) {
            distance = hit.distance;
        }
    }
    c4d::GeRayCollider::Free(collider);
    return distance;
}
