/*
 * Checks the 4x4 matrix under the row convention: points are rows multiplied from the left, the
 * sixteen values are stored row by row, and a translation sits in elements 12 to 14. Small fixed
 * matrices give products and determinants that can be worked out by hand. Other tests cover
 * outputs that alias their inputs, singular input, and products that must match the plain sums bit
 * for bit.
 */
#include "foundation/Matrix4.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

using sylvo::Matrix4;
using sylvo::Vector;

namespace {

// Takes the values row by row. A shorter list would leave the rest as in the identity, and the
// list must not exceed 16 values, as the loop has no bound of its own.
Matrix4 fromRows(std::initializer_list<double> values) {
    Matrix4 m;
    int i = 0;
    for (double v : values) m.m[i++] = v;
    return m;
}

// A fixed, well-conditioned matrix with a translation row.
Matrix4 sampleA() { return fromRows({2, 1, 0, 0, 0, 3, 1, 0, 1, 0, 4, 0, 5, -2, 7, 1}); }
// Its determinant is 1*(2*1 - 0*1) + 2*(-1*1 - 2*0) = 2 - 2 = 0, so it has no inverse; the inverse
// tests use sampleA.
Matrix4 sampleB() { return fromRows({1, 0, 2, 0, -1, 2, 0, 0, 0, 1, 1, 0, 3, 3, 3, 1}); }

void expectNear(const Matrix4& a, const Matrix4& b, double tol) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], tol) << "element " << i;
}

}  // namespace

TEST(Matrix4, DefaultIsIdentity) {
    Matrix4 m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(m(r, c), r == c ? 1.0 : 0.0);
}

TEST(Matrix4, ProductByHand) {
    // Row 0 of a times b: (2,1,0,0)·b = 2*(1,0,2,0) + 1*(-1,2,0,0) = (1,2,4,0).
    Matrix4 p = Matrix4::multiply(sampleA(), sampleB());
    EXPECT_EQ(p(0, 0), 1.0);
    EXPECT_EQ(p(0, 1), 2.0);
    EXPECT_EQ(p(0, 2), 4.0);
    // Row 3: 5*(1,0,2,0) - 2*(-1,2,0,0) + 7*(0,1,1,0) + (3,3,3,1) = (10,6,20,1).
    EXPECT_EQ(p(3, 0), 10.0);
    EXPECT_EQ(p(3, 1), 6.0);
    EXPECT_EQ(p(3, 2), 20.0);
    EXPECT_EQ(p(3, 3), 1.0);
    // A point moves through a first, then b.
    Vector q{1, 2, 3};
    // By hand, (1,2,3) goes through a to (10,5,21) and from there through b to (8,34,44).
    Vector viaBoth = sampleB().transformPoint(sampleA().transformPoint(q));
    Vector viaProduct = p.transformPoint(q);
    EXPECT_DOUBLE_EQ(viaBoth.x, viaProduct.x);
    EXPECT_DOUBLE_EQ(viaBoth.y, viaProduct.y);
    EXPECT_DOUBLE_EQ(viaBoth.z, viaProduct.z);
}

TEST(Matrix4, MultiplyMayAliasEitherOperand) {
    const Matrix4 expected = Matrix4::multiply(sampleA(), sampleB());
    Matrix4 a = sampleA();
    // The result may overwrite an operand, so entries cannot be stored while that operand is still
    // being read. Written directly into a, entry (0,2) would come out as 1*2 + 2*0 = 2 instead of
    // 4.
    Matrix4::multiply(a, a, sampleB());
    EXPECT_EQ(a, expected);
    Matrix4 b = sampleB();
    Matrix4::multiply(b, sampleA(), b);
    EXPECT_EQ(b, expected);
    Matrix4 s = sampleA();
    Matrix4::multiply(s, s, s);
    EXPECT_EQ(s, Matrix4::multiply(sampleA(), sampleA()));
}

// Products with the identity on either side, bit for bit as the row times
// column sums (each started at +0) give them: signed zeros, infinities and
// NaNs included, and an identity whose zeros are negative.
TEST(Matrix4, ProductsWithTheIdentityKeepEveryBitOfTheSums) {
    // The reference result. Because each sum starts at +0, a -0.0 in w comes out as +0.0, so a
    // shortcut that simply copied w for an identity operand would fail.
    auto sums = [](const Matrix4& a, const Matrix4& b) {
        Matrix4 t;
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                double sum = 0.0;
                for (int k = 0; k < 4; ++k) sum = sum + a(r, k) * b(k, c);
                t(r, c) = sum;
            }
        }
        return t;
    };
    const double inf = std::numeric_limits<double>::infinity();
    Matrix4 signedZeros = Matrix4::rotateZ(0.5);
    signedZeros.m[2] = -0.0;
    signedZeros.m[7] = -0.0;
    signedZeros.m[12] = 5e-324;
    Matrix4 infinite = Matrix4::translation({1, 2, 3});
    // Zero times infinity is NaN, so this entry also spoils its neighbours: the rest of row 3 with
    // the identity on the right, the rest of column 1 with it on the left.
    infinite.m[13] = -inf;
    Matrix4 notANumber = Matrix4::scale(2);
    notANumber.m[6] = std::nan("");
    // Equal to the identity under ==, because -0.0 == 0.0, although its bits differ.
    Matrix4 negativeIdentity;
    for (double& v : negativeIdentity.m) {
        if (v == 0.0) v = -0.0;
    }
    for (const Matrix4& w : {signedZeros, infinite, notANumber, Matrix4(), negativeIdentity}) {
        for (const Matrix4& identity : {Matrix4(), negativeIdentity}) {
            for (bool left : {true, false}) {
                const Matrix4 got = left ? Matrix4::multiply(identity, w) : Matrix4::multiply(w, identity);
                const Matrix4 want = left ? sums(identity, w) : sums(w, identity);
                for (int i = 0; i < 16; ++i) {
                    // Compared as bits, since == would accept a zero of the wrong sign and reject
                    // matching NaNs.
                    EXPECT_EQ(std::bit_cast<uint64_t>(got.m[i]), std::bit_cast<uint64_t>(want.m[i]))
                        << "entry " << i << (left ? " identity on the left" : " identity on the right");
                }
            }
        }
    }
}

TEST(Matrix4, DeterminantOfProductIsProductOfDeterminants) {
    // det(A) by hand: upper 3x3 [[2,1,0],[0,3,1],[1,0,4]] = 2*12 - 1*(0-1) + 0 = 25
    // (the fourth column is (0,0,0,1)).
    EXPECT_DOUBLE_EQ(Matrix4::determinant(sampleA()), 25.0);
    const double dA = Matrix4::determinant(sampleA());
    const double dB = Matrix4::determinant(sampleB());
    // The tolerance is absolute because sampleB has determinant 0, which makes the expected
    // product 0 too.
    EXPECT_NEAR(Matrix4::determinant(Matrix4::multiply(sampleA(), sampleB())), dA * dB, 1e-9);
}

TEST(Matrix4, InverseTimesMatrixIsIdentity) {
    Matrix4 inv = Matrix4::inverse(sampleA());
    expectNear(Matrix4::multiply(inv, sampleA()), Matrix4(), 1e-12);
    expectNear(Matrix4::multiply(sampleA(), inv), Matrix4(), 1e-12);
    Matrix4 aliased = sampleA();
    // Output and input are the same object here, and the result must still equal the separate one
    // exactly.
    Matrix4::inverse(aliased, aliased);
    EXPECT_EQ(aliased, inv);
}

// A matrix that cannot be inverted yields the identity, so callers cannot tell this from a real
// result by the value alone. A NaN entry is treated the same way.
TEST(Matrix4, InverseOfSingularIsIdentity) {
    Matrix4 zeros = fromRows({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Matrix4::inverse(zeros), Matrix4());
    Matrix4 equalRows = fromRows({1, 2, 3, 0, 1, 2, 3, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    EXPECT_EQ(Matrix4::inverse(equalRows), Matrix4());
    Matrix4 nan = sampleA();
    nan.m[5] = std::nan("");
    EXPECT_EQ(Matrix4::inverse(nan), Matrix4());
    // A tiny but non-zero determinant is inverted normally.
    Matrix4 tiny = Matrix4::scale(1e-5);
    // Scaling three axes by 1e-5 gives a determinant near 1e-15, so a cutoff such as 1e-12 for
    // singular input would break this.
    EXPECT_DOUBLE_EQ(Matrix4::inverse(tiny)(0, 0), 1e5);
}

TEST(Matrix4, InverseOfTranslationNegatesIt) {
    Matrix4 inv = Matrix4::inverse(Matrix4::translation({3, -4, 5}));
    EXPECT_DOUBLE_EQ(inv.m[12], -3.0);
    EXPECT_DOUBLE_EQ(inv.m[13], 4.0);
    EXPECT_DOUBLE_EQ(inv.m[14], -5.0);
}

TEST(Matrix4, BlendClampsItsWeight) {
    const Matrix4 a = sampleA(), b = sampleB();
    // Weights below 0 or above 1 return one operand exactly, without extrapolating.
    EXPECT_EQ(Matrix4::blend(-0.5, a, b), a);
    EXPECT_EQ(Matrix4::blend(1.7, a, b), b);
    Matrix4 quarter;
    // This form takes the weight last, while the one returning a matrix takes it first. Element 0
    // becomes 0.75*2 + 0.25*1 = 1.75.
    Matrix4::blend(quarter, a, b, 0.25);
    for (int i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(quarter.m[i], 0.75 * a.m[i] + 0.25 * b.m[i]);
    EXPECT_EQ(Matrix4::blend(0.25, a, b), quarter);
}

TEST(Matrix4, ElementaryRotationsFollowRowConvention) {
    // Rz(pi/2) takes the x axis to y.
    Vector v = Matrix4::rotateZ(M_PI / 2).transformDirection({1, 0, 0});
    // M_PI / 2 is rounded, so its cosine is about 6e-17 and x cannot be compared with 0 exactly.
    EXPECT_NEAR(v.x, 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(v.y, 1.0);
    // Rx(pi/2) takes y to z, Ry(pi/2) takes z to x.
    Vector w = Matrix4::rotateX(M_PI / 2).transformDirection({0, 1, 0});
    EXPECT_DOUBLE_EQ(w.z, 1.0);
    Vector u = Matrix4::rotateY(M_PI / 2).transformDirection({0, 0, 1});
    EXPECT_DOUBLE_EQ(u.x, 1.0);
}
