#include "PhyllotaxisOb.h"

#include <new>

#include "RegisterRow.h"
#include "c4d/Ids.h"

c4d::NodeData* PhyllotaxisObject::Alloc() {
    auto* object = new (std::nothrow, "PhyllotaxisObject") PhyllotaxisObject;
    if (!object) return nullptr;
    object->linkDirty = -1;
    return object;
}

bool RegisterPhyllotaxisObject() {
    return registerObjectRow(PhyllotaxisObject::ID, 10001, "#$10", c4d::OBJECT_GENERATOR | c4d::OBJECT_INPUT, PhyllotaxisObject::Alloc, "Ophyllotaxis", "phyllotaxis.tif");
}
