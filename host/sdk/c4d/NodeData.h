#pragma once

#include "c4d/BaseData.h"
#include "c4d/Description.h"
#include "c4d/DescID.h"
#include "c4d/GeData.h"
#include "c4d/GeListNode.h"

namespace c4d {

// The plug-in part of a host node. The host makes it through the
// registered allocator, calls Init with the new node and, before it destroys
// it, Free. The defaults below are the host's.
class NodeData : public BaseData {
public:
    virtual Bool Init(GeListNode* node) {
        (void)node;
        return true;
    }
    virtual void Free(GeListNode* node) { (void)node; }
    virtual Bool Message(GeListNode* node, Long type, void* data) {
        (void)node;
        (void)type;
        (void)data;
        return true;
    }
    // A parameter of the node; setting the flag tells the host the node
    // read or wrote it, so the host leaves the container alone.
    virtual Bool GetDParameter(GeListNode* node, const DescID& id, GeData& value, DESCFLAGS_GET& flags) {
        (void)node;
        (void)id;
        (void)value;
        (void)flags;
        return true;
    }
    // Called on a node's data when the node is cloned, after the copy's data
    // was made and initialised and the container copied.
    virtual Bool CopyTo(NodeData* dest, GeListNode* snode, GeListNode* dnode, Long flags, AliasTrans* trn) {
        (void)dest;
        (void)snode;
        (void)dnode;
        (void)flags;
        (void)trn;
        return true;
    }
    virtual Bool SetDParameter(GeListNode* node, const DescID& id, const GeData& value, DESCFLAGS_SET& flags) {
        (void)node;
        (void)id;
        (void)value;
        (void)flags;
        return true;
    }
    // Declares the node's parameters for the attribute manager. A node that
    // declares them all itself (usually after LoadDescription) sets
    // DESCFLAGS_DESC_LOADED; otherwise the host adds the description the
    // node was registered with. False: the node has no description now.
    virtual Bool GetDDescription(GeListNode* node, Description* description, DESCFLAGS_DESC& flags) {
        (void)node;
        (void)description;
        (void)flags;
        return true;
    }
    // Whether the parameter is offered for editing (not greyed out); t_data
    // and itemdesc are the host's current value and description, which the
    // stand-in does not fill.
    virtual Bool GetDEnabling(GeListNode* node, const DescID& id, const GeData& t_data, DESCFLAGS_ENABLE flags,
                              const BaseContainer* itemdesc) {
        (void)node;
        (void)id;
        (void)t_data;
        (void)flags;
        (void)itemdesc;
        return true;
    }
};

}  // namespace c4d
