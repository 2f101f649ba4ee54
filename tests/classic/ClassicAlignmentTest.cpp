// The classic alignment and tilt routines.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "classic/ClassicAlignment.h"
#include "classic/ClassicMatrices.h"
#include "classic/MatrixChecks.h"

using namespace sylvo;
using namespace sylvo::test;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const double kHalf = std::sqrt(0.5);

Matrix4 rows(const Vector& x, const Vector& y, const Vector& z) {
    Matrix4 m;
    m.setRow(0, x);
    m.setRow(1, y);
    m.setRow(2, z);
    return m;
}

// z pointing straight down, so that a half bend towards +z cancels it.
const Matrix4 kUpsideDown = rows({1, 0, 0}, {0, -1, 0}, {0, 0, -1});

struct RowExpectation {
    int row;
    Vector expected;
};

}  // namespace

TEST(ClassicMatrices, ShapesAndQuarterTurnResidue) {
    const double a = 0.7, c = std::cos(a), s = std::sin(a);
    struct Case {
        const char* name;
        Matrix4 actual;
        Matrix4 expected;
    } cases[] = {
        {"rotX", rotX(a), rows({1, 0, 0}, {0, c, s}, {0, -s, c})},
        {"rotY", rotY(a), rows({c, 0, -s}, {0, 1, 0}, {s, 0, c})},
        {"rotZ", rotZ(a), rows({c, s, 0}, {-s, c, 0}, {0, 0, 1})},
        {"scale", scaleMatrix(2.5), rows({2.5, 0, 0}, {0, 2.5, 0}, {0, 0, 2.5})},
        {"translation", translation(1, 2, 3), [] {
             Matrix4 t;
             t.setRow(3, {1, 2, 3});
             return t;
         }()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        expectMatrixNear(k.actual, k.expected, 1e-15);
    }
    // Python: math.cos(math.pi / 2).
    EXPECT_EQ(kQuarterTurnResidue, 6.123233995736766e-17);
}

TEST(MakeAlignedTransform, CasesByHand) {
    Matrix4 tilted = rotX(0.6);
    tilted.setRow(3, {4, -2, 7});
    struct Case {
        const char* name;
        Matrix4 m;
        uint16_t axis, mode;
        double amount;
        // Rows of the result, or the identity when empty.
        std::vector<RowExpectation> expected;
        // The same result as this other axis and mode give.
        std::optional<std::pair<uint16_t, uint16_t>> sameAs = std::nullopt;
    } cases[] = {
        {"axis 0 halfway", Matrix4(), 0, 0, 0.5, {{0, {kHalf, 0, kHalf}}}},
        {"axis 1 halfway", Matrix4(), 1, 0, 0.5, {{1, {0, kHalf, -kHalf}}, {2, {0, kHalf, kHalf}}}},
        {"axis 2 already up", Matrix4(), 2, 0, 0.5, {}},
        {"amount -1 turns z down", Matrix4(), 2, 0, -1.0, {{0, {1, 0, 0}}, {1, {0, -1, 0}}, {2, {0, 0, -1}}}},
        {"a cancelled bend", kUpsideDown, 2, 0, 0.5, {}},
        {"amount 0", tilted, 2, 0, 0.0, {}},
        {"amount below 1e-8", tilted, 0, 1, 1e-9, {}},
        {"amount not a number", tilted, 2, 0, kNaN, {}},
        {"amount infinite", tilted, 2, 0, kInf, {}},
        {"axis 3 in mode 0 is any other axis", tilted, 3, 0, 0.5, {}, std::pair<uint16_t, uint16_t>{2, 0}},
        {"axis 3 in mode 1 has no row to project off", tilted, 3, 1, 0.5, {}, std::pair<uint16_t, uint16_t>{2, 0}},
        {"axis 9 in mode 1", tilted, 9, 1, -0.7, {}, std::pair<uint16_t, uint16_t>{2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Matrix4 result = makeAlignedTransform(c.m, c.axis, c.mode, c.amount);
        if (c.sameAs) {
            EXPECT_EQ(result, makeAlignedTransform(c.m, c.sameAs->first, c.sameAs->second, c.amount));
            EXPECT_NE(result, Matrix4());
        } else if (c.expected.empty()) {
            EXPECT_EQ(result, Matrix4());
        } else {
            for (const RowExpectation& e : c.expected) expectVectorNear(result.row(e.row), e.expected, 1e-6);
            expectPureRotation(result, 1e-6);
        }
    }
}

TEST(MakeAlignedTransform, TurnsTheChosenAxisOfRandomFrames) {
    std::mt19937 rng(7);
    // The row of result·m that the bend aims: x, −y or z.
    const double sign[3] = {1.0, -1.0, 1.0};
    for (int trial = 0; trial < 300; ++trial) {
        // The bend runs in single precision through the frame's inverse, so
        // its error grows with the translation: keep it small enough for 1e-6.
        const Matrix4 m = randomRigid(rng, 2.0);
        const uint16_t axis = static_cast<uint16_t>(trial % 3);
        const uint16_t mode = static_cast<uint16_t>((trial / 3) % 2);
        SCOPED_TRACE(testing::Message() << "trial " << trial << " axis " << axis << " mode " << mode);
        const Matrix4 result = makeAlignedTransform(m, axis, mode, 1.0);
        expectPureRotation(result, 1e-6);
        const Vector aimed = product(result, m).row(axis) * sign[axis];
        if (mode == 0) {
            expectVectorNear(aimed, {0, 0, 1}, 1e-6);
        } else {
            EXPECT_NEAR(dot(aimed, m.row(2)), 0.0, 1e-6);
            EXPECT_NEAR(dot(aimed, aimed), 1.0, 1e-6);
        }
        // Partial amounts still give a pure rotation.
        expectPureRotation(makeAlignedTransform(m, axis, mode, 0.3 - 0.1 * (trial % 7)), 1e-6);
    }
}

TEST(MakeAlignedTransform, SingularFrameGivesAFiniteRotation) {
    const Matrix4 zero = scaleMatrix(0.0);
    for (uint16_t axis = 0; axis < 3; ++axis) {
        const Matrix4 result = makeAlignedTransform(zero, axis, 0, 0.5);
        for (double v : result.m) EXPECT_TRUE(std::isfinite(v)) << "axis " << axis;
    }
}

TEST(MakeFrameTransform, CasesByHand) {
    Matrix4 tilted = rotX(0.5);
    tilted.setRow(3, {1, 2, 3});
    // The aimed direction after the push: (row of m) + (0, 0, k), normalised.
    const Vector tiltedZ = tilted.row(2);
    struct Case {
        const char* name;
        Matrix4 m;
        uint16_t axis;
        double amount, strength;
        int row;         // the row of result·m that is aimed, or -1 for the identity
        Vector expected;
    } cases[] = {
        // k = 2·1·0.2 = 0.4: y turns to (0, 1, 0.4)/√1.16.
        {"axis 1 pushed up", Matrix4(), 1, 0.2, 1.0, 1, {0, 0.9284766908852594, 0.3713906763541038}},
        // k = 0.15·1·(−1) = −0.15: y turns to (0, 1, −0.15)/√1.0225.
        {"axis 1 pushed down", Matrix4(), 1, -1.0, 1.0, 1, {0, 0.9889363528682975, -0.14834045293024462}},
        // Axis 0 carries z onto −x: −x goes to (−1, 0, 0.4) normalised.
        {"axis 0 runs the other way", Matrix4(), 0, 0.2, 1.0, 0, {0.9284766908852594, 0, -0.3713906763541038}},
        // k = 0.15·0.5·(−1); with strength and amount swapped it would be −1.
        {"axis 2 with strength", tilted, 2, -1.0, 0.5, 2, unitVector(tiltedZ + Vector(0, 0, -0.075))},
        {"amount below 1e-8", tilted, 1, 1e-9, 1.0, -1, {}},
        {"amount not a number", tilted, 1, kNaN, 1.0, -1, {}},
        {"strength not a number", tilted, 1, 0.5, kNaN, -1, {}},
        // z straight down pushed up by exactly 1: nothing to aim at.
        {"a cancelled push", kUpsideDown, 2, 0.5, 1.0, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Matrix4 result = makeFrameTransform(c.m, c.axis, c.amount, c.strength);
        if (c.row < 0) {
            EXPECT_EQ(result, Matrix4());
            continue;
        }
        expectVectorNear(product(result, c.m).row(c.row), c.expected, 1e-6);
        expectPureRotation(result, 1e-6);
    }
}

TEST(TiltFrame, AimsByTheFramesOwnDistance) {
    // The frame points along x with its origin 5 from its base; the base lifts
    // it by 10, so the world's origin is √125 away while h stays 5.
    Matrix4f frame = toMatrix4f(rows({0, 0, -1}, {0, 1, 0}, {1, 0, 0}));
    frame.m[12] = 3.0f;
    frame.m[13] = 4.0f;
    Matrix4f base;
    base.m[14] = 10.0f;
    Matrix4f world;
    mulMatrix4f(world, base, frame);

    const Matrix4f atBase = toMatrix4f(rotY(0.4));
    struct Case {
        const char* name;
        Matrix4f frame;
        Matrix4f world;
        double up, down;
        std::optional<Vector> z;  // the new z axis, or unchanged
    } cases[] = {
        // h·up = 0.5: (1, 0, 0.5)/√1.25.
        {"up", frame, world, 0.1, 0.0, Vector(0.8944271909999159, 0, 0.4472135954999579)},
        {"down", frame, world, 0.0, 0.1, Vector(0.8944271909999159, 0, -0.4472135954999579)},
        {"up and down cancel", frame, world, 0.1, 0.1, Vector(1, 0, 0)},
        {"not a number counts as 0", frame, world, kNaN, 0.1, Vector(0.8944271909999159, 0, -0.4472135954999579)},
        {"infinite counts as 0", frame, world, 0.1, -kInf, Vector(0.8944271909999159, 0, 0.4472135954999579)},
        {"nothing to tilt", frame, world, 0.0, 0.0, std::nullopt},
        {"both not numbers", frame, world, kNaN, kNaN, std::nullopt},
        // h = 0: the aim is world's own z axis.
        {"at the base", atBase, atBase, 0.3, 0.0, toMatrix4(atBase).row(2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix4f tilted = c.frame;
        tiltFrame(tilted, c.world, c.up, c.down);
        if (!c.z) {
            EXPECT_EQ(tilted, c.frame);
            continue;
        }
        const Matrix4 result = toMatrix4(tilted);
        expectVectorNear(result.row(2), *c.z, 1e-6);
        expectVectorNear(result.row(3), toMatrix4(c.frame).row(3), 1e-6);
        Matrix4 rotation = result;
        rotation.setRow(3, {0, 0, 0});
        expectPureRotation(rotation, 1e-6);
    }
}
