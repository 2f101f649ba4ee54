/*
 * Plugs the Phyllotaxis generator into the host: it makes the node, gives it a child arc on the
 * menu message, and decides which parameters are editable. Messages and parameters it does not
 * handle go on to SylvoObjectData, whose GetVirtualObjects builds the geometry.
 */
#include "PhyllotaxisOb.h"

#include <new>

#include "RegisterRow.h"
#include "c4d/Ids.h"
#include "c4d/BaseObject.h"

c4d::NodeData* PhyllotaxisObject::Alloc() {
    auto* object = new (std::nothrow, "PhyllotaxisObject") PhyllotaxisObject;
    if (!object) return nullptr;
    // GetVirtualObjects compares this with the ray target's change count, so from -1 a first count
    // of 0 or more forces a rebuild.
    object->linkDirty = -1;
    return object;
}

c4d::Bool PhyllotaxisObject::Message(c4d::GeListNode* node, c4d::Long type, void* data) {
    if (type == c4d::MSG_MENUPREPARE) {
        c4d::BaseObject* arc = c4d::BaseObject::Alloc(c4d::Osplinearc);
        if (!arc) return false;
        c4d::BaseContainer& arcData = *arc->GetDataInstance();
        arcData.SetReal(c4d::PRIM_ARC_RADIUS, 100.0);
        // From -90 to 90 degrees: a half circle of radius 100.
        arcData.SetReal(c4d::PRIM_ARC_START, -1.5707963267948966);
        arcData.SetReal(c4d::PRIM_ARC_END, 1.5707963267948966);
        arc->InsertUnderLast(node);
        return true;
    }
    return SylvoObjectData::Message(node, type, data);
}

c4d::Bool PhyllotaxisObject::GetDEnabling(c4d::GeListNode* node, const c4d::DescID& id, const c4d::GeData& t_data,
                                          c4d::DESCFLAGS_ENABLE flags, const c4d::BaseContainer* itemdesc) {
    const c4d::BaseContainer& data = *static_cast<c4d::BaseList2D*>(node)->GetDataInstance();
    switch (id[0].id) {
        case 1303: return data.GetBool(1323, false);
        // The reverse of the others: 1508 is editable only while 1507 is off.
        case 1508: return !data.GetBool(1507, false);
        case 1406:
        case 1407: return data.GetLong(1401, 0) != 0;
        default: return SylvoObjectData::GetDEnabling(node, id, t_data, flags, itemdesc);
    }
}

bool RegisterPhyllotaxisObject() {
    return registerObjectRow(PhyllotaxisObject::ID, 10001, "#$10", c4d::OBJECT_GENERATOR | c4d::OBJECT_INPUT, PhyllotaxisObject::Alloc, "Ophyllotaxis", "phyllotaxis.tif");
}
