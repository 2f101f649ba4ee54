#pragma once

#include "components/Simple.h"

namespace sylvo {

// One patch from z = -h/2 to z = h/2 around the z axis; no caps.
class Cylinder : public Simple {
public:
    bool initParams(ParameterSource* params, double size) override;
    std::string getName() const override;
    bool usesLinkedGeometry(ParameterSource* params) override;
    bool listOutputTypes(ParameterSource* params, std::vector<int32_t>* types,
                         uint32_t childCount) override;
    int32_t evaluate(ParameterSource* params, GeometryStream* geometry, int32_t mask,
                     std::vector<ComponentOutput>* outputs, double detail) override;
    bool contains(ParameterSource* params, const Vector& p) override;
};

}  // namespace sylvo
