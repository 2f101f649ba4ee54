#pragma once

#include <cmath>

#include "foundation/Matrix4.h"

namespace sylvo::test {

// The placing components' matrices written out row by row, independent of
// the engine's rotation helpers: Z(a) has the rows (cos a, −sin a, 0),
// (sin a, cos a, 0), (0, 0, 1); X(a) the rows (1, 0, 0), (0, cos a, −sin a),
// (0, sin a, cos a).
inline Matrix4 turnZ(double a) {
    Matrix4 m;
    m(0, 0) = std::cos(a), m(0, 1) = -std::sin(a);
    m(1, 0) = std::sin(a), m(1, 1) = std::cos(a);
    return m;
}

inline Matrix4 turnX(double a) {
    Matrix4 m;
    m(1, 1) = std::cos(a), m(1, 2) = -std::sin(a);
    m(2, 1) = std::sin(a), m(2, 2) = std::cos(a);
    return m;
}

inline Matrix4 uniformScale(double s) {
    Matrix4 m;
    m(0, 0) = m(1, 1) = m(2, 2) = s;
    return m;
}

inline Matrix4 shift(double x, double y, double z) {
    Matrix4 m;
    m(3, 0) = x, m(3, 1) = y, m(3, 2) = z;
    return m;
}

}  // namespace sylvo::test
