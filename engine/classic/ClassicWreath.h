#pragma once

#include "classic/ClassicPlacer.h"

namespace sylvo {

namespace ClassicWreathParam {
inline constexpr int64_t Count = 20700;   // real: number of copies N
inline constexpr int64_t Radius = 20701;  // real: ring radius r
}  // namespace ClassicWreathParam

// The classic Wreath: floor(N) copies of the first child in a ring about z,
// copy i moved to (0, r, 0) and turned by Z(2π·i / N), so that its origin
// lands on (r·sin φ, r·cos φ, 0). The copies carry the node's own growth,
// thickness and density. Writes no geometry; further children are placed
// once, unchanged.
class ClassicWreath : public ClassicPlacer {
public:
    bool initParams(ParameterSource* params, double size) override;
    std::string getName() const override;
    int32_t evaluate(ParameterSource* params, GeometryStream* geometry, int32_t mask,
                     std::vector<ComponentOutput>* outputs, double detail) override;
};

}  // namespace sylvo
