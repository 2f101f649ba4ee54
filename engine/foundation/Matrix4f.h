#pragma once

#include "foundation/Matrix4.h"
#include "foundation/Vector3f.h"

namespace sylvo {

// The single-precision 4x4 matrix of the frame routines, laid out as
// Matrix4: element (r, c) is m[4r + c], a point is the row (x, y, z, 1) times
// the matrix, row 2 is the frame's z axis and row 3 its translation.
struct Matrix4f {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    constexpr float operator()(int r, int c) const { return m[4 * r + c]; }
    constexpr float& operator()(int r, int c) { return m[4 * r + c]; }
    constexpr Vector3f row(int r) const { return {m[4 * r], m[4 * r + 1], m[4 * r + 2]}; }
    bool operator==(const Matrix4f& o) const;

    // The rotation templates: X turns y and z, Y turns z and x, Z turns x and y.
    static Matrix4f rotationX(float c, float s);
    static Matrix4f rotationY(float c, float s);
    static Matrix4f rotationZ(float c, float s);
};

// Element by element, rounding to float or widening to double.
Matrix4f toMatrix4f(const Matrix4& m);
Matrix4 toMatrix4(const Matrix4f& m);

// out = b·a (a point is moved by b first, then by a), every product and sum
// in float in the order k = 0..3. out may be a or b.
void mulMatrix4f(Matrix4f& out, const Matrix4f& a, const Matrix4f& b);

// The affine form of mulMatrix4f: the 3x3 blocks multiplied, out's origin row
// is b's origin row through a's block plus a's origin row, and out's fourth
// column is (0, 0, 0, 1). The fourth columns of a and b are not read.
void mulAffine4f(Matrix4f& out, const Matrix4f& a, const Matrix4f& b);

// (p, 1)·m, divided by the resulting w when w differs from 1 and |w| >= 1e-8.
void transformPoint4f(Vector3f& out, const Matrix4f& m, const Vector3f& p);

// The inverse by cofactors over the determinant of the upper 3x3 block (the
// full determinant for an affine matrix); the identity when that is 0.
void invertMatrix4f(Matrix4f& out, const Matrix4f& m);

}  // namespace sylvo
