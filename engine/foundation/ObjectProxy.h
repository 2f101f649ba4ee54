#pragma once

#include <string>

#include "foundation/Matrix4.h"
#include "foundation/Vector.h"

namespace sylvo {

class CurveBase;
class PolygonMesh;

// The engine's view of a linked scene object. Matrices are in the engine's
// axes. A proxy handed to a caller is owned by it and deleted through this
// interface.
class ObjectProxy {
public:
    virtual ~ObjectProxy() = default;

    virtual std::string getName() const = 0;
    // The object's world matrix.
    virtual Matrix4 getGlobalMatrix() const = 0;
    // The object's own matrix relative to its parent.
    virtual Matrix4 getLocalMatrix() const = 0;
    // The object as a curve or a mesh, owned by the proxy and valid while it
    // lives; null when it is none.
    virtual CurveBase* splineView() = 0;
    virtual PolygonMesh* meshView() = 0;
    // The distance from origin along direction to the first hit on the
    // object's surface, -1.0 when there is none. limited confines the search
    // to the length of direction.
    virtual double rayDistance(const Vector& origin, const Vector& direction, bool limited) = 0;
};

}  // namespace sylvo
