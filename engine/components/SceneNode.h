#pragma once

#include <cstdint>

#include "foundation/ObjectProxy.h"

namespace sylvo {

class ParameterSource;
class Simple;

// What a component sees of a node of the scene graph when it looks below a
// link or at the node that owns it: the children in order, each child's
// shape, and the node's own parameters. A component that receives an
// ObjectProxy asks dynamic_cast<SceneNode*>; null counts as no node.
class SceneNode : public ObjectProxy {
public:
    ~SceneNode() override = default;

    virtual uint32_t childCount() const = 0;
    // Child i in insertion order; null when i is out of range.
    virtual SceneNode* childAt(uint32_t i) const = 0;
    // The node's shape, owned by the node; null when it has none.
    virtual Simple* getShape() const = 0;
    // The node's own parameters, read only: the getters answer the node's
    // values, every setter is refused (false). Owned by the node and valid
    // while it lives.
    virtual ParameterSource* ownParams() = 0;
};

}  // namespace sylvo
