/*
 * Marks the last child alone for placement; three children give None, None, Standard.
 */
#include "classic/ClassicPrune.h"

namespace sylvo {

std::string ClassicPrune::getName() const { return "ClassicPrune"; }

bool ClassicPrune::listOutputTypes(ParameterSource* params, std::vector<int32_t>* types,
                                   uint32_t childCount) {
    if (!params || !types) return false;
    // The count is unsigned: without this return, childCount - 1 would wrap at 0.
    if (childCount == 0) return true;
    types->insert(types->end(), childCount - 1, OutputType::None);
    types->push_back(OutputType::Standard);
    return true;
}

}  // namespace sylvo
