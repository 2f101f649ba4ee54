/*
 * Decides when the modifier has to be evaluated again and registers it with the host; the bending
 * is inherited from SylvoObjectData. CheckDirty compares the target's and the parent's present
 * state with what linkDirtySum and parentMatrix hold from earlier checks, and marks the object
 * data-dirty on a difference.
 */
#include "Tropism.h"

#include <new>

#include "RegisterRow.h"
#include "c4d/BaseList2D.h"
#include "c4d/BaseObject.h"
#include "c4d/Ids.h"

namespace {

// Whether every sibling of op, the following ones first, is a modifier.
bool onlyModifiersBeside(c4d::BaseObject* op) {
    // An object without siblings passes both loops and gives true.
    for (c4d::BaseObject* o = op->GetNext(); o; o = o->GetNext()) {
        if (!(o->GetInfo() & c4d::OBJECT_MODIFIER)) return false;
    }
    for (c4d::BaseObject* o = op->GetPred(); o; o = o->GetPred()) {
        if (!(o->GetInfo() & c4d::OBJECT_MODIFIER)) return false;
    }
    return true;
}

bool sameAxes(const c4d::Matrix& a, const c4d::Matrix& b) { return a.v1 == b.v1 && a.v2 == b.v2 && a.v3 == b.v3; }

}  // namespace

c4d::NodeData* TropismObject::Alloc() { return new (std::nothrow, "TropismObject") TropismObject; }

c4d::Bool TropismObject::GetDEnabling(c4d::GeListNode* node, const c4d::DescID& id, const c4d::GeData& t_data,
                                      c4d::DESCFLAGS_ENABLE flags, const c4d::BaseContainer* itemdesc) {
    const c4d::BaseContainer& data = *static_cast<c4d::BaseList2D*>(node)->GetDataInstance();
    switch (id[0].id) {
        case sylvo::Tropism::axis: return data.GetLong(sylvo::Tropism::mode, 0) != sylvo::Tropism::TargetPointMode;
        default: return SylvoObjectData::GetDEnabling(node, id, t_data, flags, itemdesc);
    }
}

void TropismObject::CheckDirty(c4d::BaseObject* op, c4d::BaseDocument* doc) {
    if (!op) return;
    const c4d::BaseContainer& data = *op->GetDataInstance();
    // Counted in unsigned words so that a long-lived scene wraps instead of
    // overflowing; a changed ancestry can give the same sum.
    uint32_t sum = 0;
    // The ancestors count because moving one moves the target in the world. With counts 3 and 5
    // the sum is 8; a parent going to 6 makes it 9. Without a target the sum is 0, which still
    // differs from the initial -1, so the first check marks the object dirty.
    for (c4d::BaseObject* o = data.GetObjectLink(sylvo::Tropism::target, doc); o; o = o->GetUp()) {
        sum += o->GetDirty(c4d::DIRTYFLAGS_MATRIX);
    }
    if (static_cast<c4d::Long>(sum) != linkDirtySum) {
        op->SetDirty(c4d::DIRTYFLAGS_DATA);
        linkDirtySum = static_cast<c4d::Long>(sum);
    }
    // Leaving here keeps the old parentMatrix, so a parent change made meanwhile is noticed once
    // only modifiers remain beside it.
    if (!onlyModifiersBeside(op)) return;
    const c4d::Matrix up = op->GetUpMg();
    const bool axesOnly = data.GetLong(sylvo::Tropism::mode, 0) == sylvo::Tropism::AxisMode;
    if (axesOnly ? !sameAxes(up, parentMatrix) : up != parentMatrix) op->SetDirty(c4d::DIRTYFLAGS_DATA);
    parentMatrix = up;
}

bool RegisterTropismObject() {
    return registerObjectRow(TropismObject::ID, 10005, "#$15", c4d::OBJECT_MODIFIER, TropismObject::Alloc, "Otropism", "tropism.tif");
}
