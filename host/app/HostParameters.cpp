// Parameter access on a node. One-level ids go to the node's data first and
// then to the container; two-level ids name a sub-parameter of a custom
// value in the container and go to the value's class. A parameter set counts
// as one data change of the node; enabling and handles are the user's calls
// of MenuCreation.cpp.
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
    if (id.GetDepth() > 1) {
        const c4d::GeData* stored = customValue(data, id);
        return stored && stored->GetCustomDataTypeClass()->GetParameter(valueOf(*stored), id.WithoutFirst(), value,
                                                                        flags);
    }
    if (nodeData() && !nodeData()->GetDParameter(listNode(), id, value, flags)) return false;
    if (c4d::HasDescFlag(flags, c4d::DESCFLAGS_GET_PARAM_GET)) return true;
    const c4d::GeData* stored = data.GetDataPointer(id[0].id);
    if (!stored) return false;
    value = *stored;
    return true;
}

bool HostNode::setParameter(const c4d::DescID& id, const c4d::GeData& value, c4d::DESCFLAGS_SET flags) {
    if (id.GetDepth() == 0) return false;
    if (id.GetDepth() > 1) {
        const c4d::GeData* stored = customValue(data, id);
        if (!stored ||
            !stored->GetCustomDataTypeClass()->SetDParameter(valueOf(*stored), id.WithoutFirst(), value, flags)) {
            return false;
        }
        ++state.dirty.data;
        return true;
    }
    if (nodeData() && !nodeData()->SetDParameter(listNode(), id, value, flags)) return false;
    if (!c4d::HasDescFlag(flags, c4d::DESCFLAGS_SET_PARAM_SET)) data.SetData(id[0].id, value);
    ++state.dirty.data;
    return true;
}

}  // namespace host
