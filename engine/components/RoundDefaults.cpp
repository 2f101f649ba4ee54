/*
 * Gives a round primitive starting values that make its diameter equal the given size: size 2.0
 * yields a radius of 1.0 and, where a height id is passed, a height of 2.0.
 */
#include "components/RoundDefaults.h"

#include "components/PrimitiveParams.h"
#include "foundation/ParameterSource.h"

namespace sylvo {

bool writeRoundDefaults(ParameterSource* params, double size, int32_t segmentsU,
                        int32_t segmentsV, int64_t radiusId, int64_t heightId) {
    if (!params) return false;
    params->setInt(PrimitiveParam::SegmentsU, segmentsU);
    params->setInt(PrimitiveParam::SegmentsV, segmentsV);
    params->setReal(radiusId, size * 0.5);
    if (heightId != 0) params->setReal(heightId, size);
    return true;
}

}  // namespace sylvo
