/*
 * Answers the component queries with constants, reading no parameters and leaving every list and
 * stream it is handed untouched.
 */
#include "components/AttractorPrim.h"

namespace sylvo {

std::string AttractorPrim::getName() const { return "AttractorPrim"; }

bool AttractorPrim::usesLinkedGeometry(ParameterSource*) { return true; }

bool AttractorPrim::listOutputTypes(ParameterSource*, std::vector<int32_t>*, uint32_t) {
    return true;
}

// The type is returned although no output is appended.
int32_t AttractorPrim::evaluate(ParameterSource*, GeometryStream*, int32_t,
                                std::vector<ComponentOutput>*, double) {
    return OutputType::Standard;
}

}  // namespace sylvo
