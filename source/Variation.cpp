#include "Variation.h"

#include <new>

#include "RegisterRow.h"
#include "c4d/Ids.h"

c4d::NodeData* VariationObject::Alloc() {
    auto* object = new (std::nothrow, "VariationObject") VariationObject;
    if (!object) return nullptr;
    object->linkDirty = -1;
    return object;
}

bool RegisterVariationObject() {
    return registerObjectRow(VariationObject::ID, 10007, "#$12", c4d::OBJECT_GENERATOR | c4d::OBJECT_INPUT, VariationObject::Alloc, "Ovariation", "variation.tif");
}
