#pragma once

#include <cmath>

#include "foundation/Angles.h"
#include "foundation/Matrix4.h"

namespace sylvo {

// The matrices every classic component builds its placements from, in the
// row-vector convention (a point is moved by p·M):
//   rotX(θ) rows (1, 0, 0), (0, cos θ, sin θ), (0, −sin θ, cos θ);
//   rotY(θ) rows (cos θ, 0, −sin θ), (0, 1, 0), (sin θ, 0, cos θ);
//   rotZ(θ) rows (cos θ, sin θ, 0), (−sin θ, cos θ, 0), (0, 0, 1).
// A turn "by −a" in the classic formulas is rotX(−a) etc.; there is one sign
// convention only.
inline Matrix4 rotX(double angle) { return Matrix4::rotateX(angle); }
inline Matrix4 rotY(double angle) { return Matrix4::rotateY(angle); }
inline Matrix4 rotZ(double angle) { return Matrix4::rotateZ(angle); }

// diag(k, k, k, 1).
inline Matrix4 scaleMatrix(double k) { return Matrix4::scale(k); }
inline Matrix4 translation(double x, double y, double z) { return Matrix4::translation({x, y, z}); }

// cos(π/2) in double precision, 6.123233995736766e-17: the classic quarter
// turns carry it where an exact turn has 0, and so do ours.
inline const double kQuarterTurnResidue = std::cos(kHalfPi);

}  // namespace sylvo
