/*
 * Component-wise arithmetic on three doubles held by value, usable in constant expressions; the
 * right operand's type decides whether * scales or gives a dot product.
 */
#pragma once

#include "c4d/Types.h"

namespace c4d {

// The host's point and direction type.
struct Vector {
    Real x = 0.0;
    Real y = 0.0;
    Real z = 0.0;

    constexpr Vector() = default;
    constexpr Vector(Real x_, Real y_, Real z_) : x(x_), y(y_), z(z_) {}

    constexpr Vector operator+(const Vector& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector operator-(const Vector& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector operator-() const { return {-x, -y, -z}; }
    constexpr Vector operator*(Real s) const { return {x * s, y * s, z * s}; }
    constexpr Vector& operator+=(const Vector& o) { x += o.x; y += o.y; z += o.z; return *this; }
    // Exact, without tolerance: 0.1 + 0.2 does not match 0.3, and a NaN component makes a vector
    // unequal to itself.
    constexpr bool operator==(const Vector& o) const { return x == o.x && y == o.y && z == o.z; }
    constexpr bool operator!=(const Vector& o) const { return !(*this == o); }
};

// Dot and cross products.
constexpr Real operator*(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Operand order sets the sign: (1, 0, 0) % (0, 1, 0) is (0, 0, 1), swapped it is (0, 0, -1).
constexpr Vector operator%(const Vector& a, const Vector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace c4d
