// Copies of nodes.
#include "HostObject.h"
#include "TreeCopy.h"

namespace host {

namespace {

// A plug-in node's copy gets its data from the registered allocator and
// Init, then the container, then the source data's CopyTo.
bool copyNodeData(Host& host, const HostNode& source, HostNode& copy, int32_t flags) {
    // A node without plug-in data has nothing to copy here, and that counts as success. False
    // means the registration, the allocation, Init or CopyTo failed.
    c4d::NodeData* from = source.nodeData();
    if (!from) return true;
    const RegisterFunction function =
        source.kind() == NodeKind::Tag ? RegisterFunction::TagPlugin : RegisterFunction::ObjectPlugin;
    const Registration* reg = host.registry.find(function, source.type());
    if (!reg) return false;
    c4d::NodeData* data = reg->alloc();
    if (!data) return false;
    copy.setNodeData(data);
    // The data is attached before Init, so Init gets a node that already carries it. Init may
    // write defaults into the container; the assignment below puts the source's values back over
    // them, though cloneTree already copied them once.
    if (!data->Init(copy.listNode())) return false;
    copy.data = source.data;
    return from->CopyTo(data, const_cast<HostNode&>(source).listNode(), copy.listNode(), flags, nullptr);
}

}  // namespace

// Copies the root first, then its descendants unless COPYFLAGS_NO_HIERARCHY is set. The result is
// whole or null: a failure below the root destroys the root copy too. Documents are refused.
HostNode* Host::cloneTree(const HostNode& source, int32_t flags) {
    auto copyOne = [&](const HostNode& from) -> HostNode* {
        if (from.kind() == NodeKind::Document) return nullptr;
        HostNode* copy = createNode(from.kind(), from.type(), from.owner());
        if (!copy) return nullptr;
        copy->name = from.name;
        copy->data = from.data;
        // The order is node data, state, tags; the first failure stops the rest and the half-made
        // copy is destroyed.
        if (!copyNodeData(*this, from, *copy, flags) || !from.copyStateTo(*copy) || !copyTags(from, *copy)) {
            destroyNode(copy);
            return nullptr;
        }
        return copy;
    };
    HostNode* root = copyOne(source);
    if (!root || (flags & c4d::COPYFLAGS_NO_HIERARCHY)) return root;
    if (!copyDescendants(source, root, copyOne, [](const HostNode&) { return true; })) {
        destroyNode(root);
        return nullptr;
    }
    return root;
}

// In front of any tags `to` has, in from's order.
bool Host::copyTags(const HostNode& from, HostNode& to) {
    return copyTagsFiltered(const_cast<HostNode&>(from), &to, -1, -1, -1);
}

c4d::C4DAtom* cloneNode(HostNode& node, c4d::Long flags) {
    HostNode* copy = node.host().cloneTree(node, flags);
    return copy ? copy->listNode() : nullptr;
}

// A target that is not a spline takes just the common object state and still counts as copied.
bool HostSplineObject::copyStateTo(HostNode& to) const {
    copyObjectState(*this, to);
    if (auto* s = dynamic_cast<HostSplineObject*>(&to)) s->shape = shape;
    return true;
}

namespace {

// -1 takes any tag, 0 the tags without the info bit, 1 those with it.
bool passes(int32_t filter, c4d::Long info, c4d::Long bit) {
    // With filter 1 and the bit set, true == true passes; with filter 0 and the bit set, false ==
    // true rejects.
    return filter < 0 || (filter > 0) == ((info & bit) != 0);
}

}  // namespace

// A tag must pass all three filters. On a failed clone the tags placed so far stay on the target.
bool copyTagsFiltered(HostNode& from, HostNode* to, int32_t visible, int32_t variable, int32_t hierarchical) {
    if (!to) return false;
    HostNode* pred = nullptr;
    for (HostNode* t = from.first(NodeList::Tags); t; t = t->next()) {
        const c4d::Long info = tagInfo(*t);
        if (!passes(visible, info, c4d::TAG_VISIBLE) || !passes(variable, info, c4d::TAG_VARIABLE) ||
            !passes(hierarchical, info, c4d::TAG_HIERARCHICAL)) {
            continue;
        }
        HostNode* tag = from.host().cloneTree(*t, 0);
        if (!tag) return false;
        placeTag(*to, *tag, pred);
        // The predecessor moves on only when the tag really sits under the target with its type
        // kept, so the next tag is never placed behind one that went elsewhere.
        if (tag->up() == to && tag->type() == t->type()) pred = tag;
    }
    return true;
}

}  // namespace host
