/*
 * Gives the host a spline drawn through the frames the curvature component computes. GetContour
 * binds a parameter source to the object, runs the computation, and copies each frame's origin and
 * the object's interpolation settings into a new spline. Init and GetDEnabling look after those
 * same settings, so the mode chosen in the object decides both which field is editable and how the
 * result is subdivided.
 */
#include "C4dCurvatureSpline.h"

#include <new>

#include "AxisConversion.h"
#include "C4dParameterSource.h"
#include "RegisterRow.h"
#include "c4d/BaseList2D.h"
#include "c4d/Ids.h"
#include "c4d/SplineObject.h"
#include "foundation/Count.h"

namespace {

constexpr c4d::Long kCubic = 1210;

}  // namespace

c4d::NodeData* C4dCurvatureSpline::Alloc() {
    auto* object = new (std::nothrow, "C4dCurvatureSpline") C4dCurvatureSpline;
    if (!object) return nullptr;
    object->linkDirty = -1;
    return object;
}

c4d::Bool C4dCurvatureSpline::Init(c4d::GeListNode* node) {
    if (!SylvoObjectData::Init(node)) return false;
    c4d::BaseContainer& data = *static_cast<c4d::BaseList2D*>(node)->GetDataInstance();
    // Adaptive interpolation, which works by the angle below (5 degrees in radians). The count of
    // 8 is stored as well, so that modes 1 and 2 have a value when the user switches to them.
    data.SetLong(c4d::SPLINEOBJECT_INTERPOLATION, 3);
    data.SetLong(c4d::SPLINEOBJECT_SUB, 8);
    data.SetReal(c4d::SPLINEOBJECT_ANGLE, 0.08726646259971647);
    return true;
}

c4d::Bool C4dCurvatureSpline::GetDEnabling(c4d::GeListNode* node, const c4d::DescID& id, const c4d::GeData& t_data,
                                           c4d::DESCFLAGS_ENABLE flags, const c4d::BaseContainer* itemdesc) {
    const c4d::BaseContainer& data = *static_cast<c4d::BaseList2D*>(node)->GetDataInstance();
    // Only the field the mode uses is open: the count 1003 in modes 1 and 2, the angle 1004 in
    // mode 3, neither in mode 0. A new object starts in mode 3, with the angle open.
    switch (id[0].id) {
        case 1003: {
            const c4d::Long mode = data.GetLong(c4d::SPLINEOBJECT_INTERPOLATION, 0);
            return mode == 1 || mode == 2;
        }
        case 1004: return data.GetLong(c4d::SPLINEOBJECT_INTERPOLATION, 0) == 3;
        default: return SylvoObjectData::GetDEnabling(node, id, t_data, flags, itemdesc);
    }
}

c4d::SplineObject* C4dCurvatureSpline::GetContour(c4d::BaseObject* op, c4d::BaseDocument* doc, c4d::Real lod,
                                                  c4d::BaseThread* thread) {
    (void)lod, (void)thread;
    c4d::BaseContainer* data = op ? op->GetDataInstance() : nullptr;
    if (!data) return nullptr;
    C4dParameterSource params;
    params.setObject(op, doc);
    // A failure has logged itself and left no frames: the spline is then empty.
    computeFrames(&params);
    // A reference to the list kept in this object, which the next computation replaces; the points
    // are therefore copied out below.
    const std::vector<sylvo::CurvatureFrame>& f = frames();
    const auto count = sylvo::saturatingCast<c4d::Long>(static_cast<double>(f.size()));
    c4d::SplineObject* spline = c4d::SplineObject::Alloc(count, data->GetBool(kCubic, false) ? 1 : 0);
    if (!spline) return nullptr;
    if (c4d::Vector* points = spline->GetPointW()) {
        // Bounded by the spline's own point count as well, so the copy cannot run past the array
        // the host gave.
        for (c4d::Long i = 0; i < count && i < spline->GetPointCount(); ++i) {
            // Row 3 is the frame's origin; (0, 10, 5) in the engine becomes (0, 5, 10) in the
            // host.
            points[i] = toHostVector(f[static_cast<size_t>(i)].matrix.row(3));
        }
    }
    if (c4d::BaseContainer* settings = spline->GetDataInstance()) {
        settings->SetLong(c4d::SPLINEOBJECT_INTERPOLATION, data->GetLong(c4d::SPLINEOBJECT_INTERPOLATION, 0));
        settings->SetLong(c4d::SPLINEOBJECT_SUB, data->GetLong(c4d::SPLINEOBJECT_SUB, 0));
        settings->SetReal(c4d::SPLINEOBJECT_ANGLE, data->GetReal(c4d::SPLINEOBJECT_ANGLE, 0.0));
    }
    // Sent last, when points and settings are both in place, so that the host refreshes from the
    // finished spline.
    spline->Message(c4d::MSG_UPDATE);
    return spline;
}

bool RegisterCurvatureSpline() {
    return registerObjectRow(C4dCurvatureSpline::ID, 10002, "#$13", c4d::OBJECT_ISSPLINE, C4dCurvatureSpline::Alloc, "Ocurvature", "curvature.tif");
}
