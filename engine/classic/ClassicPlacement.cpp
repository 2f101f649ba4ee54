/*
 * Carries the growth, thickness and density a placing node received over to the links it makes,
 * and assigns output types to a placer's children.
 */
#include "classic/ClassicPlacement.h"

namespace sylvo {

HandedOnValues handedOnValues(ParameterSource& params) {
    HandedOnValues values;
    values.growth = params.getReal(ParamId::Growth);
    values.thickness = params.getReal(ParamId::Thickness);
    values.density = params.getReal(ParamId::Density);
    return values;
}

Link handedOnLink(const Matrix4& transform, double position, int32_t index, int32_t count,
                  const HandedOnValues& values) {
    Link link = instanceLink(transform, position, index, count);
    link.growth = values.growth;
    link.thickness = values.thickness;
    link.density = values.density;
    return link;
}

bool listFirstChildAs(std::vector<int32_t>* types, uint32_t childCount, int32_t firstType) {
    if (!types) return false;
    // Without this return childCount − 1 would wrap round to 4294967295 for a node without
    // children. Three children with firstType Elements give Elements, Standard, Standard.
    if (childCount == 0) return true;
    types->push_back(firstType);
    types->insert(types->end(), childCount - 1, OutputType::Standard);
    return true;
}

}  // namespace sylvo
