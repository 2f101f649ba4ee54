/*
 * Stores defaults under the cone's radius and height ids but reads none of them back: evaluate
 * ignores its arguments and answers Standard at once, so changing those parameters does not alter
 * what a disk's evaluation returns.
 */
#include "components/Disk.h"

#include "components/PrimitiveParams.h"
#include "components/RoundDefaults.h"
#include "foundation/ParameterSource.h"

namespace sylvo {

bool Disk::initParams(ParameterSource* params, double size) {
    if (!params || !Simple::initParams(params, size)) return false;
    return writeRoundDefaults(params, size, 4, 4, PrimitiveParam::ConeRadius,
                              PrimitiveParam::ConeHeight);
}

std::string Disk::getName() const { return "Disk"; }

bool Disk::usesLinkedGeometry(ParameterSource*) { return true; }

bool Disk::listOutputTypes(ParameterSource*, std::vector<int32_t>*, uint32_t) { return true; }

int32_t Disk::evaluate(ParameterSource*, GeometryStream*, int32_t, std::vector<ComponentOutput>*,
                       double) {
    return OutputType::Standard;
}

}  // namespace sylvo
