#include "C4dCurvatureSpline.h"

#include <new>

#include "RegisterRow.h"
#include "c4d/Ids.h"

c4d::NodeData* C4dCurvatureSpline::Alloc() {
    auto* object = new (std::nothrow, "C4dCurvatureSpline") C4dCurvatureSpline;
    if (!object) return nullptr;
    object->linkDirty = -1;
    return object;
}

bool RegisterCurvatureSpline() {
    return registerObjectRow(C4dCurvatureSpline::ID, 10002, "#$13", c4d::OBJECT_ISSPLINE, C4dCurvatureSpline::Alloc, "Ocurvature", "curvature.tif");
}
