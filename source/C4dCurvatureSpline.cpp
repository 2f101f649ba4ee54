#include "C4dCurvatureSpline.h"

#include <new>

#include "RegisterRow.h"
#include "c4d/BaseList2D.h"
#include "c4d/Ids.h"

c4d::NodeData* C4dCurvatureSpline::Alloc() {
    auto* object = new (std::nothrow, "C4dCurvatureSpline") C4dCurvatureSpline;
    if (!object) return nullptr;
    object->linkDirty = -1;
    return object;
}

c4d::Bool C4dCurvatureSpline::Init(c4d::GeListNode* node) {
    if (!SylvoObjectData::Init(node)) return false;
    c4d::BaseContainer& data = *static_cast<c4d::BaseList2D*>(node)->GetDataInstance();
    data.SetLong(c4d::SPLINEOBJECT_INTERPOLATION, 3);
    data.SetLong(c4d::SPLINEOBJECT_SUB, 8);
    data.SetReal(c4d::SPLINEOBJECT_ANGLE, 0.08726646259971647);
    return true;
}

c4d::Bool C4dCurvatureSpline::GetDEnabling(c4d::GeListNode* node, const c4d::DescID& id, const c4d::GeData& t_data,
                                           c4d::DESCFLAGS_ENABLE flags, const c4d::BaseContainer* itemdesc) {
    const c4d::BaseContainer& data = *static_cast<c4d::BaseList2D*>(node)->GetDataInstance();
    switch (id[0].id) {
        case 1003: {
            const c4d::Long mode = data.GetLong(c4d::SPLINEOBJECT_INTERPOLATION, 0);
            return mode == 1 || mode == 2;
        }
        case 1004: return data.GetLong(c4d::SPLINEOBJECT_INTERPOLATION, 0) == 3;
        default: return SylvoObjectData::GetDEnabling(node, id, t_data, flags, itemdesc);
    }
}

bool RegisterCurvatureSpline() {
    return registerObjectRow(C4dCurvatureSpline::ID, 10002, "#$13", c4d::OBJECT_ISSPLINE, C4dCurvatureSpline::Alloc, "Ocurvature", "curvature.tif");
}
