#pragma once

#include <vector>

#include "foundation/Matrix4.h"

namespace sylvo {

// One frame of a spine or trunk: its parameter along the spine (0 at the
// base) and its matrix, whose z axis is the direction of growth and whose xy
// plane holds the cross-section. Frame lists run in increasing t.
struct PathFrame {
    double t = 0.0;
    Matrix4 matrix;
};

using PathFrames = std::vector<PathFrame>;

}  // namespace sylvo
