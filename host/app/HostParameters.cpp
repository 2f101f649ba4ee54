// Parameter access on a node. Every id goes to the node's data first, which
// may handle it itself (the PARAM_GET and PARAM_SET flags) or refuse it;
// then a one-level id goes to the container, while a two-level id names a
// sub-parameter of a custom value in the container and goes to the value's
// class. A parameter set counts as one data change of the node; enabling and
// handles are the user's calls of MenuCreation.cpp.
#include "HostNode.h"
#include "c4d/CustomDataTypeClass.h"

namespace host {

namespace {

// The custom value a sub-parameter id's first level names; null when the
// container holds none there.
const c4d::GeData* customValue(const c4d::BaseContainer& data, const c4d::DescID& id) {
    const c4d::GeData* stored = data.GetDataPointer(id[0].id);
    return stored && stored->GetCustomDataTypeClass() ? stored : nullptr;
}

c4d::CustomDataType* valueOf(const c4d::GeData& stored) { return stored.GetCustomDataType(stored.GetType()); }

}  // namespace

bool HostNode::getParameter(const c4d::DescID& id, c4d::GeData& value, c4d::DESCFLAGS_GET flags) {
    if (id.GetDepth() == 0) return false;
    if (nodeData() && !nodeData()->GetDParameter(listNode(), id, value, flags)) return false;
    if (c4d::HasDescFlag(flags, c4d::DESCFLAGS_GET_PARAM_GET)) return true;
    if (id.GetDepth() > 1) {
        const c4d::GeData* stored = customValue(data, id);
        return stored && stored->GetCustomDataTypeClass()->GetParameter(valueOf(*stored), id.WithoutFirst(), value,
                                                                        flags);
    }
    const c4d::GeData* stored = data.GetDataPointer(id[0].id);
    if (!stored) return false;
    value = *stored;
    return true;
}

bool HostNode::setParameter(const c4d::DescID& id, const c4d::GeData& value, c4d::DESCFLAGS_SET flags) {
    if (id.GetDepth() == 0) return false;
    if (nodeData() && !nodeData()->SetDParameter(listNode(), id, value, flags)) return false;
    const bool handled = c4d::HasDescFlag(flags, c4d::DESCFLAGS_SET_PARAM_SET);
    if (id.GetDepth() > 1 && !handled) {
        const c4d::GeData* stored = customValue(data, id);
        if (!stored ||
            !stored->GetCustomDataTypeClass()->SetDParameter(valueOf(*stored), id.WithoutFirst(), value, flags)) {
            return false;
        }
    } else if (!handled) {
        data.SetData(id[0].id, value);
    }
    ++state.dirty.data;
    return true;
}

}  // namespace host
