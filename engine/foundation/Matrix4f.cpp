/*
 * Single-precision matrices: conversion to and from Matrix4, plane rotations, products, point
 * transforms and inverses. The products take their operands in the opposite order to
 * Matrix4::multiply: with a and b they form b·a, which moves a point by b first. Results are
 * complete before out is written, so out may be an input.
 */
#include "foundation/Matrix4f.h"

#include <cmath>

namespace sylvo {

bool Matrix4f::operator==(const Matrix4f& o) const {
    for (int i = 0; i < 16; ++i) {
        if (m[i] != o.m[i]) return false;
    }
    return true;
}

namespace {

// The identity turned in the plane of axes i < j: (i, i) = c, (i, j) = -s,
// (j, i) = s, (j, j) = c.
Matrix4f planeRotation(int i, int j, float c, float s) {
    Matrix4f r;
    r(i, i) = c;
    r(i, j) = -s;
    r(j, i) = s;
    r(j, j) = c;
    return r;
}

}  // namespace

// These take a cosine and a sine, not an angle. For the same angle X and Z turn the opposite way
// to Matrix4::rotateX and rotateZ, while Y agrees with rotateY, so the two families cannot be
// swapped freely.
Matrix4f Matrix4f::rotationX(float c, float s) { return planeRotation(1, 2, c, s); }
Matrix4f Matrix4f::rotationY(float c, float s) { return planeRotation(0, 2, c, s); }
Matrix4f Matrix4f::rotationZ(float c, float s) { return planeRotation(0, 1, c, s); }

Matrix4f toMatrix4f(const Matrix4& m) {
    Matrix4f f;
    for (int i = 0; i < 16; ++i) f.m[i] = static_cast<float>(m.m[i]);
    return f;
}

Matrix4 toMatrix4(const Matrix4f& m) {
    Matrix4 d;
    // Widening is exact, so a matrix of finite floats survives the trip through Matrix4 and back
    // unchanged.
    for (int i = 0; i < 16; ++i) d.m[i] = m.m[i];
    return d;
}

void mulMatrix4f(Matrix4f& out, const Matrix4f& a, const Matrix4f& b) {
    Matrix4f t;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // The sum starts from the first product rather than from 0, so a result of -0 keeps
            // its sign.
            float sum = b(r, 0) * a(0, c);
            for (int k = 1; k < 4; ++k) sum = sum + b(r, k) * a(k, c);
            t(r, c) = sum;
        }
    }
    out = t;
}

// Precondition: column 3 of both matrices is (0, 0, 0, 1). It is never read, only written to the
// result.
void mulAffine4f(Matrix4f& out, const Matrix4f& a, const Matrix4f& b) {
    Matrix4f t;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c) {
            float sum = b(r, 0) * a(0, c);
            for (int k = 1; k < 3; ++k) sum = sum + b(r, k) * a(k, c);
            // Row 3 of b has an implied 1 in its last place, which brings in the translation of a
            // unscaled.
            if (r == 3) sum = sum + a(3, c);
            t(r, c) = sum;
        }
        t(r, 3) = r == 3 ? 1.0f : 0.0f;
    }
    out = t;
}

void transformPoint4f(Vector3f& out, const Matrix4f& m, const Vector3f& p) {
    const float x = p.x * m.m[0] + p.y * m.m[4] + p.z * m.m[8] + m.m[12];
    const float y = p.x * m.m[1] + p.y * m.m[5] + p.z * m.m[9] + m.m[13];
    const float z = p.x * m.m[2] + p.y * m.m[6] + p.z * m.m[10] + m.m[14];
    const float w = p.x * m.m[3] + p.y * m.m[7] + p.z * m.m[11] + m.m[15];
    // A w of 2 halves the point. When w is closer to zero than 1e-8 the coordinates stay undivided
    // instead of growing huge.
    if (w != 1.0f && std::fabs(static_cast<double>(w)) >= 1e-8) {
        out = {x / w, y / w, z / w};
    } else {
        out = {x, y, z};
    }
}

namespace {

// The determinant of the 3x3 minor of m without row `skipRow` and column `skipCol`.
float minor3(const Matrix4f& m, int skipRow, int skipCol) {
    int rows[3], cols[3];
    for (int i = 0, r = 0; i < 4; ++i) {
        if (i != skipRow) rows[r++] = i;
    }
    for (int i = 0, c = 0; i < 4; ++i) {
        if (i != skipCol) cols[c++] = i;
    }
    auto e = [&](int r, int c) { return m(rows[r], cols[c]); };
    return e(0, 0) * (e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1)) -
           e(0, 1) * (e(1, 0) * e(2, 2) - e(1, 2) * e(2, 0)) +
           e(0, 2) * (e(1, 0) * e(2, 1) - e(1, 1) * e(2, 0));
}

}  // namespace

void invertMatrix4f(Matrix4f& out, const Matrix4f& m) {
    // The upper 3x3 block's determinant is the minor without row 3 and column 3.
    const float d = minor3(m, 3, 3);
    // This minor equals the full determinant when column 3 is (0, 0, 0, 1), the form the divisions
    // below rely on. Exactly zero yields the identity.
    if (d == 0.0f) {
        out = Matrix4f();
        return;
    }
    Matrix4f t;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Passing c before r transposes the cofactors. For a translation by 5 along x, element
            // (3, 0) has the minor 5 and sign -1, giving -5.
            const float cofactor = ((r + c) % 2 == 0 ? 1.0f : -1.0f) * minor3(m, c, r);
            t(r, c) = cofactor / d;
        }
    }
    out = t;
}

}  // namespace sylvo
