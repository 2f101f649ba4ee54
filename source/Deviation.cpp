/*
 * Makes and registers the Deviation modifier and hands data changes of its grandparent on to it.
 */
#include "Deviation.h"

#include <new>

#include "RegisterRow.h"
#include "c4d/BaseObject.h"
#include "c4d/Ids.h"

c4d::NodeData* DeviationObject::Alloc() {
    auto* object = new (std::nothrow, "DeviationObject") DeviationObject;
    if (!object) return nullptr;
    object->linkDirty = -1;
    return object;
}

void DeviationObject::CheckDirty(c4d::BaseObject* op, c4d::BaseDocument* doc) {
    (void)doc;
    c4d::BaseObject* parent = op ? op->GetUp() : nullptr;
    c4d::BaseObject* grandparent = parent ? parent->GetUp() : nullptr;
    // Only the object two levels up counts: a change in the direct parent alone marks nothing, and
    // a missing parent or grandparent ends the check.
    if (grandparent && grandparent->IsDirty(c4d::DIRTYFLAGS_DATA)) op->SetDirty(c4d::DIRTYFLAGS_DATA);
}

bool RegisterDeviationObject() {
    return registerObjectRow(DeviationObject::ID, 10006, "#$16", c4d::OBJECT_MODIFIER, DeviationObject::Alloc, "Odeviation", "deviation.tif");
}
