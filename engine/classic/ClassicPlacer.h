#pragma once

#include "classic/ClassicSimple.h"

namespace sylvo {

// The classic components that place copies of their first child (Hydra,
// Wreath, Phiball) and write no geometry: they use no linked geometry, the
// first child is copied at the type-4 placements and every further child
// once by the standard placement.
class ClassicPlacer : public ClassicSimple {
public:
    bool usesLinkedGeometry(ParameterSource* params) override;
    // 4 for the first child, 16 for the others.
    bool listOutputTypes(ParameterSource* params, std::vector<int32_t>* types,
                         uint32_t childCount) override;
};

}  // namespace sylvo
