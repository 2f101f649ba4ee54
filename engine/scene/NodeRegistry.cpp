/*
 * Hands out unique node names using two maps: the registered nodes and, per requested name, the
 * suffix to try next. Adding raises that suffix and removing can lower it, so a freed name is
 * found again. Lookups and listings read the first map alone.
 */
#include "scene/NodeRegistry.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace sylvo {

namespace {

std::string withSuffix(const std::string& base, uint64_t suffix) {
    // The largest uint64_t has 20 digits, so 24 characters are enough; to_chars writes no
    // terminating zero, hence the append by range.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, suffix).ptr;
    std::string name = base;
    name += '_';
    name.append(digits, end);
    return name;
}

// Splits a name of the form base + "_" + a decimal number of at least 2
// without leading zeros, the only form a suffix takes.
bool splitSuffix(const std::string& name, std::string& base, uint64_t& suffix) {
    const size_t cut = name.rfind('_');
    // The last underscore counts: "A_2_3" splits into "A_2" and 3.
    if (cut == std::string::npos || cut + 1 >= name.size() || name[cut + 1] == '0') return false;
    const char* first = name.data() + cut + 1;
    const char* last = name.data() + name.size();
    // A rest such as "2b" fails on `end`, and a number too large for uint64_t on `error`.
    const auto [end, error] = std::from_chars(first, last, suffix);
    if (error != std::errc() || end != last || suffix < 2) return false;
    base.assign(name, 0, cut);
    return true;
}

}  // namespace

std::string NodeRegistry::add(const std::string& requested, Node* node) {
    std::string name = requested;
    if (nodes_.count(name)) {
        // Three adds of "Leaf" give "Leaf", "Leaf_2" and "Leaf_3" and leave the hint at 4. The
        // loop is still needed, because "Leaf_4" may have been requested by that very name.
        uint64_t& next = nextSuffix_[requested];
        if (next < 2) next = 2;
        name = withSuffix(requested, next);
        while (nodes_.count(name)) name = withSuffix(requested, ++next);
        ++next;
    }
    nodes_.emplace(name, node);
    return name;
}

Node* NodeRegistry::find(const std::string& name) const {
    const auto it = nodes_.find(name);
    return it == nodes_.end() ? nullptr : it->second;
}

void NodeRegistry::remove(const std::string& name) {
    if (!nodes_.erase(name)) return;
    std::string base;
    uint64_t suffix = 0;
    if (!splitSuffix(name, base, suffix)) return;
    const auto hint = nextSuffix_.find(base);
    // With the hint at 4, removing "Leaf_2" lowers it to 2: the next "Leaf" gets that name back,
    // and the one after steps over "Leaf_3" to "Leaf_4".
    if (hint != nextSuffix_.end() && hint->second > suffix) hint->second = suffix;
}

std::vector<Node*> NodeRegistry::nodes() const {
    std::vector<std::pair<const std::string*, Node*>> named;
    named.reserve(nodes_.size());
    for (const auto& entry : nodes_) named.emplace_back(&entry.first, entry.second);
    std::sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return *a.first < *b.first; });
    std::vector<Node*> all;
    all.reserve(named.size());
    for (const auto& entry : named) all.push_back(entry.second);
    return all;
}

std::vector<Node*> NodeRegistry::nodesInAnyOrder() const {
    std::vector<Node*> all;
    all.reserve(nodes_.size());
    for (const auto& entry : nodes_) all.push_back(entry.second);
    return all;
}

void NodeRegistry::clear() {
    nodes_.clear();
    nextSuffix_.clear();
}

}  // namespace sylvo
