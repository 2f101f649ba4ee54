#pragma once

#include <string>

#include "c4d/Matrix.h"
#include "c4d/String.h"
#include "c4d/Vector.h"
#include "foundation/Matrix4.h"
#include "foundation/Vector.h"

// Where engine and host values meet. The engine's axes and the host's differ
// by an exchange of y and z: vectors cross exactly, matrices through the
// conversion matrix X = MatrixRotX(-pi/2) * MatrixScale(1, 1, -1), which
// carries terms of order cos(-pi/2) = 6.1e-17.

// Both hold X; built once at load, before any host call.
extern const c4d::Matrix engineToHostAxes;
extern const c4d::Matrix hostToEngineAxes;

// X * H(m) * X, where H(m) has the offset row 3 of m and the axes rows 0 to 2
// (m's fourth column is ignored).
c4d::Matrix toHostMatrix(const sylvo::Matrix4& m);
// X^-1 * h * X^-1 as an engine matrix: rows 0 to 2 its axes, row 3 its
// offset, fourth column (0, 0, 0, 1).
sylvo::Matrix4 toEngineMatrix(c4d::Matrix h);
// (x, z, y), exactly.
c4d::Vector toHostVector(const sylvo::Vector& v);
sylvo::Vector toEngineVector(c4d::Vector v);
// Widens three floats; no exchange of axes.
sylvo::Vector toVector(float x, float y, float z);
// The String's bytes in the encoding, up to the first zero byte.
std::string toStdString(const c4d::String& text, c4d::STRINGENCODING encoding);
