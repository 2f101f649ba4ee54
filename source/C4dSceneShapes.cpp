// The scene builder's point objects: meshes the converter computed, splines,
// free-form lattices, and proxies over the splines it made.
#include <cmath>
#include <new>

#include "AxisConversion.h"
#include "C4dObjectProxy.h"
#include "C4dPolygonMesh.h"
#include "C4dSceneBuilder.h"
#include "c4d/PointObject.h"
#include "c4d/SplineObject.h"
#include "foundation/AppendMesh.h"
#include "foundation/Count.h"
#include "foundation/SplineCurve.h"

namespace {

// Grid points per axis for a hyperpatch of that many control points.
int latticeSide(size_t points) {
    switch (points) {
        case 8: return 2;
        case 27: return 3;
        case 125: return 5;
        default: return 4;
    }
}

// The hyperpatch point numbered a + b n + c n², or where it lies in the
// undeformed patch when the list is short.
sylvo::Vector patchPoint(const std::vector<sylvo::Vector>& points, int a, int b, int c, int n) {
    const size_t at = static_cast<size_t>(a + b * n + c * n * n);
    if (at < points.size()) return points[at];
    const double step = 1.0 / (n - 1);
    return sylvo::Vector(a * step, b * step, c * step);
}

}  // namespace

std::string C4dSceneBuilder::createMesh(const std::string& name, bool hidden, const sylvo::Matrix4& matrix,
                                        sylvo::PolygonMesh* mesh, int smooth) {
    // An empty mesh copies nothing, though the copy would make an object.
    if (name.empty() || !mesh || mesh->pointCount() == 0) return std::string();
    C4dPolygonMesh copy;
    const sylvo::Matrix4 identity;
    if (!sylvo::appendMesh(&copy, mesh, &identity, -1)) return std::string();
    c4d::BaseObject* object = copy.releaseObject();
    if (!object) return std::string();
    object->SetMl(toHostMatrix(matrix));
    if (smooth == 1 && !object->SetPhong(true, true, C4dSceneBuilder::PHONG_ANGLE)) return discard(object);
    const c4d::Long mode = hidden ? c4d::MODE_OFF : c4d::MODE_UNDEF;
    object->SetEditorMode(mode);
    object->SetRenderMode(mode);
    return registerObject(name, object);
}

// Unbaked, the points cross into the host's axes and the matrix becomes the
// object's. Baked, the matrix moves the points and they keep the engine's
// axis order: the exchange is applied and undone.
std::string C4dSceneBuilder::createSpline(const std::string& name, bool bake, const sylvo::Matrix4& matrix,
                                          int curveType, int subdivision, sylvo::SplineCurve* curve) {
    if (name.empty() || !curve) return std::string();
    c4d::SplineObject* spline = c4d::SplineObject::Alloc(0, curveType ? 1 : 0);
    if (!spline) return std::string();
    const c4d::Long points = sylvo::saturatingCast<c4d::Long>(curve->pointCount());
    const c4d::Long segments = sylvo::saturatingCast<c4d::Long>(curve->segmentCount());
    if (!spline->ResizeObject(points, segments)) return discard(spline);
    c4d::BaseContainer& data = *spline->GetDataInstance();
    if (curveType) {
        data.SetLong(c4d::SPLINEOBJECT_INTERPOLATION, 1);
        data.SetLong(c4d::SPLINEOBJECT_SUB, subdivision);
    }
    data.SetBool(c4d::SPLINEOBJECT_CLOSED, curve->isSegmentClosed(0));
    if (!bake) spline->SetMl(toHostMatrix(matrix));
    c4d::Vector* hostPoints = spline->GetPointW();
    for (c4d::Long i = 0; i < points && hostPoints; ++i) {
        double u = 0.0;
        sylvo::Vector p;
        curve->getPoint(static_cast<uint32_t>(i), &u, &p);
        if (bake) {
            const sylvo::Vector q = matrix.transformPoint(p);
            hostPoints[i] = c4d::Vector(q.x, q.y, q.z);
        } else {
            hostPoints[i] = toHostVector(p);
        }
    }
    c4d::Segment* hostSegments = spline->GetSegmentW();
    for (c4d::Long s = 0; s < segments && hostSegments; ++s) {
        const uint32_t at = static_cast<uint32_t>(s);
        hostSegments[s].cnt = sylvo::saturatingCast<c4d::Long>(curve->segmentPointCount(at));
        hostSegments[s].closed = curve->isSegmentClosed(at) ? 1 : 0;
    }
    spline->Message(c4d::MSG_UPDATE);
    return registerObject(name, spline);
}

// Grid point i + j n + k n² is hyperpatch point i + k n + j n²: the second
// and third index cross with y and z, and the unit patch is centred on the
// origin.
std::string C4dSceneBuilder::createLattice(const sylvo::ComponentInfo& info,
                                           const std::vector<sylvo::Vector>& points) {
    c4d::BaseObject* object = makeObject(c4d::Offd, info);
    if (!object) return std::string();
    const int n = latticeSide(points.size());
    c4d::BaseContainer& data = *object->GetDataInstance();
    data.SetLong(c4d::FFDOBJECT_SUBX, n);
    data.SetLong(c4d::FFDOBJECT_SUBY, n);
    data.SetLong(c4d::FFDOBJECT_SUBZ, n);
    data.SetVector(c4d::FFDOBJECT_SIZE, c4d::Vector(1.0, 1.0, 1.0));
    auto* lattice = static_cast<c4d::PointObject*>(object);
    if (!lattice->ResizeObject(n * n * n)) return discard(object);
    lattice->Message(c4d::MSG_UPDATE);
    c4d::Vector* grid = lattice->GetPointW();
    for (int i = 0; i < n && grid; ++i) {
        for (int j = 0; j < n; ++j) {
            for (int k = 0; k < n; ++k) {
                const sylvo::Vector p = patchPoint(points, i, k, j, n);
                grid[i + j * n + k * n * n] = c4d::Vector(p.x - 0.5, p.z - 0.5, p.y - 0.5);
            }
        }
    }
    lattice->Message(c4d::MSG_POINTS_CHANGED);
    lattice->Message(c4d::MSG_UPDATE);
    return registerObject(info.name, object);
}

sylvo::ObjectProxy* C4dSceneBuilder::findSplineProxy(const std::string& name) {
    c4d::BaseObject* object = find(name);
    if (!object || !(object->GetInfo() & c4d::OBJECT_ISSPLINE)) return nullptr;
    c4d::SplineObject* spline = object->GetRealSpline();
    c4d::LineObject* line = spline ? spline->GetLineObject(document_, 1.0, nullptr) : nullptr;
    if (!line) return nullptr;
    // The quarter turn about x follows the object's own matrix.
    const c4d::Matrix placement = c4d::MatrixRotX(-1.5707963267948966) * object->GetMl();
    auto* proxy = new (std::nothrow, "C4dObjectProxy") C4dObjectProxy(line, &placement);
    if (!proxy) {
        c4d::LineObject::Free(line);
        return nullptr;
    }
    lines_.push_back(line);
    return proxy;
}
