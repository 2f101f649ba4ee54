#pragma once

#include "components/Simple.h"

namespace sylvo {

// A marker without geometry or parameters of its own.
class AttractorPrim : public Simple {
public:
    std::string getName() const override;
    bool usesLinkedGeometry(ParameterSource* params) override;
    bool listOutputTypes(ParameterSource* params, std::vector<int32_t>* types,
                         uint32_t childCount) override;
    int32_t evaluate(ParameterSource* params, GeometryStream* geometry, int32_t mask,
                     std::vector<ComponentOutput>* outputs, double detail) override;
};

}  // namespace sylvo
