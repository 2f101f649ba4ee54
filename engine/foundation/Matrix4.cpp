/*
 * Builds, compares, multiplies, inverts and blends matrices of doubles. The overloads with an out
 * parameter do the work, and those returning a value wrap them. Products and inverses are gathered
 * in a local matrix, because out may be one of the inputs and its elements are still needed while
 * the result forms.
 */
#include "foundation/Matrix4.h"

#include <cmath>

namespace sylvo {

// Comparison is exact, without a tolerance: +0 equals -0, and a matrix holding a NaN differs even
// from itself.
bool Matrix4::operator==(const Matrix4& o) const {
    for (int i = 0; i < 16; ++i) {
        if (m[i] != o.m[i]) return false;
    }
    return true;
}

Matrix4 Matrix4::translation(const Vector& t) {
    Matrix4 r;
    r.setRow(3, t);
    return r;
}

Matrix4 Matrix4::scale(double k) {
    Matrix4 r;
    r.m[0] = r.m[5] = r.m[10] = k;
    return r;
}

// A positive angle turns y towards z: at a quarter turn row 1, the image of the y axis, becomes
// (0, 0, 1) up to rounding.
Matrix4 Matrix4::rotateX(double angle) {
    Matrix4 r;
    const double c = std::cos(angle), s = std::sin(angle);
    r.m[5] = c;
    r.m[6] = s;
    r.m[9] = -s;
    r.m[10] = c;
    return r;
}

// Here z turns towards x, which is why the minus sign sits in row 0 and not in row 2.
Matrix4 Matrix4::rotateY(double angle) {
    Matrix4 r;
    const double c = std::cos(angle), s = std::sin(angle);
    r.m[0] = c;
    r.m[2] = -s;
    r.m[8] = s;
    r.m[10] = c;
    return r;
}

Matrix4 Matrix4::rotateZ(double angle) {
    Matrix4 r;
    const double c = std::cos(angle), s = std::sin(angle);
    r.m[0] = c;
    r.m[1] = s;
    r.m[4] = -s;
    r.m[5] = c;
    return r;
}

namespace {

const Matrix4 kIdentity;

bool allFinite(const Matrix4& m) {
    for (double v : m.m) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// The product with the identity on either side, as the sums below give it:
// each sum starts at +0 and gains the one entry times 1 and zeros, so it is
// the entry itself with a zero as +0 (for finite entries; an infinity or a
// NaN times 0 would make a NaN, so those take the full product).
bool isIdentity(const Matrix4& m) {
    for (int i = 0; i < 16; ++i) {
        if (m.m[i] != kIdentity.m[i]) return false;
    }
    return true;
}

bool multiplyByIdentity(Matrix4& out, const Matrix4& a, const Matrix4& b) {
    const Matrix4* other = isIdentity(a) ? &b : isIdentity(b) ? &a : nullptr;
    if (!other || !allFinite(*other)) return false;
    // Adding 0.0 turns -0 into +0 and leaves other finite values as they are. Elements are copied
    // place by place, so out may be the other operand.
    for (int i = 0; i < 16; ++i) out.m[i] = other->m[i] + 0.0;
    return true;
}

}  // namespace

Matrix4& Matrix4::multiply(Matrix4& out, const Matrix4& a, const Matrix4& b) {
    if (multiplyByIdentity(out, a, b)) return out;
    Matrix4 t;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += a(r, k) * b(k, c);
            t(r, c) = sum;
        }
    }
    out = t;
    return out;
}

Matrix4 Matrix4::multiply(const Matrix4& a, const Matrix4& b) {
    Matrix4 out;
    return multiply(out, a, b);
}

namespace {

// Determinant of the 3x3 matrix left when row `skipRow` and column `skipCol` go.
double minor3(const Matrix4& m, int skipRow, int skipCol) {
    // Lists the indices that stay, in rising order: skipping row 1 leaves 0, 2 and 3.
    int rows[3], cols[3];
    for (int i = 0, n = 0; i < 4; ++i)
        if (i != skipRow) rows[n++] = i;
    for (int i = 0, n = 0; i < 4; ++i)
        if (i != skipCol) cols[n++] = i;
    auto e = [&](int r, int c) { return m(rows[r], cols[c]); };
    return e(0, 0) * (e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1)) -
           e(0, 1) * (e(1, 0) * e(2, 2) - e(1, 2) * e(2, 0)) +
           e(0, 2) * (e(1, 0) * e(2, 1) - e(1, 1) * e(2, 0));
}

}  // namespace

double Matrix4::determinant(const Matrix4& m) {
    double det = 0.0;
    // Expands along column 0 with alternating signs. For scale(2) only row 0 contributes, 2 times
    // the minor 4, giving 8.
    for (int i = 0; i < 4; ++i) {
        const double term = m(i, 0) * minor3(m, i, 0);
        det += (i % 2 == 0) ? term : -term;
    }
    return det;
}

Matrix4& Matrix4::inverse(Matrix4& out, const Matrix4& m) {
    const double det = determinant(m);
    // Written as two negated comparisons so that a NaN determinant also takes this exit, which a
    // test for equality with zero would let through.
    if (!(det < 0.0) && !(det > 0.0)) {
        out = Matrix4();
        return out;
    }
    const double invDet = 1.0 / det;
    Matrix4 t;
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 4; ++k) {
            const double sign = ((i + k) % 2 == 0) ? invDet : -invDet;
            // The indices are swapped on the left because the inverse is the transposed cofactor
            // matrix over the determinant. For scale(2), element (0, 0) is 4 / 8 = 0.5.
            t(k, i) = minor3(m, i, k) * sign;
        }
    }
    out = t;
    return out;
}

Matrix4 Matrix4::inverse(const Matrix4& m) {
    Matrix4 out;
    return inverse(out, m);
}

Matrix4& Matrix4::blend(Matrix4& out, const Matrix4& a, const Matrix4& b, double t) {
    if (t > 1.0) t = 1.0;
    if (t < 0.0) t = 0.0;
    // Elements are mixed independently, so a blend of two rotations is in general not a rotation.
    // With t = 0.25, entries 0 and 8 give 2.
    for (int i = 0; i < 16; ++i) out.m[i] = (1.0 - t) * a.m[i] + t * b.m[i];
    return out;
}

Matrix4 Matrix4::blend(double t, const Matrix4& a, const Matrix4& b) {
    Matrix4 out;
    return blend(out, a, b, t);
}

}  // namespace sylvo
