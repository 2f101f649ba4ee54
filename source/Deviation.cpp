#include "Deviation.h"

#include <new>

#include "RegisterRow.h"
#include "c4d/Ids.h"

c4d::NodeData* DeviationObject::Alloc() {
    auto* object = new (std::nothrow, "DeviationObject") DeviationObject;
    if (!object) return nullptr;
    object->linkDirty = -1;
    return object;
}

bool RegisterDeviationObject() {
    return registerObjectRow(DeviationObject::ID, 10006, "#$16", c4d::OBJECT_MODIFIER, DeviationObject::Alloc, "Odeviation", "deviation.tif");
}
