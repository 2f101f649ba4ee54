#pragma once

#include <memory>
#include <new>
#include <string>

#include "foundation/Matrix4.h"
#include "foundation/ParamSet.h"
#include "scene/ComponentInfo.h"
#include "scene/Node.h"

namespace sylvo {

// A node the builder is making: owned here until it is registered, so that
// a failed allocation on the way loses nothing.
template <class Shape>
struct MadeNode {
    std::unique_ptr<Node> node;
    Shape* shape = nullptr;

    explicit operator bool() const { return node != nullptr; }
    ParamSet& params() { return node->params(); }
};

// A node named `name` whose local matrix is the inverse of `placement`,
// holding a new Shape with its defaults written (size 1.0); empty when
// either allocation fails.
template <class Shape>
MadeNode<Shape> makeShapedNode(const std::string& name, const Matrix4& placement) {
    MadeNode<Shape> made;
    made.node.reset(new (std::nothrow) Node());
    if (!made.node) return made;
    made.node->setName(name);
    made.node->setMatrix(Matrix4::inverse(placement));
    made.shape = new (std::nothrow) Shape();
    if (!made.shape) {
        made.node.reset();
        return made;
    }
    made.node->setShape(made.shape);
    return made;
}

// A component node: the info's name, placement and hidden flag.
template <class Shape>
MadeNode<Shape> makeComponentNode(const ComponentInfo& info) {
    MadeNode<Shape> made = makeShapedNode<Shape>(info.name, info.transform);
    if (made) made.node->setHidden(info.hidden);
    return made;
}

}  // namespace sylvo
