#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "c4d/BaseContainer.h"
#include "c4d/GeListNode.h"
#include "c4d/HostApi.h"
#include "c4d/Ids.h"
#include "c4d/Matrix.h"
#include "c4d/NodeData.h"
#include "ObjectState.h"

namespace host {

class Host;

// Plugin: a plug-in's own node that lives in no list, such as a scene
// loader's node holding its settings.
enum class NodeKind { Object, Tag, Document, Material, Plugin };

// The list a node is in, below the node it is listed under: an object's
// children or tags, a document's objects or materials.
enum class NodeList { None, Children, Tags, Objects, Materials };

// The host's side of every node: kind, type, name, container, its place in
// a list and, for plug-in nodes, the NodeData made by the registered
// allocator. Each node can head one list of each kind; a generator also
// holds one cache, whose root alone carries the cache parent.
class HostNode {
public:
    HostNode(Host& host, NodeKind kind, int32_t type, c4d::HostContext* owner);
    HostNode(const HostNode&) = delete;
    HostNode& operator=(const HostNode&) = delete;
    virtual ~HostNode();

    virtual c4d::GeListNode* listNode() = 0;
    // Gives the node's block back to the allocator (the node is gone after).
    virtual void destroySelf() = 0;
    // Copies what the node holds beyond name, container, tags and children
    // (matrix, records, selections) onto a node of the same class; false
    // when memory runs out.
    virtual bool copyStateTo(HostNode& to) const {
        (void)to;
        return true;
    }

    static HostNode* from(c4d::C4DAtom* atom);

    NodeKind kind() const { return kind_; }
    int32_t type() const { return type_; }
    c4d::HostContext* owner() const { return owner_; }
    c4d::NodeData* nodeData() const { return nodeData_; }
    void setNodeData(c4d::NodeData* data) { nodeData_ = data; }
    // Never the same for two nodes of one host; what links hold.
    int64_t serial() const { return serial_; }
    Host& host() const { return host_; }

    // The node this one is listed under, and in which list.
    HostNode* up() const { return up_; }
    NodeList list() const { return list_; }
    // The parent object: up() when the node is a child.
    HostNode* parent() const { return list_ == NodeList::Children ? up_ : nullptr; }
    HostNode* first(NodeList l) const { return heads_[static_cast<int>(l)]; }
    HostNode* last(NodeList l) const;
    HostNode* down() const { return first(NodeList::Children); }
    HostNode* downLast() const { return last(NodeList::Children); }
    HostNode* next() const { return next_; }
    HostNode* pred() const { return pred_; }

    // Each answers false, and changes nothing, when the insertion would make
    // this node its own ancestor, puts it in a list not made for its kind,
    // or has no target. A node still in a list is taken out first.
    bool insertUnder(HostNode* parent, bool last);
    // Into owner's list l, after pred (which must be in it) or, with no
    // pred, first (or last).
    bool insertInto(HostNode* owner, NodeList l, HostNode* pred, bool last);
    bool insertBefore(HostNode* next);
    bool insertAfter(HostNode* pred);
    void unlink();
    // Whether n is this node or lies below it (in any list or a cache).
    bool contains(const HostNode* n) const;
    // In a list, beside siblings, or the root of a cache.
    bool inserted() const { return up_ || pred_ || next_ || cacheParent_; }

    // The generator's cache; the cache root's generator.
    HostNode* cache() const { return cache_; }
    HostNode* cacheParent() const { return cacheParent_; }
    void setCache(HostNode* root);
    // The cache root, detached from its generator (null when none).
    HostNode* takeCache();

    // Puts a message sent to the node in the recorder.
    void recordMessage(int32_t id);

    // Parameter access by id (HostParameters.cpp).
    bool getParameter(const c4d::DescID& id, c4d::GeData& value, c4d::DESCFLAGS_GET flags);
    bool setParameter(const c4d::DescID& id, const c4d::GeData& value, c4d::DESCFLAGS_SET flags);

    std::string name;
    c4d::BaseContainer data;
    // Objects: the matrix relative to the parent.
    c4d::Matrix ml;
    // Objects: dirty counters, cache and line state (Evaluation.cpp).
    ObjectState state;
    // A node the host made for this one and frees with it (the spline form
    // of a spline primitive); null when none.
    HostNode* companion() const { return companion_; }
    void setCompanion(HostNode* node);

protected:
    Host& host_;

private:
    static bool fits(NodeKind kind, NodeKind ownerKind, NodeList l);
    bool acceptable(const HostNode* owner, NodeList l) const;
    void link(HostNode* owner, NodeList l, HostNode* pred, HostNode* next);
    HostNode*& head(NodeList l) { return heads_[static_cast<int>(l)]; }

    NodeKind kind_;
    int32_t type_;
    c4d::HostContext* owner_;
    int64_t serial_;
    c4d::NodeData* nodeData_ = nullptr;
    HostNode* up_ = nullptr;
    NodeList list_ = NodeList::None;
    HostNode* next_ = nullptr;
    HostNode* pred_ = nullptr;
    HostNode* heads_[5] = {};
    HostNode* cache_ = nullptr;
    HostNode* cacheParent_ = nullptr;
    HostNode* companion_ = nullptr;
    HostNode* companionOf_ = nullptr;
};

// A caller-owned copy of the node (HostClone.cpp); null when it cannot be
// made.
c4d::C4DAtom* cloneNode(HostNode& node, c4d::Long flags);

// Implements the interface classes (BaseObject, BaseTag, ...) over a
// HostNode.
template <class Base>
class HostListNode : public Base, public HostNode {
public:
    HostListNode(Host& host, NodeKind kind, int32_t type, c4d::HostContext* owner)
        : HostNode(host, kind, type, owner) {}

    c4d::GeListNode* listNode() override { return this; }

    c4d::Long GetType() const override { return type(); }
    c4d::Bool IsInstanceOf(c4d::Long id) const override { return id == type() || id == baseType(kind()); }
    c4d::Bool Message(c4d::Long id, void* msgData) override {
        recordMessage(id);
        if (id == c4d::MSG_UPDATE) ++state.dirty.data;
        return nodeData() ? nodeData()->Message(this, id, msgData) : true;
    }
    c4d::Bool GetParameter(const c4d::DescID& id, c4d::GeData& value, c4d::DESCFLAGS_GET flags) override {
        return getParameter(id, value, flags);
    }
    c4d::Bool SetParameter(const c4d::DescID& id, const c4d::GeData& value, c4d::DESCFLAGS_SET flags) override {
        return setParameter(id, value, flags);
    }
    c4d::C4DAtom* GetClone(c4d::Long flags, c4d::AliasTrans* trn) override {
        (void)trn;
        return cloneNode(*this, flags);
    }

    // The interface fixes the links' pointer types (BaseObject* for objects).
    using Sibling = decltype(std::declval<Base&>().GetNext());
    using Relative = decltype(std::declval<Base&>().GetUp());

    Sibling GetNext() override { return cast<Sibling>(next()); }
    Sibling GetPred() override { return cast<Sibling>(pred()); }
    Relative GetUp() override { return cast<Relative>(parent()); }
    Relative GetDown() override { return cast<Relative>(down()); }
    Relative GetDownLast() override { return cast<Relative>(downLast()); }

    void InsertBefore(c4d::GeListNode* n) override { insertBefore(HostNode::from(n)); }
    void InsertAfter(c4d::GeListNode* n) override { insertAfter(HostNode::from(n)); }
    void InsertUnder(c4d::GeListNode* n) override { insertUnder(HostNode::from(n), false); }
    void InsertUnderLast(c4d::GeListNode* n) override { insertUnder(HostNode::from(n), true); }
    void Remove() override { unlink(); }
    c4d::NodeData* GetNodeData(c4d::Long index) override { return index == 0 ? nodeData() : nullptr; }

    c4d::String GetName() const override {
        c4d::String out;
        out.SetCString(name.data(), static_cast<c4d::Long>(name.size()));
        return out;
    }
    void SetName(const c4d::String& n) override { name = n.Bytes(); }
    c4d::BaseContainer* GetDataInstance() override { return &data; }
    c4d::LLong GetLinkSerial() const override { return serial(); }

protected:
    template <class Pointer>
    static Pointer cast(HostNode* n) {
        return n ? dynamic_cast<Pointer>(n->listNode()) : nullptr;
    }
    static c4d::Long baseType(NodeKind k) {
        switch (k) {
            case NodeKind::Object: return c4d::Obase;
            case NodeKind::Tag: return c4d::Tbase;
            case NodeKind::Material: return c4d::Mbase;
            default: return 0;
        }
    }
};

}  // namespace host
