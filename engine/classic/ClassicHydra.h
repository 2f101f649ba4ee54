#pragma once

#include "classic/ClassicPlacer.h"

namespace sylvo {

namespace ClassicHydraParam {
inline constexpr int64_t Count = 20600;  // real: number of arms N
inline constexpr int64_t Spin = 20601;   // curve over u: turn about z after the scale
inline constexpr int64_t Twist = 20602;  // curve over u: turn about z last
inline constexpr int64_t Fan = 20603;    // curve over v: turn about x
inline constexpr int64_t Scale = 20604;  // curve over u: uniform scale of the arm
}  // namespace ClassicHydraParam

// The classic Hydra: floor(N) arms of the first child fanned about the
// node's origin, arm i placed by S(scale(u)) · Z(spin(u)) · X(fan(v)) ·
// Z(twist(u)) with u = i / (n − 1) (0 below two arms) and v = i / n. The
// arms carry the node's own growth, thickness and density. Writes no
// geometry; further children are placed once, unchanged.
class ClassicHydra : public ClassicPlacer {
public:
    bool initParams(ParameterSource* params, double size) override;
    std::string getName() const override;
    // 0 without any of the four curves; otherwise the arms for bit 4 and the
    // standard placement for bit 16.
    int32_t evaluate(ParameterSource* params, GeometryStream* geometry, int32_t mask,
                     std::vector<ComponentOutput>* outputs, double detail) override;
};

}  // namespace sylvo
