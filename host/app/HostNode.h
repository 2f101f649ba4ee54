#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "c4d/BaseContainer.h"
#include "c4d/GeListNode.h"
#include "c4d/HostApi.h"
#include "c4d/NodeData.h"

namespace host {

class Host;

enum class NodeKind { Object, Tag };

// The host's side of every node: kind, type, name, container, the links of
// its tree and, for plug-in nodes, the NodeData made by the registered
// allocator. Objects and tags live in separate trees.
class HostNode {
public:
    HostNode(Host& host, NodeKind kind, int32_t type, c4d::HostContext* owner);
    HostNode(const HostNode&) = delete;
    HostNode& operator=(const HostNode&) = delete;
    virtual ~HostNode();

    virtual c4d::GeListNode* listNode() = 0;
    // Gives the node's block back to the allocator (the node is gone after).
    virtual void destroySelf() = 0;

    static HostNode* from(c4d::C4DAtom* atom);

    NodeKind kind() const { return kind_; }
    int32_t type() const { return type_; }
    c4d::HostContext* owner() const { return owner_; }
    c4d::NodeData* nodeData() const { return nodeData_; }
    void setNodeData(c4d::NodeData* data) { nodeData_ = data; }

    HostNode* up() const { return up_; }
    HostNode* down() const { return down_; }
    HostNode* downLast() const;
    HostNode* next() const { return next_; }
    HostNode* pred() const { return pred_; }

    // Each answers false, and changes nothing, when the insertion would make
    // this node its own ancestor, mixes objects and tags, or has no target.
    // A node still in a tree is taken out first.
    bool insertUnder(HostNode* parent, bool last);
    bool insertBefore(HostNode* next);
    bool insertAfter(HostNode* pred);
    void unlink();
    // Whether n is this node or lies below it.
    bool contains(const HostNode* n) const;

    // Parameter access by id (HostParameters.cpp).
    bool getParameter(const c4d::DescID& id, c4d::GeData& value, c4d::DESCFLAGS_GET flags);
    bool setParameter(const c4d::DescID& id, const c4d::GeData& value, c4d::DESCFLAGS_SET flags);

    std::string name;
    c4d::BaseContainer data;

protected:
    Host& host_;

private:
    bool acceptable(const HostNode* relative, const HostNode* newParent) const;

    NodeKind kind_;
    int32_t type_;
    c4d::HostContext* owner_;
    c4d::NodeData* nodeData_ = nullptr;
    HostNode* up_ = nullptr;
    HostNode* down_ = nullptr;
    HostNode* next_ = nullptr;
    HostNode* pred_ = nullptr;
};

// Implements the interface classes (BaseObject, BaseTag) over a HostNode.
template <class Base>
class HostListNode : public Base, public HostNode {
public:
    HostListNode(Host& host, NodeKind kind, int32_t type, c4d::HostContext* owner)
        : HostNode(host, kind, type, owner) {}

    c4d::GeListNode* listNode() override { return this; }

    c4d::Long GetType() const override { return type(); }
    c4d::Bool IsInstanceOf(c4d::Long id) const override {
        return id == type() || id == (kind() == NodeKind::Object ? c4d::Obase : c4d::Tbase);
    }
    c4d::Bool Message(c4d::Long id, void* msgData) override {
        return nodeData() ? nodeData()->Message(this, id, msgData) : true;
    }
    c4d::Bool GetParameter(const c4d::DescID& id, c4d::GeData& value, c4d::DESCFLAGS_GET flags) override {
        return getParameter(id, value, flags);
    }
    c4d::Bool SetParameter(const c4d::DescID& id, const c4d::GeData& value, c4d::DESCFLAGS_SET flags) override {
        return setParameter(id, value, flags);
    }

    // The interface fixes the links' pointer types (BaseObject* for objects).
    using Sibling = decltype(std::declval<Base&>().GetNext());
    using Relative = decltype(std::declval<Base&>().GetUp());

    Sibling GetNext() override { return cast<Sibling>(next()); }
    Sibling GetPred() override { return cast<Sibling>(pred()); }
    Relative GetUp() override { return cast<Relative>(up()); }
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

protected:
    template <class Pointer>
    static Pointer cast(HostNode* n) {
        return n ? static_cast<Pointer>(n->listNode()) : nullptr;
    }
};

}  // namespace host
