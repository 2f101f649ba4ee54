#pragma once

#include "foundation/Matrix4.h"

namespace sylvo {

// One frame of a grown curve: its axes as rows 0..2, its origin as row 3, and
// the curve parameter (0 to 1) at which it stands.
struct CurvatureFrame {
    Matrix4 matrix;
    double t = 0.0;
};

}  // namespace sylvo
