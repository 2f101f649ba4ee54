#include "foundation/FrameRoutines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "foundation/Matrix4f.h"

using sylvo::Matrix4;
using sylvo::Matrix4f;
using sylvo::toMatrix4;
using sylvo::toMatrix4f;
using sylvo::Vector;
using sylvo::Vector3f;

namespace {

// Double references for the float routines: each is the closed form of the
// rotation or product, computed with the double Matrix4.

Matrix4 rows(const Vector& r0, const Vector& r1, const Vector& r2) {
    Matrix4 m;
    m.setRow(0, r0);
    m.setRow(1, r1);
    m.setRow(2, r2);
    return m;
}

// The rotation taking z onto q/|q|.
Matrix4 aimingRotation(const Vector& q) {
    const double x = q.x, y = q.y, z = q.z;
    const double L = std::sqrt(x * x + y * y + z * z);
    const double r = std::sqrt(y * y + z * z);
    if (r == 0.0) return rows({0, 0, -x / L}, {0, 1, 0}, {x / L, 0, 0});
    return rows({r / L, -x * y / (r * L), -x * z / (r * L)}, {0, z / r, -y / r}, {x / L, y / L, z / L});
}

// A rigid float frame: rotations about three axes and a translation.
Matrix4f rigidFrame(double ax, double ay, double az, const Vector& origin) {
    Matrix4 m = Matrix4::multiply(Matrix4::multiply(Matrix4::rotateX(ax), Matrix4::rotateY(ay)),
                                  Matrix4::rotateZ(az));
    m.setRow(3, origin);
    return toMatrix4f(m);
}

// alignMatrixTo in double: R(q)·frame with q the target in reference's coordinates.
Matrix4 alignedInDouble(const Matrix4& frame, const Matrix4& reference, const Vector& target) {
    const Vector q = Matrix4::inverse(reference).transformPoint(target);
    return Matrix4::multiply(aimingRotation(q), frame);
}

void expectNear(const Matrix4f& got, const Matrix4& want, double tol) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(got.m[i], want.m[i], tol) << "element " << i;
}

Matrix4f randomMatrix(std::mt19937& gen) {
    std::uniform_real_distribution<float> v(-2.0f, 2.0f);
    Matrix4f m;
    for (float& e : m.m) e = v(gen);
    return m;
}

}  // namespace

TEST(Matrix4f, ConversionsGoElementByElement) {
    Matrix4 d;
    for (int i = 0; i < 16; ++i) d.m[i] = 0.1 * i - 0.7;
    const Matrix4f f = toMatrix4f(d);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(f.m[i], static_cast<float>(d.m[i]));
    const Matrix4 back = toMatrix4(f);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(back.m[i], static_cast<double>(f.m[i]));
    EXPECT_EQ(toMatrix4f(Matrix4()), Matrix4f());
}

TEST(Matrix4f, ProductsMatchDouble) {
    std::mt19937 gen(21);
    for (int round = 0; round < 50; ++round) {
        const Matrix4f a = randomMatrix(gen), b = randomMatrix(gen);
        Matrix4f out;
        sylvo::mulMatrix4f(out, a, b);
        // b·a: a point goes through b first.
        expectNear(out, Matrix4::multiply(toMatrix4(b), toMatrix4(a)), 1e-6);

        // The affine product ignores the fourth columns and writes (0, 0, 0, 1).
        Matrix4 ad = toMatrix4(a), bd = toMatrix4(b);
        for (int r = 0; r < 3; ++r) ad(r, 3) = bd(r, 3) = 0.0;
        ad(3, 3) = bd(3, 3) = 1.0;
        sylvo::mulAffine4f(out, a, b);
        expectNear(out, Matrix4::multiply(bd, ad), 1e-6);

        // Writing over an operand gives the same result.
        Matrix4f alias = a;
        sylvo::mulMatrix4f(alias, alias, b);
        Matrix4f separate;
        sylvo::mulMatrix4f(separate, a, b);
        EXPECT_EQ(alias, separate);
    }
}

TEST(Matrix4f, TransformPointDividesOnlyByAProperW) {
    Vector3f out;
    const Matrix4f affine = rigidFrame(0.3, 0.2, 0.1, {1, 2, 3});
    sylvo::transformPoint4f(out, affine, {1, 1, 1});
    const Vector want = toMatrix4(affine).transformPoint({1, 1, 1});
    EXPECT_NEAR(out.x, want.x, 1e-6);
    EXPECT_NEAR(out.y, want.y, 1e-6);
    EXPECT_NEAR(out.z, want.z, 1e-6);

    Matrix4f perspective;
    perspective.m[11] = 1;
    perspective.m[15] = 0;
    sylvo::transformPoint4f(out, perspective, {0, 0, 2});
    EXPECT_EQ(out, Vector3f(0, 0, 1));  // (0, 0, 2, w = 2)

    // A w below 1e-8 in magnitude is not divided by.
    perspective.m[11] = 1e-9f;
    sylvo::transformPoint4f(out, perspective, {0, 0, 2});
    EXPECT_EQ(out, Vector3f(0, 0, 2));
}

TEST(Matrix4f, InverseOfRigidFrameAndSingularBlock) {
    const Matrix4f m = rigidFrame(0.7, -1.1, 2.0, {3, -4, 5});
    Matrix4f inv;
    sylvo::invertMatrix4f(inv, m);
    expectNear(inv, Matrix4::inverse(toMatrix4(m)), 1e-6);
    Matrix4f product;
    sylvo::mulMatrix4f(product, m, inv);
    expectNear(product, Matrix4(), 1e-6);

    Matrix4f singular = m;
    for (int c = 0; c < 3; ++c) singular(1, c) = 0.0f;  // a flattened axis
    sylvo::invertMatrix4f(inv, singular);
    EXPECT_EQ(inv, Matrix4f());
}

TEST(FrameRoutines, RotationFromDirection) {
    const struct {
        Vector direction;
        Matrix4 expected;
    } cases[] = {
        {{0, 0, 5}, Matrix4()},
        {{1, 0, 0}, rows({0, 0, -1}, {0, 1, 0}, {1, 0, 0})},
        {{0, 3, 0}, rows({1, 0, 0}, {0, 0, -1}, {0, 1, 0})},
        {{1e-9, 0, 0}, Matrix4()},
        {{0, 0, 0}, Matrix4()},
    };
    for (const auto& c : cases) {
        const Matrix4 got = sylvo::rotationFromDirection(c.direction);
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(got.m[i], c.expected.m[i], 1e-7) << i;
    }

    std::mt19937 gen(8);
    std::normal_distribution<double> coord(0.0, 2.0);
    for (int round = 0; round < 100; ++round) {
        const Vector v(coord(gen), coord(gen), coord(gen));
        const Vector vf(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z));
        Matrix4f inPlace;
        sylvo::rotationFromDirectionInPlace(inPlace, sylvo::toVector3f(v));
        expectNear(inPlace, aimingRotation(vf), 1e-6);
        Matrix4 widened;
        sylvo::rotationFromDirection(widened, v);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(widened.m[i], static_cast<double>(inPlace.m[i]));
    }
}

TEST(FrameRoutines, AlignMatrixToMatchesDoubleRotation) {
    std::mt19937 gen(4);
    std::uniform_real_distribution<double> angle(-3.0, 3.0);
    std::uniform_real_distribution<double> coord(-2.0, 2.0);
    for (int round = 0; round < 100; ++round) {
        const Matrix4f reference = rigidFrame(angle(gen), angle(gen), angle(gen), {coord(gen), coord(gen), coord(gen)});
        const Matrix4f start = rigidFrame(angle(gen), angle(gen), angle(gen), {coord(gen), coord(gen), coord(gen)});
        const Vector3f target(coord(gen), coord(gen), coord(gen));
        Matrix4f frame = start;
        sylvo::alignMatrixTo(frame, reference, target);
        expectNear(frame, alignedInDouble(toMatrix4(start), toMatrix4(reference), sylvo::toVector(target)), 1e-6);

        // Aligning the reference itself points its z axis at the target.
        frame = reference;
        sylvo::alignMatrixTo(frame, reference, target);
        const Vector towards = sylvo::normalized(sylvo::toVector(target) - toMatrix4(reference).row(3));
        EXPECT_NEAR(frame(2, 0), towards.x, 1e-6);
        EXPECT_NEAR(frame(2, 1), towards.y, 1e-6);
        EXPECT_NEAR(frame(2, 2), towards.z, 1e-6);
    }
}

TEST(FrameRoutines, AlignMatrixToSpecialTargets) {
    // A target on the reference's x axis: r = 0.
    Matrix4f frame;
    sylvo::alignMatrixTo(frame, Matrix4f(), {2, 0, 0});
    expectNear(frame, rows({0, 0, -1}, {0, 1, 0}, {1, 0, 0}), 0.0);

    // A target at the reference's own origin leaves the frame as it was.
    const Matrix4f reference = rigidFrame(0.5, 0.25, 1.0, {1, 2, 3});
    const Matrix4f start = rigidFrame(0.1, 0.2, 0.3, {0, 0, 0});
    frame = start;
    sylvo::alignMatrixTo(frame, reference, {1, 2, 3});
    EXPECT_EQ(frame, start);
}

TEST(FrameRoutines, BendTowardsFollowsDoubleFormula) {
    const Matrix4f in = rigidFrame(0.4, -0.3, 0.8, {1, -1, 2});
    const Vector3f direction(0, 0, 1);
    const struct {
        double amount, weight, k;  // k: the bend applied to the unit z axis
    } cases[] = {
        {0.5, 0.4, 2 * 0.5 * 0.4},
        {0.5, -0.4, 0.15 * 0.5 * -0.4},
        {1.0, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        Matrix4f frame = in;
        sylvo::bendTowards(frame, in, direction, c.amount, c.weight);
        const Matrix4 ind = toMatrix4(in);
        const Vector bent = sylvo::normalized(ind.row(2) + Vector(0, 0, 1) * c.k);
        expectNear(frame, alignedInDouble(ind, ind, ind.row(3) + bent), 1e-6);
    }
    // Weight 0 leaves a rigid frame as it is.
    Matrix4f frame = in;
    sylvo::bendTowards(frame, in, direction, 3.0, 0.0);
    expectNear(frame, toMatrix4(in), 1e-6);

    // A bend that cancels the z axis exactly leaves the frame untouched.
    const Matrix4f upright;
    const Matrix4f marker = rigidFrame(1, 2, 3, {4, 5, 6});
    frame = marker;
    sylvo::bendTowards(frame, upright, {0, 0, -1}, 0.5, 1.0);
    EXPECT_EQ(frame, marker);
}

TEST(FrameRoutines, BendTowardsAxisBlendsAndProjects) {
    const Matrix4f in = rigidFrame(0.6, 0.2, -0.5, {0.5, 0.5, 0.5});
    const Matrix4 ind = toMatrix4(in);
    const Vector3f direction(0.3f, -0.8f, 0.52f);

    // Mode 0: z' = b·D + (1 − b)·z with b = |w|·a; D negated for w < 0.
    for (double weight : {0.3, -0.3}) {
        Matrix4f frame = in;
        sylvo::bendTowardsAxis(frame, in, 0, 7, direction, 0.5, weight);
        const double b = std::fabs(weight) * 0.5;
        const Vector d = sylvo::toVector(direction) * (weight >= 0 ? 1.0 : -1.0);
        const Vector bent = sylvo::normalized(d * b + ind.row(2) * (1 - b));
        expectNear(frame, alignedInDouble(ind, ind, ind.row(3) + bent), 1e-6);
    }

    // Mode 1: the direction loses its part along in's row 0 first.
    Matrix4f frame = in;
    sylvo::bendTowardsAxis(frame, in, 1, 0, direction, 0.5, 0.6);
    const Vector axis = ind.row(0);
    const Vector d = sylvo::toVector(direction);
    const Vector projected = sylvo::normalized(d - axis * (sylvo::dot(axis, d) / sylvo::length(d)));
    const Vector bent = sylvo::normalized(projected * 0.3 + ind.row(2) * 0.7);
    expectNear(frame, alignedInDouble(ind, ind, ind.row(3) + bent), 1e-6);

    // A direction along the chosen axis projects to nothing: the frame stays.
    frame = in;
    sylvo::bendTowardsAxis(frame, in, 1, 1, in.row(1), 0.5, 1.0);
    expectNear(frame, ind, 1e-6);

    // An axis beyond the three rows is refused in mode 1.
    const Matrix4f marker = rigidFrame(1, 2, 3, {4, 5, 6});
    frame = marker;
    sylvo::bendTowardsAxis(frame, in, 1, 3, direction, 0.5, 1.0);
    EXPECT_EQ(frame, marker);
}

TEST(FrameRoutines, ApplyEulerRotation) {
    Matrix4 in = Matrix4::multiply(Matrix4::rotateY(0.3), Matrix4::translation({1, 2, 3}));
    const Matrix4 same = sylvo::applyEulerRotation(in, 0, 0, std::numeric_limits<double>::quiet_NaN());
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(same.m[i], in.m[i], 1e-7);

    // Rz·Ry·Rx·in with the rotation templates.
    const double ax = 0.4, ay = -1.2, az = 2.5;
    const Matrix4 rx = rows({1, 0, 0}, {0, std::cos(ax), -std::sin(ax)}, {0, std::sin(ax), std::cos(ax)});
    const Matrix4 ry = rows({std::cos(ay), 0, -std::sin(ay)}, {0, 1, 0}, {std::sin(ay), 0, std::cos(ay)});
    const Matrix4 rz = rows({std::cos(az), -std::sin(az), 0}, {std::sin(az), std::cos(az), 0}, {0, 0, 1});
    const Matrix4 want = Matrix4::multiply(rz, Matrix4::multiply(ry, Matrix4::multiply(rx, in)));
    Matrix4 out;
    sylvo::applyEulerRotation(out, in, ax, ay, az);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(out.m[i], want.m[i], 1e-6) << i;
    // out may be the input itself.
    sylvo::applyEulerRotation(in, in, ax, ay, az);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(in.m[i], out.m[i]);
}

// The comparisons above allow for float rounding, so they cannot tell whether
// each step rounds where the classic routines rounded. These results are
// pinned bit for bit. Reference: a python3 script that runs the same steps
// with every product, sum, quotient and square root rounded to binary32
// (struct.pack('f')), products by a double factor taken in double first; the
// frame in is the identity moved to (1, 2, 3), whose inverse is exact.
TEST(FrameRoutines, SinglePrecisionStepsAreExact) {
    Matrix4f in;
    in.m[12] = 1;
    in.m[13] = 2;
    in.m[14] = 3;
    const Vector3f direction(0.3f, -0.4f, 0.8f);

    Matrix4f rotation;
    sylvo::rotationFromDirectionInPlace(rotation, {0.3f, -1.2f, 0.7f});
    Matrix4f axis = in;
    sylvo::bendTowardsAxis(axis, in, 1, 0, direction, 0.41, 0.9);
    Matrix4f towards = in;
    sylvo::bendTowards(towards, in, direction, 0.35, -0.8);
    Matrix4 euler;
    for (int i = 0; i < 16; ++i) euler.m[i] = 0.1 * i - 0.35;
    const Matrix4f turned = toMatrix4f(sylvo::applyEulerRotation(euler, 0.4, -1.1, 2.5));

    const struct {
        const char* what;
        const Matrix4f& got;
        float want[16];
    } cases[] = {
        {"rotationFromDirection",
         rotation,
         {0.977468908f, 0.18232581f, -0.106356725f, 0, 0, 0.503871024f, 0.863778889f, 0, 0.21107927f,
          -0.844317019f, 0.492518246f, 0, 0, 0, 0, 1}},
        {"bendTowardsAxis, mode 1 off row 0",
         axis,
         {0.999971032f, -0.00128839642f, 0.0075042774f, 0, 0, 0.98557961f, 0.169212461f, 0, -0.00761407521f,
          -0.169207558f, 0.985551059f, 0, 1, 2, 3, 1}},
        {"bendTowards, negative weight",
         towards,
         {0.999915123f, 0.000226567543f, 0.0130330315f, 0, 0, 0.999848962f, -0.0173814762f, 0,
          -0.0130350003f, 0.017380001f, 0.999764085f, 0, 1, 2, 3, 1}},
        {"applyEulerRotation",
         turned,
         {-0.10533043f, -0.267053574f, -0.428776741f, -0.590499878f, 0.239935175f, 0.294385493f,
          0.348835826f, 0.403286189f, 0.508759856f, 0.479081959f, 0.449404061f, 0.419726163f, 0.850000024f,
          0.949999988f, 1.04999995f, 1.14999998f}},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 16; ++i) EXPECT_EQ(c.got.m[i], c.want[i]) << c.what << ", element " << i;
    }
}
