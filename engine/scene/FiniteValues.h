#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/Matrix4.h"
#include "foundation/Vector.h"

// A classic file's numbers are finite, but the products the import forms of
// them (a translation times the import scale, placements multiplied) may
// overflow. A value that is not finite becomes 0, so every real a builder
// receives is finite.
namespace sylvo {

inline double finiteOrZero(double value) { return std::isfinite(value) ? value : 0.0; }

inline Vector finiteOrZero(const Vector& v) { return {finiteOrZero(v.x), finiteOrZero(v.y), finiteOrZero(v.z)}; }

inline Matrix4 finiteOrZero(const Matrix4& m) {
    Matrix4 out = m;
    for (double& value : out.m) value = finiteOrZero(value);
    return out;
}

// A double as a float, clamped into the float range first (narrowing a value
// beyond it is undefined).
inline float clampedFloat(double value) {
    constexpr double limit = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(finiteOrZero(value), -limit, limit));
}

}  // namespace sylvo
