/*
 * Registers a generator object with Cinema 4D and supplies its allocation, its starting data and
 * the enabling of its description entries, where the value stored under 1000 decides which of two
 * others can be edited.
 */
#include "Variation.h"

#include <new>

#include "RegisterRow.h"
#include "c4d/BaseList2D.h"
#include "c4d/Ids.h"

c4d::NodeData* VariationObject::Alloc() {
    auto* object = new (std::nothrow, "VariationObject") VariationObject;
    if (!object) return nullptr;
    object->linkDirty = -1;
    return object;
}

c4d::Bool VariationObject::Init(c4d::GeListNode* node) {
    if (!SylvoObjectData::Init(node)) return false;
    // Written only once the base class has set the node up; a failure there leaves 1115 untouched.
    static_cast<c4d::BaseList2D*>(node)->GetDataInstance()->SetBool(1115, true);
    return true;
}

c4d::Bool VariationObject::GetDEnabling(c4d::GeListNode* node, const c4d::DescID& id, const c4d::GeData& t_data,
                                        c4d::DESCFLAGS_ENABLE flags, const c4d::BaseContainer* itemdesc) {
    const c4d::BaseContainer& data = *static_cast<c4d::BaseList2D*>(node)->GetDataInstance();
    switch (id[0].id) {
        // An unset 1000 reads as 0, which disables both entries; 2 enables 1001 alone and 3
        // enables 1002 alone.
        case 1001: return data.GetLong(1000, 0) == 2;
        case 1002: return data.GetLong(1000, 0) == 3;
        default: return SylvoObjectData::GetDEnabling(node, id, t_data, flags, itemdesc);
    }
}

bool RegisterVariationObject() {
    return registerObjectRow(VariationObject::ID, 10007, "#$12", c4d::OBJECT_GENERATOR | c4d::OBJECT_INPUT, VariationObject::Alloc, "Ovariation", "variation.tif");
}
