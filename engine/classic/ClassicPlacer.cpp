/*
 * Gives placing components their common answers: no linked geometry, the first child as elements,
 * further ones as standard.
 */
#include "classic/ClassicPlacer.h"

#include "classic/ClassicPlacement.h"

namespace sylvo {

bool ClassicPlacer::usesLinkedGeometry(ParameterSource*) { return false; }

bool ClassicPlacer::listOutputTypes(ParameterSource*, std::vector<int32_t>* types, uint32_t childCount) {
    return listFirstChildAs(types, childCount, OutputType::Elements);
}

}  // namespace sylvo
