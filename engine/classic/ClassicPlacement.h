#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "classic/ClassicMatrices.h"
#include "components/ComponentOutput.h"
#include "foundation/Count.h"
#include "foundation/ParameterSource.h"
#include "foundation/TryReserve.h"

namespace sylvo {

// What the placing classic components (Hydra, Wreath, Phiball) share.

// Their turns: Z(a) has the rows (cos a, −sin a), (sin a, cos a) and X(a)
// the rows (cos a, −sin a), (sin a, cos a) in y and z: the transposes of
// rotZ(a) and rotX(a).
inline Matrix4 placerTurnZ(double angle) { return rotZ(-angle); }
inline Matrix4 placerTurnX(double angle) { return rotX(-angle); }

// The instance values the node received from its parent's placement
// (6000, 6003, 6004); a placer hands them on to every copy it makes.
struct HandedOnValues {
    double growth = 1.0;
    double thickness = 1.0;
    double density = 1.0;
};
HandedOnValues handedOnValues(ParameterSource& params);

// Copy `index` of `count` at `position`, carrying the handed-on values.
Link handedOnLink(const Matrix4& transform, double position, int32_t index, int32_t count,
                  const HandedOnValues& values);

// The first child gets `firstType`, every further child 16; no children
// get nothing. False for a null list.
bool listFirstChildAs(std::vector<int32_t>* types, uint32_t childCount, int32_t firstType);

// The copies of a ring or fan: floor(count) of them (capped, a warning
// naming `what` when the cap bites), copy i at the position i / count and
// placed by transformOf(i, n). Appends the type-4 output, also when it holds
// no copy, and answers 4; answers 0 and appends nothing when count is not
// above 1e-8 or the memory cannot be had.
template <class TransformOf>
int32_t appendCopies(ParameterSource& params, double count, const char* what,
                     std::vector<ComponentOutput>* outputs, TransformOf transformOf) {
    if (!(count > 1e-8)) return 0;
    const int32_t n = cappedCount(std::floor(count), what);
    const HandedOnValues values = handedOnValues(params);
    ComponentOutput out;
    out.type = OutputType::Elements;
    if (!tryReserve(out.links, static_cast<size_t>(n))) return 0;
    for (int32_t i = 0; i < n; ++i) {
        const Matrix4 transform = transformOf(i, n);
        out.links.push_back(handedOnLink(transform, i / count, i, n, values));
    }
    outputs->push_back(std::move(out));
    return OutputType::Elements;
}

}  // namespace sylvo
