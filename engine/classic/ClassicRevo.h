#pragma once

#include <vector>

#include "classic/ClassicSimple.h"

namespace sylvo {

// The classic surface of revolution: the cross-section spline of its first
// child (link 1006) swept along the heights of the profile, point i giving
// ring i its radius (x) and height (z); y is not used. The surface is
// written whatever the mask; further children are placed once, unchanged.
class ClassicRevo : public ClassicSimple {
public:
    std::string getName() const override;
    // The first child is its cross-section.
    bool usesLinkedGeometry(ParameterSource* params) override;
    // 1 for the first child, 16 for the others.
    bool listOutputTypes(ParameterSource* params, std::vector<int32_t>* types,
                         uint32_t childCount) override;
    // 0 without the displacement curve 20107. Otherwise sweeps the
    // cross-section (when the first child has a spline and the profile has
    // at least two points) and answers 16 when the mask asks for the
    // standard placement, else 0.
    int32_t evaluate(ParameterSource* params, GeometryStream* geometry, int32_t mask,
                     std::vector<ComponentOutput>* outputs, double detail) override;

    void setProfile(std::vector<Vector> points) { profile_ = std::move(points); }
    const std::vector<Vector>& profile() const { return profile_; }

private:
    std::vector<Vector> profile_;
};

}  // namespace sylvo
