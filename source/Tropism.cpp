#include "Tropism.h"

#include <new>

#include "RegisterRow.h"
#include "c4d/Ids.h"

c4d::NodeData* TropismObject::Alloc() {
    auto* object = new (std::nothrow, "TropismObject") TropismObject;
    if (!object) return nullptr;
    object->linkDirty = -1;
    return object;
}

bool RegisterTropismObject() {
    return registerObjectRow(TropismObject::ID, 10005, "#$15", c4d::OBJECT_MODIFIER, TropismObject::Alloc, "Otropism", "tropism.tif");
}
