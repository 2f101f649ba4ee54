#pragma once

#include <cstdint>

namespace sylvo {

class ParameterSource;

// The defaults of the round primitives, in the order they are written: the
// segment counts 10000 and 10001, the radius size × 0.5 and, unless
// heightId is 0, the height size. False when there is nowhere to write.
bool writeRoundDefaults(ParameterSource* params, double size, int32_t segmentsU,
                        int32_t segmentsV, int64_t radiusId, int64_t heightId);

}  // namespace sylvo
