#include "Branch.h"

#include <new>

#include "RegisterRow.h"
#include "c4d/Ids.h"

c4d::NodeData* BranchObject::Alloc() {
    auto* object = new (std::nothrow, "BranchObject") BranchObject;
    if (!object) return nullptr;
    object->linkDirty = -1;
    return object;
}

bool RegisterBranchObject() {
    return registerObjectRow(BranchObject::ID, 10000, "#$09", c4d::OBJECT_GENERATOR | c4d::OBJECT_INPUT, BranchObject::Alloc, "Obranch", "branch.tif");
}
