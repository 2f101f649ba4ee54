#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "foundation/Matrix4.h"
#include "foundation/Vector.h"

namespace sylvo::test {

inline void expectVectorNear(const Vector& actual, const Vector& expected, double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void expectMatrixNear(const Matrix4& actual, const Matrix4& expected, double tolerance) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
}

inline Vector unitVector(const Vector& v) { return v / std::sqrt(dot(v, v)); }

// The textbook product a·b, written out here so the tests do not lean on
// the engine's own.
inline Matrix4 product(const Matrix4& a, const Matrix4& b) {
    Matrix4 out;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += a(r, k) * b(k, c);
            out(r, c) = sum;
        }
    }
    return out;
}

// The inverse of a rigid matrix: the transposed rotation and the origin
// moved back through it.
inline Matrix4 rigidInverse(const Matrix4& m) {
    Matrix4 out;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) out(r, c) = m(c, r);
    }
    for (int c = 0; c < 3; ++c) out(3, c) = -(m(3, 0) * m(c, 0) + m(3, 1) * m(c, 1) + m(3, 2) * m(c, 2));
    return out;
}

// A random rotation (from a random unit quaternion) with a random translation.
inline Matrix4 randomRigid(std::mt19937& rng, double reach) {
    std::normal_distribution<double> normal;
    std::uniform_real_distribution<double> offset(-reach, reach);
    double w = normal(rng), x = normal(rng), y = normal(rng), z = normal(rng);
    const double n = std::sqrt(w * w + x * x + y * y + z * z);
    w /= n, x /= n, y /= n, z /= n;
    Matrix4 m;
    m.setRow(0, {1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)});
    m.setRow(1, {2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)});
    m.setRow(2, {2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)});
    m.setRow(3, {offset(rng), offset(rng), offset(rng)});
    return m;
}

// Orthonormal rows with determinant +1, a zero origin row and the fourth
// column (0, 0, 0, 1).
inline void expectPureRotation(const Matrix4& m, double tolerance) {
    for (int r = 0; r < 3; ++r) {
        for (int s = 0; s < 3; ++s) EXPECT_NEAR(dot(m.row(r), m.row(s)), r == s ? 1.0 : 0.0, tolerance);
    }
    EXPECT_NEAR(dot(cross(m.row(0), m.row(1)), m.row(2)), 1.0, tolerance);
    expectVectorNear(m.row(3), {0, 0, 0}, tolerance);
    for (int r = 0; r < 4; ++r) EXPECT_EQ(m(r, 3), r == 3 ? 1.0 : 0.0);
}

}  // namespace sylvo::test
