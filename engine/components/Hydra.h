#pragma once

#include "components/Simple.h"

namespace sylvo {

// A whorl: copies of the first child as arms around a common centre, each
// arm turned, tilted, pushed out, twisted and scaled by curves over its
// place in the whorl. Writes no geometry; fills one output of type 4.
class Hydra : public virtual Simple {
public:
    bool initParams(ParameterSource* params, double size) override;
    std::string getName() const override;
    // 4 for the first child, 16 (never produced) for the others.
    bool listOutputTypes(ParameterSource* params, std::vector<int32_t>* types,
                         uint32_t childCount) override;
    int32_t evaluate(ParameterSource* params, GeometryStream* geometry, int32_t mask,
                     std::vector<ComponentOutput>* outputs, double detail) override;
};

}  // namespace sylvo
