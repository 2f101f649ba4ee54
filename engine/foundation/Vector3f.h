/*
 * Basic arithmetic on float triples, plus conversion to and from the double Vector. The operators
 * return new values and leave their operands alone; length is the one function that is not
 * constexpr, because it calls std::sqrt.
 */
#pragma once

#include <cmath>

#include "foundation/Vector.h"

namespace sylvo {

// A single-precision point or direction of the float frame routines.
struct Vector3f {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3f() = default;
    constexpr Vector3f(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vector3f operator+(const Vector3f& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3f operator-(const Vector3f& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3f operator-() const { return {-x, -y, -z}; }
    constexpr Vector3f operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3f operator/(float s) const { return {x / s, y / s, z / s}; }
    // Exact comparison without a tolerance: 0 equals -0, and a vector holding a NaN is not even
    // equal to itself.
    constexpr bool operator==(const Vector3f& o) const { return x == o.x && y == o.y && z == o.z; }
    constexpr bool isZero() const { return x == 0.0f && y == 0.0f && z == 0.0f; }
};

constexpr float dot(const Vector3f& a, const Vector3f& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The float square root of the float sum x² + y² + z².
inline float length(const Vector3f& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Narrowing rounds each component, so a value such as 0.1 does not survive the trip through
// toVector unchanged.
constexpr Vector3f toVector3f(const Vector& v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}
constexpr Vector toVector(const Vector3f& v) { return {v.x, v.y, v.z}; }

}  // namespace sylvo
