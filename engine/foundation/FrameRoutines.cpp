/*
 * Builds rotations that carry the z axis onto a direction, and uses them to turn or bend frames.
 * The bend routines first work out a new direction, then add the origin of the input matrix and
 * hand the resulting point to alignMatrixTo. That routine and rotationFromDirectionInPlace split
 * the rotation into a turn about x followed by one about y. The Matrix4 overloads convert to
 * float, compute there and widen the result.
 */
#include "foundation/FrameRoutines.h"

#include <cmath>

namespace sylvo {

namespace {

bool longEnough(float length) { return static_cast<double>(length) >= 1e-8; }

// A vector shorter than 1e-8 comes back unchanged, so callers cannot assume unit length.
Vector3f normalizedIfLong(const Vector3f& v) {
    const float len = length(v);
    return longEnough(len) ? v / len : v;
}

Vector3f translationOf(const Matrix4f& m) { return {m.m[12], m.m[13], m.m[14]}; }

// One product in double, rounded to float.
float scaled(float v, double s) { return static_cast<float>(static_cast<double>(v) * s); }

// The z component that the turn about x leaves of (x, y, z), written as the
// classic routine forms it: 0·x − (−y/r)·y + (z/r)·z.
float turnedZ(float x, float y, float z, float r) { return 0.0f * x - (-(y / r)) * y + (z / r) * z; }

}  // namespace

// The reference is read only before frame is written, so both may be the same matrix.
void alignMatrixTo(Matrix4f& frame, const Matrix4f& reference, const Vector3f& target) {
    Matrix4f inverse;
    invertMatrix4f(inverse, reference);
    Vector3f q;
    transformPoint4f(q, inverse, target);
    // r is the target's distance from the local x axis. For q = (12, 3, 4), r is 5 and len is 13:
    // the turn about x has cosine 0.8 and sine 0.6, zp becomes 5, and the turn about y has cosine
    // 5/13 and sine 12/13.
    const float r = std::sqrt(q.z * q.z + q.y * q.y);
    const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    if (len == 0.0f) return;  // no direction to turn to

    Matrix4f turned = frame;
    float zp = q.z;
    // With r zero the target lies on the x axis, where q.z / r would be 0/0; the turn about y
    // alone is enough.
    if (r != 0.0f) {
        mulAffine4f(turned, frame, Matrix4f::rotationX(q.z / r, q.y / r));
        zp = turnedZ(q.x, q.y, q.z, r);
    }
    mulAffine4f(frame, turned, Matrix4f::rotationY(zp / len, q.x / len));
}

void bendTowards(Matrix4f& frame, const Matrix4f& in, const Vector3f& direction, double amount,
                 double weight) {
    Vector3f tip;
    transformPoint4f(tip, in, Vector3f(0, 0, 1));
    const Vector3f origin = translationOf(in);
    Vector3f d = normalizedIfLong(tip - origin);
    if (weight != 0.0) {
        // With amount 0.4, a weight of 0.5 gives s = 0.4, while -0.5 gives only -0.03.
        const double s = (weight >= 0.0 ? 2.0 * amount : 0.15 * amount) * weight;
        d = {d.x + scaled(direction.x, s), d.y + scaled(direction.y, s), d.z + scaled(direction.z, s)};
    }
    if (d.isZero()) return;
    d = normalizedIfLong(d);
    // alignMatrixTo expects a point, not a direction, hence the added origin.
    alignMatrixTo(frame, in, d + origin);
}

void bendTowardsAxis(Matrix4f& frame, const Matrix4f& in, uint16_t mode, uint16_t axis,
                     const Vector3f& direction, double amount, double weight) {
    const Vector3f z = normalizedIfLong(in.row(2));
    // The sign of the weight is used up here; the blend below takes its absolute value.
    Vector3f dir = weight >= 0.0 ? direction : -direction;
    if (mode == 1) {
        if (axis > 2) return;
        const Vector3f v = normalizedIfLong(in.row(axis));
        const float dirLength = length(dir);
        // A zero direction has nothing to project; it stays zero instead of NaN.
        if (dirLength != 0.0f) {
            const float p = dot(v, dir) / dirLength;
            dir = normalizedIfLong(dir - v * p);
        }
    }
    // Weight 0.5 and amount 0.5 give b = 0.25, a quarter of dir and three quarters of z. b is not
    // clamped: above 1 the share of z turns negative.
    const double b = std::fabs(weight) * amount;
    Vector3f n(scaled(dir.x, b) + scaled(z.x, 1.0 - b), scaled(dir.y, b) + scaled(z.y, 1.0 - b),
               scaled(dir.z, b) + scaled(z.z, 1.0 - b));
    if (n.isZero()) return;
    n = normalizedIfLong(n);
    alignMatrixTo(frame, in, n + translationOf(in));
}

void rotationFromDirectionInPlace(Matrix4f& out, const Vector3f& direction) {
    const float len = length(direction);
    if (!longEnough(len)) {
        out = Matrix4f();
        return;
    }
    const float x = direction.x, y = direction.y, z = direction.z;
    const float r = std::sqrt(y * y + z * z);
    // Close to the x axis the turn about x is left out, which avoids dividing by a tiny r.
    const bool turnAboutX = static_cast<double>(r) > 1e-8;
    const float zp = turnAboutX ? turnedZ(x, y, z, r) : z;
    const Matrix4f aboutY = Matrix4f::rotationY(zp / len, x / len);
    if (turnAboutX) {
        mulAffine4f(out, Matrix4f::rotationX(z / r, y / r), aboutY);
    } else {
        out = aboutY;
    }
}

void rotationFromDirection(Matrix4& out, const Vector& direction) {
    Matrix4f rotation;
    rotationFromDirectionInPlace(rotation, toVector3f(direction));
    out = toMatrix4(rotation);
}

Matrix4 rotationFromDirection(const Vector& direction) {
    Matrix4 out;
    rotationFromDirection(out, direction);
    return out;
}

// The input is copied before out is written, so both may be the same matrix.
void applyEulerRotation(Matrix4& out, const Matrix4& in, double ax, double ay, double az) {
    Matrix4f m = toMatrix4f(in);
    auto turn = [&m](double angle, Matrix4f (*rotation)(float, float)) {
        if (angle == 0.0 || std::isnan(angle)) return;
        const Matrix4f r = rotation(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)));
        // m is both an operand and the result, so mulMatrix4f has to allow that overlap.
        mulMatrix4f(m, m, r);
    };
    // Rotations about different axes do not commute, so changing the order of these calls changes
    // the result.
    turn(ax, &Matrix4f::rotationX);
    turn(ay, &Matrix4f::rotationY);
    turn(az, &Matrix4f::rotationZ);
    out = toMatrix4(m);
}

Matrix4 applyEulerRotation(const Matrix4& in, double ax, double ay, double az) {
    Matrix4 out;
    applyEulerRotation(out, in, ax, ay, az);
    return out;
}

}  // namespace sylvo
