#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Matrix4.h"
#include "foundation/Vector.h"

namespace sylvo {

// One placement of a child: where its copy goes and, when hasInstanceData is
// set, the instance values the copy evaluates with (growth 6000, index 6001,
// count 6002, thickness 6003, density 6004).
struct Link {
    Matrix4 transform;
    bool hasInstanceData = false;
    double position = 0.0;
    int32_t index = 0;
    int32_t count = 1;
    double growth = 1.0;
    double thickness = 1.0;
    double density = 1.0;
    std::vector<Vector> points;
};

// A placement that carries instance values: copy `index` of `count` at
// `position`, with growth, thickness and density 1.0 until the producer sets them.
Link instanceLink(const Matrix4& transform, double position, int32_t index, int32_t count);

// A Link whose upper-left 3x3 part has no element above 1e-6 in magnitude
// places nothing.
bool linkPlacesCopy(const Link& link);

}  // namespace sylvo
