#include "HostNode.h"

#include "Host.h"

namespace host {

HostNode::HostNode(Host& host, NodeKind kind, int32_t type, c4d::HostContext* owner)
    : host_(host), kind_(kind), type_(type), owner_(owner) {
    host_.trackNode(this);
}

HostNode::~HostNode() {
    unlink();
    host_.untrackNode(this);
}

HostNode* HostNode::from(c4d::C4DAtom* atom) { return dynamic_cast<HostNode*>(atom); }

HostNode* HostNode::downLast() const {
    HostNode* n = down_;
    while (n && n->next_) n = n->next_;
    return n;
}

bool HostNode::contains(const HostNode* n) const {
    for (; n; n = n->up_) {
        if (n == this) return true;
    }
    return false;
}

// `relative` is the node the insertion is placed by, `newParent` the parent
// this node would get.
bool HostNode::acceptable(const HostNode* relative, const HostNode* newParent) const {
    if (!relative || relative == this || relative->kind_ != kind_) return false;
    return !contains(newParent);
}

bool HostNode::insertUnder(HostNode* parent, bool last) {
    if (!acceptable(parent, parent)) return false;
    unlink();
    up_ = parent;
    if (last && parent->down_) {
        HostNode* tail = parent->downLast();
        tail->next_ = this;
        pred_ = tail;
    } else {
        next_ = parent->down_;
        if (next_) next_->pred_ = this;
        parent->down_ = this;
    }
    return true;
}

bool HostNode::insertBefore(HostNode* next) {
    if (!acceptable(next, next ? next->up_ : nullptr)) return false;
    unlink();
    up_ = next->up_;
    pred_ = next->pred_;
    next_ = next;
    if (pred_) {
        pred_->next_ = this;
    } else if (up_) {
        up_->down_ = this;
    }
    next->pred_ = this;
    return true;
}

bool HostNode::insertAfter(HostNode* pred) {
    if (!acceptable(pred, pred ? pred->up_ : nullptr)) return false;
    unlink();
    up_ = pred->up_;
    pred_ = pred;
    next_ = pred->next_;
    if (next_) next_->pred_ = this;
    pred->next_ = this;
    return true;
}

void HostNode::unlink() {
    if (pred_) {
        pred_->next_ = next_;
    } else if (up_ && up_->down_ == this) {
        up_->down_ = next_;
    }
    if (next_) next_->pred_ = pred_;
    up_ = next_ = pred_ = nullptr;
}

}  // namespace host
