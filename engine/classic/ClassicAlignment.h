#pragma once

#include <cstdint>

#include "foundation/Matrix4.h"
#include "foundation/Matrix4f.h"

namespace sylvo {

// The classic alignment and tilt routines. Each keeps every intermediate
// value in the call, so they may run on several threads at once.

// The photo alignment of Simple, Horn and Leaf: a rotation about the origin
// that, put in front of m (result·m), turns m's +x axis (axis 0), −y axis
// (axis 1) or +z axis (any other) towards +z of the space m maps into (−z for
// a negative amount), by |amount| between where it points and there. Mode 1
// first makes the target perpendicular to m's z axis. The bend runs in
// single precision as the classic program's did.
// The identity for |amount| < 1e-8, an amount that is not finite, or a bend
// that cancels the axis. In mode 1 an axis above 2 names no row to project
// off and acts as in mode 0.
Matrix4 makeAlignedTransform(const Matrix4& m, uint16_t axis, uint16_t mode, double amount);

// The Tree's variant: the quarter turns run the other way (axis 0 carries z
// onto −x, axis 1 onto +y) and the axis is pushed up by k = 2·strength·amount,
// or 0.15·strength·amount for a negative amount. The identity for
// |amount| < 1e-8, for an amount or strength that is not finite, and for a
// push that cancels the axis.
Matrix4 makeFrameTransform(const Matrix4& m, uint16_t axis, double amount, double strength);

// Tilts frame up (or down) in proportion to the distance of frame's own
// origin from its base: world's z axis is raised by h·up and lowered by
// h·down, h = |frame's origin|, and frame is aimed that way in world's axes.
// world is frame composed with the matrix it is placed under. A value that is
// not finite counts as 0; nothing changes when both are 0 or the aim is zero.
void tiltFrame(Matrix4f& frame, const Matrix4f& world, double up, double down);

}  // namespace sylvo
