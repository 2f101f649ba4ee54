/*
 * Makes and registers the Hydra generator and gives it its menu action, one conditional parameter
 * and a radius handle. The handle keeps no state of its own: GetHandle places it from container
 * entry 1501, and SetHandle writes the dragged height back there. The menu action puts a child
 * under the node, and the message still goes on to the base class.
 */
#include "Hydra.h"

#include <new>

#include "RegisterRow.h"
#include "c4d/Ids.h"
#include "c4d/BaseDocument.h"
#include "c4d/BaseObject.h"

c4d::NodeData* HydraObject::Alloc() {
    auto* object = new (std::nothrow, "HydraObject") HydraObject;
    if (!object) return nullptr;
    object->linkDirty = -1;
    return object;
}

namespace {

constexpr c4d::Long kRadius = 1501;

// Whether candidate is op or one of op's ancestors.
bool holds(c4d::GeListNode* candidate, c4d::GeListNode* op) {
    // Starts at op itself, so a Hydra that is the active object counts as held too.
    for (c4d::GeListNode* n = op; n; n = n->GetUp()) {
        if (n == candidate) return true;
    }
    return false;
}

}  // namespace

// A Hydra already in a document may see itself or an ancestor as the active
// object; moving that under the Hydra would make a cycle, so then nothing
// is taken.
c4d::Bool HydraObject::Message(c4d::GeListNode* node, c4d::Long type, void* data) {
    if (type == c4d::MSG_MENUPREPARE) {
        if (c4d::BaseDocument* doc = c4d::GetActiveDocument()) {
            if (c4d::BaseObject* active = doc->GetActiveObject()) {
                if (!holds(active, node)) {
                    // Unlinked first, because a node can have only one place in the tree.
                    active->Remove();
                    active->InsertUnderLast(node);
                }
            } else if (c4d::BaseObject* sphere = c4d::BaseObject::Alloc(c4d::Osphere)) {
                // The Phong angle limit is in radians: 1.3962634 is 80 degrees.
                sphere->SetPhong(true, true, 1.3962634015954636);
                sphere->Message(c4d::MSG_UPDATE);
                sphere->InsertUnderLast(node);
            }
        }
    }
    return SylvoObjectData::Message(node, type, data);
}

c4d::Bool HydraObject::GetDEnabling(c4d::GeListNode* node, const c4d::DescID& id, const c4d::GeData& t_data,
                                    c4d::DESCFLAGS_ENABLE flags, const c4d::BaseContainer* itemdesc) {
    const c4d::BaseContainer& data = *static_cast<c4d::BaseList2D*>(node)->GetDataInstance();
    switch (id[0].id) {
        // Parameter 1303 is enabled only while 1323 is on; an unset 1323 counts as off.
        case 1303: return data.GetBool(1323, false);
        default: return SylvoObjectData::GetDEnabling(node, id, t_data, flags, itemdesc);
    }
}

c4d::Long HydraObject::GetHandleCount(c4d::BaseObject* op) {
    (void)op;
    return 1;
}

void HydraObject::GetHandle(c4d::BaseObject* op, c4d::Long i, c4d::HandleInfo& info) {
    if (i != 0) return;
    info.position = c4d::Vector(0.0, op->GetDataInstance()->GetReal(kRadius, 0.0), 0.0);
}

void HydraObject::SetHandle(c4d::BaseObject* op, c4d::Long i, c4d::Vector p, const c4d::HandleInfo& info) {
    (void)info;
    if (i != 0) return;
    // Only the height counts: a drag to (3, 12, 7) stores 12, and one to y = -5 stores 0, so the
    // radius is never written as negative.
    op->GetDataInstance()->SetReal(kRadius, p.y > 0.0 ? p.y : 0.0);
}

bool RegisterHydraObject() {
    return registerObjectRow(HydraObject::ID, 10003, "#$11", c4d::OBJECT_GENERATOR | c4d::OBJECT_INPUT, HydraObject::Alloc, "Ohydra", "hydra.tif");
}
