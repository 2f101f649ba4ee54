#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace sylvo {

class Node;

// The node builder's names: each registered node under a name of its own.
// A name already taken gets the first free suffix "_2", "_3", ... against the
// names registered now. A hint per requested name remembers where the last
// probe ended, so that many nodes of one name cost no quadratic search; the
// hint is lowered when a name it skipped leaves the registry, which keeps the
// answers those of the plain probe from "_2" on. The nodes are not owned.
class NodeRegistry {
public:
    // Registers the node and answers the name it got.
    std::string add(const std::string& requested, Node* node);
    // The node registered under the name, or null.
    Node* find(const std::string& name) const;
    // Forgets the name; nothing when it is not registered.
    void remove(const std::string& name);
    bool contains(const std::string& name) const { return nodes_.count(name) != 0; }
    // The registered nodes in name order.
    std::vector<Node*> nodes() const;
    // The registered nodes in no particular order, for work the order does
    // not change.
    std::vector<Node*> nodesInAnyOrder() const;
    void clear();

private:
    std::unordered_map<std::string, Node*> nodes_;
    // Requested name to the least suffix not yet known to be taken; every
    // suffix from 2 below it is registered.
    std::unordered_map<std::string, uint64_t> nextSuffix_;
};

}  // namespace sylvo
