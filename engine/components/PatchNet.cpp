#include "components/PatchNet.h"

#include <algorithm>
#include <string>

#include "foundation/Angles.h"
#include "foundation/Count.h"
#include "foundation/Log.h"
#include "foundation/ParameterSource.h"

namespace sylvo {

namespace {

// Count, order 2, "[" 0, 0 ... n, n "]", range 0 ... n, all as ints.
void writeDirectionHeader(GeometryStream& geometry, int32_t n) {
    geometry.putInt(n + 1);
    geometry.putInt(2);
    geometry.putMarker('[');
    geometry.putInt(0);
    for (int32_t k = 0; k <= n; ++k) geometry.putInt(k);
    geometry.putInt(n);
    geometry.putMarker(']');
    geometry.putInt(0);
    geometry.putInt(n);
}

}  // namespace

int32_t segmentCount(ParameterSource* params, int64_t id, const char* what) {
    const int32_t n = params ? params->getInt(id) : 0;
    return std::max<int32_t>(1, cappedCount(static_cast<int64_t>(n), what));
}

double longitude(int32_t i, int32_t nu) {
    return 2.0 * ((static_cast<double>(i) / nu) * kPi);
}

bool beginBilinearPatch(GeometryStream& geometry, int32_t nu, int32_t nv) {
    const int64_t netPoints = (static_cast<int64_t>(nu) + 1) * (static_cast<int64_t>(nv) + 1);
    if (netPoints > kMaxElementCount) {
        logWarning("patch of " + std::to_string(nu + 1) + " x " + std::to_string(nv + 1) +
                   " control points exceeds " + std::to_string(kMaxElementCount) +
                   "; not written");
        return false;
    }
    geometry.begin(PatchBlock);
    writeDirectionHeader(geometry, nu);
    writeDirectionHeader(geometry, nv);
    geometry.setSubtype(PointList);
    geometry.putMarker('[');
    return true;
}

void endBilinearPatch(GeometryStream& geometry) { geometry.putMarker(']'); }

}  // namespace sylvo
