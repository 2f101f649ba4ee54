/*
 * Keeps the links between nodes: the lists below an owner, the cache of a generator and the
 * companion of a node. A listed node holds its owner, the list it is in and both neighbours, while
 * the owner holds only the first node of each list. The insert methods all check first, then
 * unlink the node and link it again, so a refusal leaves every link as it was. Cache and companion
 * links are kept on both ends, which lets either end be destroyed first.
 */
#include "HostNode.h"

#include "Host.h"

namespace host {

HostNode::HostNode(Host& host, NodeKind kind, int32_t type, c4d::HostContext* owner)
    : host_(host), kind_(kind), type_(type), owner_(owner), serial_(host.trackNode(this)) {}

// Clears the pointers that others hold to this node; the cache root and the companion are only let
// go here, not freed. Because of the unlink, destroying a child or tag also counts as a change on
// its object.
HostNode::~HostNode() {
    unlink();
    if (cacheParent_) cacheParent_->cache_ = nullptr;
    if (cache_) cache_->cacheParent_ = nullptr;
    if (companionOf_) companionOf_->companion_ = nullptr;
    if (companion_) companion_->companionOf_ = nullptr;
    host_.untrackNode(this);
}

// A sideways cast: the atom and the HostNode are two bases of the same HostListNode. Null gives
// null.
HostNode* HostNode::from(c4d::C4DAtom* atom) { return dynamic_cast<HostNode*>(atom); }

HostNode* HostNode::last(NodeList l) const {
    HostNode* n = first(l);
    while (n && n->next_) n = n->next_;
    return n;
}

bool HostNode::contains(const HostNode* n) const {
    // A node that holds nothing contains only itself: inserting a leaf
    // below a deep node need not walk up.
    if (!cache_ && !heads_[0] && !heads_[1] && !heads_[2] && !heads_[3] && !heads_[4]) return n == this;
    while (n) {
        if (n == this) return true;
        // A cache root has no owner, so the climb goes on at its generator.
        n = n->up_ ? n->up_ : n->cacheParent_;
    }
    return false;
}

bool HostNode::fits(NodeKind kind, NodeKind ownerKind, NodeList l) {
    switch (l) {
        case NodeList::Children: return kind == NodeKind::Object && ownerKind == NodeKind::Object;
        case NodeList::Tags: return kind == NodeKind::Tag && ownerKind == NodeKind::Object;
        case NodeList::Objects: return kind == NodeKind::Object && ownerKind == NodeKind::Document;
        case NodeList::Materials: return kind == NodeKind::Material && ownerKind == NodeKind::Document;
        default: return false;
    }
}

// Whether this node may go into owner's list l: the list is made for both
// kinds and the owner does not lie below this node. A cache root stays
// where it is.
bool HostNode::acceptable(const HostNode* owner, NodeList l) const {
    // A null owner must be refused before its kind is read. The contains test also refuses the
    // node itself as owner.
    if (!owner || cacheParent_) return false;
    return fits(kind_, owner->kind_, l) && !contains(owner);
}

// A change of an object's children or tags counts on the object.
static void countListChange(HostNode* owner, NodeList l) {
    if (!owner) return;
    if (l == NodeList::Children) ++owner->state.dirty.children;
    if (l == NodeList::Tags) ++owner->state.dirty.tags;
}

void HostNode::link(HostNode* owner, NodeList l, HostNode* pred, HostNode* next) {
    countListChange(owner, l);
    up_ = owner;
    list_ = owner ? l : NodeList::None;
    pred_ = pred;
    next_ = next;
    if (pred) {
        pred->next_ = this;
    } else if (owner) {
        owner->head(l) = this;
    }
    if (next) next->pred_ = this;
}

bool HostNode::insertUnder(HostNode* parent, bool last) { return insertInto(parent, NodeList::Children, nullptr, last); }

bool HostNode::insertInto(HostNode* owner, NodeList l, HostNode* pred, bool last) {
    if (!acceptable(owner, l)) return false;
    if (pred && (pred == this || pred->up_ != owner || pred->list_ != l)) return false;
    // Unlinking comes before the neighbours are read, since this node may be one of them. With
    // children A, B and A moved last, the unlink leaves B, last gives B, and the list becomes B,
    // A.
    unlink();
    if (!pred && last) pred = owner->last(l);
    link(owner, l, pred, pred ? pred->next_ : owner->first(l));
    return true;
}

bool HostNode::insertBefore(HostNode* next) {
    if (!next || next == this || next->kind_ != kind_ || cacheParent_ || next->cacheParent_) return false;
    // A target without an owner may still have siblings; then no list decides, and only a target
    // below this node is refused.
    if (next->up_ ? !acceptable(next->up_, next->list_) : contains(next)) return false;
    unlink();
    link(next->up_, next->list_, next->pred_, next);
    return true;
}

bool HostNode::insertAfter(HostNode* pred) {
    if (!pred || pred == this || pred->kind_ != kind_ || cacheParent_ || pred->cacheParent_) return false;
    if (pred->up_ ? !acceptable(pred->up_, pred->list_) : contains(pred)) return false;
    unlink();
    link(pred->up_, pred->list_, pred, pred->next_);
    return true;
}

void HostNode::unlink() {
    // Must run while up_ and list_ still name the old place. The node's own lists and cache stay
    // attached, so a whole branch moves with it.
    countListChange(up_, list_);
    if (pred_) {
        pred_->next_ = next_;
    } else if (up_ && up_->head(list_) == this) {
        up_->head(list_) = next_;
    }
    if (next_) next_->pred_ = pred_;
    up_ = next_ = pred_ = nullptr;
    list_ = NodeList::None;
}

void HostNode::recordMessage(int32_t id) { host_.recorder.messages.push_back(NodeMessage{type_, name, id}); }

void HostNode::setCompanion(HostNode* node) {
    if (companion_) companion_->companionOf_ = nullptr;
    companion_ = node;
    if (node) node->companionOf_ = this;
}

void HostNode::setCache(HostNode* root) {
    cache_ = root;
    if (root) root->cacheParent_ = this;
}

// Clearing the back pointer also makes the root insertable again, as the insert methods refuse a
// node with a cache parent.
HostNode* HostNode::takeCache() {
    HostNode* root = cache_;
    if (root) root->cacheParent_ = nullptr;
    cache_ = nullptr;
    return root;
}

}  // namespace host
