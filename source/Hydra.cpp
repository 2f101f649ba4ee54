#include "Hydra.h"

#include <new>

#include "RegisterRow.h"
#include "c4d/Ids.h"

c4d::NodeData* HydraObject::Alloc() {
    auto* object = new (std::nothrow, "HydraObject") HydraObject;
    if (!object) return nullptr;
    object->linkDirty = -1;
    return object;
}

bool RegisterHydraObject() {
    return registerObjectRow(HydraObject::ID, 10003, "#$11", c4d::OBJECT_GENERATOR | c4d::OBJECT_INPUT, HydraObject::Alloc, "Ohydra", "hydra.tif");
}
