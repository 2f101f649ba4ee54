#pragma once

#include <cstdint>

#include "foundation/Matrix4.h"
#include "foundation/Matrix4f.h"
#include "foundation/Vector.h"
#include "foundation/Vector3f.h"

namespace sylvo {

// The classic components' frame routines, computed in single precision as
// the classic program did. Every intermediate value lives in the call.

// Turns frame (R·frame) by the rotation that takes the z axis onto the
// target as seen in the reference's local coordinates. A target at the
// reference's origin leaves frame unchanged.
void alignMatrixTo(Matrix4f& frame, const Matrix4f& reference, const Vector3f& target);

// Bends in's z axis towards direction by (w >= 0 ? 2a : 0.15a)·w and aligns
// frame to the result. A bend that cancels the axis leaves frame unchanged.
void bendTowards(Matrix4f& frame, const Matrix4f& in, const Vector3f& direction, double amount,
                 double weight);

// Blends in's z axis with direction (negated for a negative weight) by
// |weight|·amount. In mode 1 the direction is first made perpendicular to
// in's row `axis`; an axis beyond 2 leaves frame unchanged in that mode.
void bendTowardsAxis(Matrix4f& frame, const Matrix4f& in, uint16_t mode, uint16_t axis,
                     const Vector3f& direction, double amount, double weight);

// The rotation taking the z axis onto direction/|direction|; the identity
// for a direction shorter than 1e-8. Origin row (0, 0, 0).
void rotationFromDirectionInPlace(Matrix4f& out, const Vector3f& direction);
// The same computed from the direction rounded to float, widened to double.
void rotationFromDirection(Matrix4& out, const Vector& direction);
Matrix4 rotationFromDirection(const Vector& direction);

// in turned by X(ax), then Y(ay), then Z(az), each put in front of the
// matrix (R·M), in float; an angle that is 0 or not a number is skipped.
void applyEulerRotation(Matrix4& out, const Matrix4& in, double ax, double ay, double az);
Matrix4 applyEulerRotation(const Matrix4& in, double ax, double ay, double az);

}  // namespace sylvo
