#pragma once

#include "components/Simple.h"

namespace sylvo {

// Writes no geometry; its defaults are kept for the files that carry them.
class Disk : public Simple {
public:
    bool initParams(ParameterSource* params, double size) override;
    std::string getName() const override;
    bool usesLinkedGeometry(ParameterSource* params) override;
    bool listOutputTypes(ParameterSource* params, std::vector<int32_t>* types,
                         uint32_t childCount) override;
    int32_t evaluate(ParameterSource* params, GeometryStream* geometry, int32_t mask,
                     std::vector<ComponentOutput>* outputs, double detail) override;
};

}  // namespace sylvo
