#pragma once

#include <cmath>

#include "c4d/Vector.h"

namespace c4d {

// The host's 3x4 matrix in column convention: a point p goes to
// off + p.x*v1 + p.y*v2 + p.z*v3.
struct Matrix {
    Vector off{0.0, 0.0, 0.0};
    Vector v1{1.0, 0.0, 0.0};
    Vector v2{0.0, 1.0, 0.0};
    Vector v3{0.0, 0.0, 1.0};

    constexpr Matrix() = default;
    constexpr Matrix(const Vector& off_, const Vector& v1_, const Vector& v2_, const Vector& v3_)
        : off(off_), v1(v1_), v2(v2_), v3(v3_) {}
    constexpr bool operator==(const Matrix& o) const {
        return off == o.off && v1 == o.v1 && v2 == o.v2 && v3 == o.v3;
    }
    constexpr bool operator!=(const Matrix& o) const { return !(*this == o); }
};

// A point through m.
constexpr Vector operator*(const Matrix& m, const Vector& p) {
    return m.off + m.v1 * p.x + m.v2 * p.y + m.v3 * p.z;
}

// A direction through m: the axes only, no offset.
constexpr Vector operator^(const Matrix& m, const Vector& d) {
    return m.v1 * d.x + m.v2 * d.y + m.v3 * d.z;
}

// a * b takes a point through b first, then through a.
constexpr Matrix operator*(const Matrix& a, const Matrix& b) {
    return Matrix(a * b.off, a ^ b.v1, a ^ b.v2, a ^ b.v3);
}

// The inverse of the affine map; the identity when the axes are singular.
inline Matrix operator!(const Matrix& m) {
    const Vector r1 = m.v2 % m.v3;
    const Vector r2 = m.v3 % m.v1;
    const Vector r3 = m.v1 % m.v2;
    const Real det = m.v1 * r1;
    if (det == 0.0 || std::isnan(det)) return Matrix();
    const Real k = 1.0 / det;
    // Rows of the inverse axes are r1, r2, r3 scaled by 1/det.
    Matrix inv(Vector(), Vector(r1.x * k, r2.x * k, r3.x * k), Vector(r1.y * k, r2.y * k, r3.y * k),
               Vector(r1.z * k, r2.z * k, r3.z * k));
    inv.off = -(inv ^ m.off);
    return inv;
}

inline Matrix MatrixMove(const Vector& t) { return Matrix(t, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}); }

inline Matrix MatrixScale(const Vector& s) { return Matrix({}, {s.x, 0, 0}, {0, s.y, 0}, {0, 0, s.z}); }

// Rotation about x: v2 = (0, cos w, -sin w), v3 = (0, sin w, cos w).
inline Matrix MatrixRotX(Real w) {
    const Real c = std::cos(w);
    const Real s = std::sin(w);
    return Matrix({}, {1, 0, 0}, {0, c, -s}, {0, s, c});
}

}  // namespace c4d
