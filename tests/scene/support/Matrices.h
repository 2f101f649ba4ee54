#pragma once

#include <cmath>

#include "classic/MatrixChecks.h"
#include "foundation/Matrix4.h"
#include "foundation/Vector.h"

// The elementary matrices of the classic placements, written out row by row
// for the tests; `product` (from the classic tests) multiplies them apart
// from the engine.
namespace sylvo::test {

inline Matrix4 rowsOf(const double (&values)[16]) {
    Matrix4 m;
    for (int i = 0; i < 16; ++i) m.m[i] = values[i];
    return m;
}

inline Matrix4 moveBy(const Vector& t) {
    return rowsOf({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, t.x, t.y, t.z, 1});
}

inline Matrix4 diagonal(double x, double y, double z) {
    return rowsOf({x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1});
}

// The classic turns: rows (cos, -sin) over (sin, cos) in their plane.
inline Matrix4 classicRz(double a) {
    return rowsOf({std::cos(a), -std::sin(a), 0, 0, std::sin(a), std::cos(a), 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
}
inline Matrix4 classicRy(double a) {
    return rowsOf({std::cos(a), 0, -std::sin(a), 0, 0, 1, 0, 0, std::sin(a), 0, std::cos(a), 0, 0, 0, 0, 1});
}
inline Matrix4 classicRx(double a) {
    return rowsOf({1, 0, 0, 0, 0, std::cos(a), -std::sin(a), 0, 0, std::sin(a), std::cos(a), 0, 0, 0, 0, 1});
}

// The fixed half and quarter turns about z with the computed residues
// sin(pi) and cos(pi/2).
inline Matrix4 halfTurnZ() {
    constexpr double s = 1.2246467991473532e-16;
    return rowsOf({-1, s, 0, 0, -s, -1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
}
inline Matrix4 quarterTurnZ() {
    constexpr double c = 6.123233995736766e-17;
    return rowsOf({c, 1, 0, 0, -1, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
}
// The Tree's turn from version 6 on: -pi/2 about z.
inline Matrix4 treeQuarterTurn() {
    constexpr double c = 6.123233995736766e-17;
    return rowsOf({c, -1, 0, 0, 1, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
}

}  // namespace sylvo::test
