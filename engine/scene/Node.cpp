#include "scene/Node.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "components/Simple.h"
#include "foundation/CurveBase.h"
#include "foundation/Log.h"

namespace sylvo {

Node::Node() = default;

// A parent releases each child: the count drops when another parent still
// holds it, otherwise the child goes. The children of a child that goes are
// released from the same work list, so a deep chain costs no recursion.
Node::~Node() {
    delete shape_;
    delete spline_;
    std::vector<Node*> pending = std::move(children_);
    children_.clear();
    while (!pending.empty()) {
        Node* child = pending.back();
        pending.pop_back();
        if (!child) continue;
        if (child->refCount_ > 1) {
            --child->refCount_;
            continue;
        }
        pending.insert(pending.end(), child->children_.begin(), child->children_.end());
        child->children_.clear();
        delete child;
    }
}

std::string Node::getName() const { return name_; }

Matrix4 Node::getGlobalMatrix() const { return Matrix4(); }

Matrix4 Node::getLocalMatrix() const { return localMatrix_; }

CurveBase* Node::splineView() { return spline_; }

PolygonMesh* Node::meshView() { return nullptr; }

double Node::rayDistance(const Vector&, const Vector&, bool) { return -1.0; }

void Node::print(int indent) {
    struct Entry {
        Node* node;
        uint32_t depth;
    };
    const size_t baseBlanks = 4 * static_cast<size_t>(std::max(indent, 0));
    std::vector<Entry> pending{{this, 0}};
    uint32_t lines = 0;
    bool depthWarned = false;
    while (!pending.empty()) {
        const Entry entry = pending.back();
        pending.pop_back();
        if (entry.depth >= kMaxDepth) {
            if (!depthWarned) logWarning("Node::print: tree deeper than 512 levels, not printed below");
            depthWarned = true;
            continue;
        }
        if (lines == kMaxPrintLines) {
            logWarning("Node::print: stopped after 100000 lines");
            return;
        }
        ++lines;
        Node* node = entry.node;
        std::string line(baseBlanks + 4 * static_cast<size_t>(entry.depth), ' ');
        line += node->getName();
        if (node->shape_) line += " [" + node->shape_->getName() + "]";
        logMessage(line);
        for (auto it = node->children_.rbegin(); it != node->children_.rend(); ++it) {
            pending.push_back({*it, entry.depth + 1});
        }
    }
}

uint32_t Node::childCount() const { return static_cast<uint32_t>(children_.size()); }

SceneNode* Node::childAt(uint32_t i) const { return i < children_.size() ? children_[i] : nullptr; }

Simple* Node::getShape() const { return shape_; }

void Node::setShape(Simple* shape) {
    if (shape == shape_) return;
    if (shape_) {
        delete shape_;
        params_.clear();
    }
    shape_ = shape;
    if (shape_) shape_->initParams(&params_, 1.0);
}

void Node::setSpline(CurveBase* spline) {
    if (spline == spline_) return;
    delete spline_;
    spline_ = spline;
}

std::vector<Node*> Node::getChildren() const { return children_; }

bool Node::addChild(Node* child, const std::string& parentName) {
    if (!child) return false;
    Node* parent = parentName.empty() ? this : findByName(parentName);
    if (!parent || child->reaches(parent)) return false;
    parent->children_.push_back(child);
    ++child->refCount_;
    return true;
}

// Depth first in child order, each node visited once: a shared node that
// did not match on its first path does not match on a later one.
Node* Node::findByName(const std::string& name) {
    std::vector<Node*> pending{this};
    std::unordered_set<const Node*> visited;
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        if (!visited.insert(node).second) continue;
        if (node->name_ == name) return node;
        for (auto it = node->children_.rbegin(); it != node->children_.rend(); ++it) {
            pending.push_back(*it);
        }
    }
    return nullptr;
}

// Whether target is this node or lies below it. A target no parent holds
// lies below nothing, which spares the search when a builder links its
// nodes from the leaves up.
bool Node::reaches(const Node* target) const {
    if (target == this) return true;
    if (target->refCount_ == 0) return false;
    std::vector<const Node*> pending{this};
    std::unordered_set<const Node*> visited;
    while (!pending.empty()) {
        const Node* node = pending.back();
        pending.pop_back();
        if (node == target) return true;
        if (!visited.insert(node).second) continue;
        pending.insert(pending.end(), node->children_.begin(), node->children_.end());
    }
    return false;
}

}  // namespace sylvo
