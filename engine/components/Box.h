#pragma once

#include "components/Simple.h"

namespace sylvo {

// Six square patches, one per face (+z, +x, -z, -x, +y, -y), closing the
// cube centred at the origin when the size is uniform. Its children keep the
// Simple default: one copy each, unchanged.
class Box : public Simple {
public:
    bool initParams(ParameterSource* params, double size) override;
    std::string getName() const override;
    bool usesLinkedGeometry(ParameterSource* params) override;
    int32_t evaluate(ParameterSource* params, GeometryStream* geometry, int32_t mask,
                     std::vector<ComponentOutput>* outputs, double detail) override;
    bool contains(ParameterSource* params, const Vector& p) override;
};

}  // namespace sylvo
