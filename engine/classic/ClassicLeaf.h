#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "classic/ClassicHorn.h"

namespace sylvo {

// Parameter ids the classic leaf adds to the horn's.
namespace LeafParam {
inline constexpr int64_t UpTilt = 20510;    // curve: phototropism along the leaf
inline constexpr int64_t DownTilt = 20511;  // curve: gravitropism along the leaf
}  // namespace LeafParam

// The classic leaf: a horn spine of unit length tilted up and down by two
// tropism curves, with the linked outline (child 0) swept along it and
// closed at the tip. Child 1 is placed at the tip, further children at the
// base; the inherited path is not used.
class ClassicLeaf : public ClassicHorn {
public:
    ~ClassicLeaf() override = default;

    bool initParams(ParameterSource* params, double size) override;
    std::string getName() const override;
    bool usesLinkedGeometry(ParameterSource* params) override;
    bool listOutputTypes(ParameterSource* params, std::vector<int32_t>* types,
                         uint32_t childCount) override;
    int32_t evaluate(ParameterSource* params, GeometryStream* geometry, int32_t mask,
                     std::vector<ComponentOutput>* outputs, double detail) override;
};

}  // namespace sylvo
