#pragma once

#include <vector>

#include "scene/Node.h"

namespace sylvo {

// Something the World keeps alive for its builder and deletes with itself.
class OwnedObject {
public:
    virtual ~OwnedObject() = default;
};

// The root of a classic scene graph: a node named "World" whose plain
// Simple shape places every child once, unchanged.
class World : public Node {
public:
    World();
    // Deletes the owned objects, then the node part.
    ~World() override;

    // False for null; otherwise the World owns the object.
    bool addOwned(OwnedObject* object);

private:
    std::vector<OwnedObject*> owned_;
};

}  // namespace sylvo
