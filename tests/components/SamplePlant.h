#pragma once

#include <cstdint>
#include <memory>

#include "PlantDriver.h"

namespace sylvo::test {

// The knobs of the sample plant.
struct PlantShape {
    uint32_t pathPoints = 21;     // points of the branch's path, up the z axis
    uint32_t profilePoints = 8;   // points of the circle swept along the path
    double nodeCount = 10.0;      // Branch nodes (1301)
    double elementCount = 12.0;   // Phyllotaxis elements at each node (1500)
    int32_t leafSegments = 2;     // segments of every leaf primitive, each way
};

// A Branch sweeping a circle along a path that a Tropism bends towards +X;
// at each of its nodes a Phyllotaxis, whose elements are a Variation that
// chooses by the element's index among a Plane, a Sphere and a Box (index
// modulo 3, in that order).
std::unique_ptr<PlantNode> makeSamplePlant(const PlantShape& shape);

}  // namespace sylvo::test
