#pragma once

#include "components/Simple.h"

namespace sylvo {

// Read from each child node's own parameters.
namespace AttractorParam {
inline constexpr int64_t Centre = 5000;    // vector, stored beside the others; not read
inline constexpr int64_t Strength = 5001;  // real: 0 (or absent) leaves the child out
inline constexpr int64_t Mode = 5002;      // int: which reference point acts
}  // namespace AttractorParam

// The classic point deformer: every child with a strength s moves the
// collected points within 50 units of its reference point along the line
// from that point, outwards by up to 100·s (inwards for a negative s),
// fading to nothing at 50. The children act in order, each on the points as
// the ones before it left them.
class Attractor : public Simple {
public:
    bool initParams(ParameterSource* params, double size) override;
    std::string getName() const override;
    int32_t deformerKind() const override;
    // Reads the children through `node`; params and outputs are not read.
    // False, with nothing logged, for a null node or mesh.
    bool deformPoints(ParameterSource* params, MemoryMesh* mesh, std::vector<ComponentOutput>* outputs,
                      SceneNode* node) override;
};

// The reference point of a mode, in the child's own coordinates: 1 (1, 0, 0),
// 2 (0, 1, 0), 3 (0, 0, 1), 4 (1, 1, 1), any other the origin.
Vector attractorReferencePoint(int32_t mode);

}  // namespace sylvo
