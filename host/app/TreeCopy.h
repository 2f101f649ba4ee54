#pragma once

#include <utility>
#include <vector>

#include "Host.h"
#include "HostNode.h"

namespace host {

// Builds under `root` (the copy of `source`) the copies of source's
// descendants, without recursion over the hierarchy, so chains of any depth
// copy. make(node) makes the copy of one node, null when it cannot;
// walk(node) says whether the node's children are copied too. Each copy
// goes last under its parent's copy, so the order stays. False when a copy
// could not be made or placed; the failed copy is freed, `root` is left to
// the caller.
template <class Node, class Make, class Walk>
bool copyDescendants(Node& source, HostNode* root, Make make, Walk walk) {
    std::vector<std::pair<Node*, HostNode*>> pending;  // source, its parent's copy
    auto queueChildren = [&](Node& from, HostNode* into) {
        if (!walk(from)) return;
        std::vector<Node*> children;
        for (Node* c = from.down(); c; c = c->next()) children.push_back(c);
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.emplace_back(*it, into);
    };
    queueChildren(source, root);
    while (!pending.empty()) {
        auto [from, into] = pending.back();
        pending.pop_back();
        HostNode* child = make(*from);
        if (!child || !child->insertUnder(into, true)) {
            if (child) root->host().destroyNode(child);
            return false;
        }
        queueChildren(*from, child);
    }
    return true;
}

}  // namespace host
