#include "Tropism.h"

#include <new>

#include "RegisterRow.h"
#include "c4d/BaseList2D.h"
#include "c4d/Ids.h"

c4d::NodeData* TropismObject::Alloc() {
    auto* object = new (std::nothrow, "TropismObject") TropismObject;
    if (!object) return nullptr;
    object->linkDirty = -1;
    return object;
}

c4d::Bool TropismObject::GetDEnabling(c4d::GeListNode* node, const c4d::DescID& id, const c4d::GeData& t_data,
                                      c4d::DESCFLAGS_ENABLE flags, const c4d::BaseContainer* itemdesc) {
    const c4d::BaseContainer& data = *static_cast<c4d::BaseList2D*>(node)->GetDataInstance();
    switch (id[0].id) {
        case 7000: return data.GetLong(1101, 0) != 1;
        default: return SylvoObjectData::GetDEnabling(node, id, t_data, flags, itemdesc);
    }
}

bool RegisterTropismObject() {
    return registerObjectRow(TropismObject::ID, 10005, "#$15", c4d::OBJECT_MODIFIER, TropismObject::Alloc, "Otropism", "tropism.tif");
}
