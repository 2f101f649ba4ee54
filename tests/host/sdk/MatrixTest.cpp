// The host matrix: product order, inverse and the rotation's axes.
#include <gtest/gtest.h>

#include <cmath>

#include "c4d/Matrix.h"

namespace {

using c4d::Matrix;
using c4d::Vector;

TEST(HostMatrix, AProductTakesAPointThroughTheRightFactorFirst) {
    const Matrix move = c4d::MatrixMove(Vector(1, 0, 0));
    const Matrix scale = c4d::MatrixScale(Vector(2, 2, 2));
    // Scaled first, then moved: (1, 1, 1) -> (2, 2, 2) -> (3, 2, 2).
    EXPECT_EQ((move * scale) * Vector(1, 1, 1), Vector(3, 2, 2));
    // Moved first, then scaled: (1, 1, 1) -> (2, 1, 1) -> (4, 2, 2).
    EXPECT_EQ((scale * move) * Vector(1, 1, 1), Vector(4, 2, 2));
    EXPECT_EQ((move * scale).off, Vector(1, 0, 0));
    EXPECT_EQ((scale * move).off, Vector(2, 0, 0));
}

TEST(HostMatrix, TheInverseUndoesTheMap) {
    // Axes v1 = (0, 1, 0), v2 = (-1, 0, 0), v3 = (0, 0, 2) and offset
    // (1, 2, 3); by hand the inverse has v1 = (0, -1, 0), v2 = (1, 0, 0),
    // v3 = (0, 0, 0.5) and offset -(2, -1, 1.5).
    const Matrix m(Vector(1, 2, 3), Vector(0, 1, 0), Vector(-1, 0, 0), Vector(0, 0, 2));
    const Matrix inv = !m;
    EXPECT_EQ(inv.v1, Vector(0, -1, 0));
    EXPECT_EQ(inv.v2, Vector(1, 0, 0));
    EXPECT_EQ(inv.v3, Vector(0, 0, 0.5));
    EXPECT_EQ(inv.off, Vector(-2, 1, -1.5));
    EXPECT_EQ((inv * m) * Vector(5, -7, 9), Vector(5, -7, 9));
}

TEST(HostMatrix, ASingularMatrixInvertsToTheIdentity) {
    const Matrix flat(Vector(1, 2, 3), Vector(1, 0, 0), Vector(0, 1, 0), Vector(0, 0, 0));
    EXPECT_EQ(!flat, Matrix());
}

TEST(HostMatrix, RotationAboutXHasTheHostsAxes) {
    const double w = 0.3;
    const Matrix r = c4d::MatrixRotX(w);
    EXPECT_EQ(r.v1, Vector(1, 0, 0));
    EXPECT_EQ(r.v2, Vector(0, std::cos(w), -std::sin(w)));
    EXPECT_EQ(r.v3, Vector(0, std::sin(w), std::cos(w)));
    EXPECT_EQ(r.off, Vector(0, 0, 0));
}

}  // namespace
