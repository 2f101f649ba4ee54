#pragma once

#include <cstdint>
#include <initializer_list>

#include "foundation/CurveParam.h"
#include "foundation/ParameterSource.h"
#include "scene/ComponentInfo.h"

namespace sylvo {

// The alignment a classic component node carries: 20103 axis and 20104
// mode as ints, 20105 amount as a real.
inline void writeAlignment(ParameterSource& params, const ComponentInfo& info) {
    params.setInt(20103, info.alignAxis);
    params.setInt(20104, info.alignMode);
    params.setReal(20105, info.alignAmount);
}

// The attractor values of the components that carry them: 5000 centre and
// 5001 strength as reals, 5002 mode as an int.
inline void writeAttractor(ParameterSource& params, const ComponentInfo& info) {
    params.setReal(5000, info.attractorCenter);
    params.setReal(5001, info.attractorStrength);
    params.setInt(5002, info.attractorMode);
}

// The curves in order to consecutive ids from `first`.
inline void writeCurves(ParameterSource& params, int64_t first, std::initializer_list<const CurveParam*> curves) {
    for (const CurveParam* curve : curves) params.setCurve(first++, *curve);
}

}  // namespace sylvo
