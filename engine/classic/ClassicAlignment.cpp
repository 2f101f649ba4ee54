#include "classic/ClassicAlignment.h"

#include <cmath>

#include "classic/ClassicMatrices.h"
#include "foundation/FrameRoutines.h"
#include "foundation/Vector3f.h"

namespace sylvo {

namespace {

// The quarter turn in front of m that makes the chosen axis the frame's z
// axis: for makeAlignedTransform (`towardsX` true) axis 0 carries z onto +x
// and axis 1 onto −y; for makeFrameTransform onto −x and +y. Other axes: the
// identity. The exact zeros of a quarter turn are the residue cos(π/2).
Matrix4 quarterTurn(uint16_t axis, bool towardsX) {
    const double c = kQuarterTurnResidue;
    const double s = towardsX ? 1.0 : -1.0;
    Matrix4 a;
    if (axis == 0) {
        a(0, 0) = c;
        a(0, 2) = -s;
        a(2, 0) = s;
        a(2, 2) = c;
    } else if (axis == 1) {
        a(1, 1) = c;
        a(1, 2) = s;
        a(2, 1) = -s;
        a(2, 2) = c;
    }
    return a;
}

Matrix4 transposed(const Matrix4& a) {
    Matrix4 t;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) t(r, c) = a(c, r);
    }
    return t;
}

// The frame P = A·m in single precision.
Matrix4f turnedFrame(const Matrix4& turn, const Matrix4& m) {
    Matrix4f frame;
    mulMatrix4f(frame, toMatrix4f(m), toMatrix4f(turn));
    return frame;
}

// Q = R·A from the bend, brought back through A: A⁻¹·Q for the quarter turns
// (A⁻¹ its transpose, in double), Q itself for the identity turn. A bend that
// left its copy of A untouched had nothing to aim at: the identity.
Matrix4 unturned(const Matrix4f& bent, const Matrix4& turn, uint16_t axis) {
    if (bent == toMatrix4f(turn)) return Matrix4();
    const Matrix4 q = toMatrix4(bent);
    if (axis > 1) return q;
    return Matrix4::multiply(transposed(turn), q);
}

}  // namespace

Matrix4 makeAlignedTransform(const Matrix4& m, uint16_t axis, uint16_t mode, double amount) {
    if (!std::isfinite(amount) || std::fabs(amount) < 1e-8) return Matrix4();
    // Mode 1 projects the target off the frame's row `axis`; beyond row 2
    // there is none, so such an axis bends as the plain z axis does.
    if (mode == 1 && axis > 2) {
        mode = 0;
        axis = 2;
    }
    const Matrix4 turn = quarterTurn(axis, true);
    const Matrix4f frame = turnedFrame(turn, m);
    Matrix4f bent = toMatrix4f(turn);
    bendTowardsAxis(bent, frame, mode, axis, Vector3f(0, 0, 1), 1.0, amount);
    return unturned(bent, turn, axis);
}

Matrix4 makeFrameTransform(const Matrix4& m, uint16_t axis, double amount, double strength) {
    if (!std::isfinite(amount) || !std::isfinite(strength) || std::fabs(amount) < 1e-8) return Matrix4();
    const Matrix4 turn = quarterTurn(axis, false);
    const Matrix4f frame = turnedFrame(turn, m);
    Matrix4f bent = toMatrix4f(turn);
    bendTowards(bent, frame, Vector3f(0, 0, 1), strength, amount);
    return unturned(bent, turn, axis);
}

void tiltFrame(Matrix4f& frame, const Matrix4f& world, double up, double down) {
    if (!std::isfinite(up)) up = 0.0;
    if (!std::isfinite(down)) down = 0.0;
    if (up == 0.0 && down == 0.0) return;
    Vector3f d = world.row(2);
    const float zLength = length(d);
    if (static_cast<double>(zLength) >= 1e-8) d = d / zLength;
    const double h = length(frame.row(3));
    if (up != 0.0) d.z = static_cast<float>(d.z + h * up);
    if (down != 0.0) d.z = static_cast<float>(d.z - h * down);
    if (d.isZero()) return;
    const float dLength = length(d);
    if (static_cast<double>(dLength) >= 1e-8) d = d / dLength;
    alignMatrixTo(frame, world, world.row(3) + d);
}

}  // namespace sylvo
