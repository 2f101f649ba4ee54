#pragma once

#include "foundation/Vector.h"

namespace sylvo {

// 4x4 matrix of doubles, row-major (element 4r + c), row-vector convention:
// a point is the row (x, y, z, 1) times the matrix, rows 0..2 are the images
// of the axes and row 3 is the translation. a·b moves a point by a, then b.
struct Matrix4 {
    double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    constexpr Matrix4() = default;
    constexpr double operator()(int r, int c) const { return m[4 * r + c]; }
    constexpr double& operator()(int r, int c) { return m[4 * r + c]; }
    bool operator==(const Matrix4& o) const;

    static Matrix4 identity() { return Matrix4(); }
    static Matrix4 translation(const Vector& t);
    static Matrix4 scale(double k);
    static Matrix4 rotateX(double angle);
    static Matrix4 rotateY(double angle);
    static Matrix4 rotateZ(double angle);

    // out = a·b, formed in a temporary so that out may alias a or b.
    static Matrix4& multiply(Matrix4& out, const Matrix4& a, const Matrix4& b);
    static Matrix4 multiply(const Matrix4& a, const Matrix4& b);
    static double determinant(const Matrix4& m);
    // The identity when the determinant is zero or not a number.
    static Matrix4& inverse(Matrix4& out, const Matrix4& m);
    static Matrix4 inverse(const Matrix4& m);
    // Element by element (1 - t)·a + t·b with t clamped to [0, 1].
    static Matrix4& blend(Matrix4& out, const Matrix4& a, const Matrix4& b, double t);
    static Matrix4 blend(double t, const Matrix4& a, const Matrix4& b);

    // Inline, as meshing moves every point through one.
    Vector transformPoint(const Vector& p) const {
        return {p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12], p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13],
                p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14]};
    }
    Vector transformDirection(const Vector& d) const {
        return {d.x * m[0] + d.y * m[4] + d.z * m[8], d.x * m[1] + d.y * m[5] + d.z * m[9],
                d.x * m[2] + d.y * m[6] + d.z * m[10]};
    }
    Vector row(int r) const { return {m[4 * r], m[4 * r + 1], m[4 * r + 2]}; }
    void setRow(int r, const Vector& v) {
        m[4 * r] = v.x;
        m[4 * r + 1] = v.y;
        m[4 * r + 2] = v.z;
    }
};

}  // namespace sylvo
