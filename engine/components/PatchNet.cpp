/*
 * Gives the primitives their shared grid mathematics: segment counts, column angles with their
 * sines and cosines, and the opening and closing of a bilinear patch. An opened patch must get its
 * (nu + 1) x (nv + 1) points and then its end marker; a refused one must get neither.
 */
#include "components/PatchNet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/Angles.h"
#include "foundation/Count.h"
#include "foundation/Log.h"
#include "foundation/ParameterSource.h"

namespace sylvo {

int32_t segmentCount(ParameterSource* params, int64_t id, const char* what) {
    const int32_t n = params ? params->getInt(id) : 0;
    return std::max<int32_t>(1, cappedCount(static_cast<int64_t>(n), what));
}

double longitude(int32_t i, int32_t nu) {
    return 2.0 * ((static_cast<double>(i) / nu) * kPi);
}

const std::vector<CountTable::Entry>& longitudeTurns(int32_t nu) {
    // One table serves all callers on a thread, so a reference held from one count is overwritten
    // when another count is asked for.
    thread_local CountTable table;
    return table.entries(nu, [nu](int32_t i) {
        const double lambda = longitude(i, nu);
        return CountTable::Entry(std::sin(-lambda), std::cos(lambda));
    });
}

bool beginBilinearPatch(GeometryStream& geometry, int32_t nu, int32_t nv) {
    // Widened to 64 bits before multiplying, since two large counts could overflow 32 bits and
    // slip under the limit.
    const int64_t netPoints = (static_cast<int64_t>(nu) + 1) * (static_cast<int64_t>(nv) + 1);
    if (netPoints > kMaxElementCount) {
        logWarning("patch of " + std::to_string(nu + 1) + " x " + std::to_string(nv + 1) +
                   " control points exceeds " + std::to_string(kMaxElementCount) +
                   "; not written");
        return false;
    }
    geometry.begin(PatchBlock);
    geometry.putBilinearHeader(nu, nv);
    geometry.setSubtype(PointList);
    geometry.putMarker('[');
    return true;
}

void endBilinearPatch(GeometryStream& geometry) { geometry.putMarker(']'); }

}  // namespace sylvo
