/*
 * Value arithmetic on triples of doubles, plus a four-component point that offers only
 * construction and comparison. Components default to zero, so an empty braced return is the
 * origin.
 */
#pragma once

#include <cmath>

namespace sylvo {

// A point, direction or scale triple.
struct Vector {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr Vector() = default;
    constexpr Vector(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

    constexpr Vector operator+(const Vector& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector operator-(const Vector& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector operator-() const { return {-x, -y, -z}; }
    constexpr Vector operator*(double s) const { return {x * s, y * s, z * s}; }
    constexpr Vector operator/(double s) const { return {x / s, y / s, z / s}; }
    constexpr Vector& operator+=(const Vector& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector& operator-=(const Vector& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    // The factor is a copy, so v *= v.x scales all three components by the old x.
    constexpr Vector& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }
    // Exact comparison without tolerance: 0.0 equals -0.0, and a NaN component makes a vector
    // unequal even to itself.
    constexpr bool operator==(const Vector& o) const { return x == o.x && y == o.y && z == o.z; }
    constexpr bool operator!=(const Vector& o) const { return !(*this == o); }
};

constexpr Vector operator*(double s, const Vector& v) { return v * s; }

constexpr double dot(const Vector& a, const Vector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Right-handed: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and swapping the arguments flips the
// sign.
constexpr Vector cross(const Vector& a, const Vector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline double length(const Vector& v) { return std::sqrt(dot(v, v)); }

// The engine's normalisation: divides by the length only when some
// component exceeds 1e-10 in magnitude, otherwise leaves the vector as it is.
inline Vector normalized(const Vector& v) {
    // Keeps the division away from zero length. (0, 3, 4) becomes (0, 0.6, 0.8), but (1e-11, 0, 0)
    // comes back unchanged, so callers cannot assume a unit result.
    if (std::fabs(v.x) > 1e-10 || std::fabs(v.y) > 1e-10 || std::fabs(v.z) > 1e-10) {
        return v / length(v);
    }
    return v;
}

// A weighted control point of a patch.
struct Vector4 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 0.0;

    constexpr Vector4() = default;
    constexpr Vector4(double x_, double y_, double z_, double w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Vector4& o) const {
        return x == o.x && y == o.y && z == o.z && w == o.w;
    }
};

}  // namespace sylvo
