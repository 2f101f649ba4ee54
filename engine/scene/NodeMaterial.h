#pragma once

#include <string>

#include "foundation/Vector.h"
#include "scene/World.h"

namespace sylvo {

// What the node builder keeps of a material for the World: its name and
// its texture offset and scale.
class NodeMaterial : public OwnedObject {
public:
    NodeMaterial(const std::string& name, const Vector& uvOffset, const Vector& uvScale)
        : name(name), uvOffset(uvOffset), uvScale(uvScale) {}
    ~NodeMaterial() override = default;

    std::string name;
    Vector uvOffset;
    Vector uvScale;
};

}  // namespace sylvo
