#pragma once

#include "components/Simple.h"

namespace sylvo {

// The concrete base of the classic components: the shared parameters (size,
// the photo alignment and the displacement curve) and one standard placement
// of every child, turned by the alignment. Not a virtual base: no host object
// derives from a classic component.
class ClassicSimple : public Simple {
public:
    // Simple's defaults, then 20100 .. 20107 in that order.
    bool initParams(ParameterSource* params, double size) override;
    std::string getName() const override;
    bool usesLinkedGeometry(ParameterSource* params) override;
    // 16 for every child.
    bool listOutputTypes(ParameterSource* params, std::vector<int32_t>* types,
                         uint32_t childCount) override;
    // With bit 16 in the mask: one output of type 16 whose Link is the
    // alignment of the node's local matrix relative to its parent, seen in the
    // local frame. Writes no geometry.
    int32_t evaluate(ParameterSource* params, GeometryStream* geometry, int32_t mask,
                     std::vector<ComponentOutput>* outputs, double detail) override;

    // makeAlignedTransform of m with the axis, mode and amount the source holds.
    virtual Matrix4 alignTransform(ParameterSource* params, const Matrix4& m);

    // Whether the copy `index` is made: always.
    bool instanceEnabled(int32_t index) const;
};

// The alignment values as the classic routines take them: the low 16 bits
// of the stored ints.
uint16_t alignAxis(ParameterSource& params);
uint16_t alignMode(ParameterSource& params);

}  // namespace sylvo
