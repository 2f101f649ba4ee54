#pragma once

#include <cstdint>
#include <vector>

#include "classic/PathFrame.h"
#include "components/ComponentOutput.h"
#include "foundation/Matrix4.h"

namespace sylvo {

class ParameterSource;

// What the horn and the leaf share in placing their spine and its children.

// The component's own growth, thickness and density (6000, 6003, 6004),
// handed on to the placements that carry instance values.
struct InstanceValues {
    double growth = 1.0;
    double thickness = 1.0;
    double density = 1.0;

    static InstanceValues read(ParameterSource* params);
    Link link(const Matrix4& transform, double position, int32_t index, int32_t count) const;
};

// S(1/size) × m × S(size), S(k) = diag(k, k, k, 1): m acting on a spine
// measured in units of size.
Matrix4 conjugateByScale(const Matrix4& m, double size);

// Every frame F becomes S(1/size) × F × turn × S(size): the spine turned,
// then its positions multiplied by size.
void placeSpine(std::vector<PathFrame>& frames, const Matrix4& turn, double size);

// The tip output (type 8): one placement on the last frame, with the
// component's instance values; no placement without frames.
ComponentOutput tipOutput(const std::vector<PathFrame>& frames, const InstanceValues& own);

// The standard output (type 16): one plain placement by transform.
ComponentOutput standardOutput(const Matrix4& transform);

}  // namespace sylvo
