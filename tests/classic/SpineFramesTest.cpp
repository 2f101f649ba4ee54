// The horn's spine: frames grown step by step from turning and advance rates.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "classic/ClassicHorn.h"
#include "classic/ClassicFixture.h"
#include "foundation/CapturedLog.h"
#include "foundation/Count.h"
#include "foundation/ExpressionGlobals.h"
#include "foundation/MersenneTwister.h"

using namespace sylvo;
using classic_test::constant;
using classic_test::expectNear;

namespace {

struct Rates {
    double turn[3] = {0, 0, 0};
    double advance[3] = {0, 0, 1};
    double twist = 0.0;
};

std::vector<PathFrame> spine(const Rates& r, double segments, double length, double advanceScale) {
    std::vector<PathFrame> frames{{0.5, Matrix4::scale(3.0)}};  // replaced, not appended to
    ClassicHorn::buildSpineFrames(frames, constant(r.turn[0]), constant(r.turn[1]),
                                  constant(r.turn[2]), constant(r.advance[0]),
                                  constant(r.advance[1]), constant(r.advance[2]),
                                  constant(r.twist), segments, length, advanceScale);
    return frames;
}

// The centre of the circle through three points of a plane x = const.
Vector circumcentre(const Vector& a, const Vector& b, const Vector& c) {
    const Vector ab = b - a, ac = c - a;
    const Vector n = cross(ab, ac);
    const Vector offset = (cross(n, ab) * dot(ac, ac) + cross(ac, n) * dot(ab, ab)) / (2.0 * dot(n, n));
    return a + offset;
}

}  // namespace

TEST(BuildSpineFrames, StraightSpines) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double segments, length, advanceScale;
        Rates rates;
        size_t frames;
        Vector stepOrigin;  // frame i sits at i × stepOrigin
        Vector xAxis;
    };
    Rates sideways;
    sideways.advance[0] = 1.0;
    sideways.advance[1] = 2.0;
    Rates twisted;
    twisted.twist = 0.3;
    const Case cases[] = {
        {"4 segments over 2", 4, 2, 1, {}, 5, {0, 0, 0.5}, {1, 0, 0}},
        {"4.5 segments: 4 steps of 2/4.5", 4.5, 2, 1, {}, 5, {0, 0, 2 / 4.5}, {1, 0, 0}},
        {"advance scale acts on z alone", 2, 1, 3, sideways, 3, {0.5, 1.0, 1.5}, {1, 0, 0}},
        {"twist turns each frame, not the spine", 4, 2, 1, twisted, 5, {0, 0, 0.5},
         {std::cos(0.3), -std::sin(0.3), 0}},
        {"half a segment: one frame", 0.5, 2, 1, {}, 1, {}, {1, 0, 0}},
        {"no segment: one frame", 0, 2, 1, {}, 1, {}, {1, 0, 0}},
        {"negative segments: no frame", -0.5, 2, 1, {}, 0, {}, {}},
        {"NaN segments: no frame", nan, 2, 1, {}, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<PathFrame> frames = spine(c.rates, c.segments, c.length, c.advanceScale);
        ASSERT_EQ(frames.size(), c.frames);
        const size_t n = c.frames - (c.frames > 1 ? 1 : 0);
        for (size_t i = 0; i < frames.size(); ++i) {
            EXPECT_DOUBLE_EQ(frames[i].t, n == 0 ? 0.0 : static_cast<double>(i) / n);
            expectNear(frames[i].matrix.row(3), c.stepOrigin * static_cast<double>(i), 1e-12);
            expectNear(frames[i].matrix.row(0), c.xAxis, 1e-12);
            expectNear(frames[i].matrix.row(2), {0, 0, 1}, 1e-12);
        }
    }
}

TEST(BuildSpineFrames, ConstantTurnLaysOriginsOnACircle) {
    // Every step turns the frame by θ = turn × step about its own x axis and
    // then advances by step along the turned z axis: equal chords turning by
    // θ each, so the origins lie on a circle of radius step / (2 sin(θ/2)) in
    // the y-z plane (here step 0.5, θ = 0.5: radius 0.25 / sin 0.25).
    Rates r;
    r.turn[0] = 1.0;
    const std::vector<PathFrame> frames = spine(r, 12, 6, 1);
    ASSERT_EQ(frames.size(), 13u);
    const double radius = 0.25 / std::sin(0.25);
    const Vector centre =
        circumcentre(frames[0].matrix.row(3), frames[1].matrix.row(3), frames[2].matrix.row(3));
    for (const PathFrame& f : frames) {
        EXPECT_NEAR(f.matrix.row(3).x, 0.0, 1e-12);
        EXPECT_NEAR(length(f.matrix.row(3) - centre), radius, 1e-9);
    }
    // The spine curls towards +y.
    EXPECT_GT(frames[1].matrix.row(3).y, 0.0);
}

TEST(BuildSpineFrames, FinerSegmentsApproachTheSameCurve) {
    // Turning at 1 radian per unit length over length 2 traces the arc
    // (0, 1 − cos s, sin s) of the unit circle; the tip converges to s = 2.
    Rates r;
    r.turn[0] = 1.0;
    const Vector arcTip(0, 1 - std::cos(2.0), std::sin(2.0));
    double previous = 1e9;
    for (double segments : {8.0, 64.0, 512.0}) {
        SCOPED_TRACE(segments);
        const double error = length(spine(r, segments, 2, 1).back().matrix.row(3) - arcTip);
        EXPECT_LT(error, previous * 0.2);
        previous = error;
    }
    EXPECT_LT(previous, 0.005);
}

TEST(BuildSpineFrames, RatesAreReadAtThePreviousFrame) {
    // A turn rate that is 1 only on the first frame's t: only the first step
    // turns, by 0.5, and the spine goes on straight in the turned direction.
    CurveParam firstOnly("id", -10, 10, 1.0, 1.0);
    ASSERT_TRUE(firstOnly.setExpression("1-ceil(u)"));
    std::vector<PathFrame> frames;
    ClassicHorn::buildSpineFrames(frames, firstOnly, constant(0), constant(0), constant(0),
                                  constant(0), constant(1), constant(0), 4, 2, 1);
    ASSERT_EQ(frames.size(), 5u);
    const Vector direction(0, std::sin(0.5), std::cos(0.5));
    for (size_t i = 0; i < frames.size(); ++i) {
        expectNear(frames[i].matrix.row(3), direction * (0.5 * static_cast<double>(i)), 1e-12);
    }
}

TEST(BuildSpineFrames, HugeSegmentsAreCappedWithAWarning) {
    test::CapturedLog log;
    const std::vector<PathFrame> frames = spine({}, 1e12, 2, 1);
    ASSERT_EQ(frames.size(), static_cast<size_t>(kMaxElementCount) + 1);
    EXPECT_DOUBLE_EQ(frames.back().t, 1.0);
    expectNear(frames.back().matrix.row(3), {0, 0, 2}, 1e-6);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("W:", 0), 0u);
}

TEST(BuildSpineFrames, RatesAreReadInStepOrder) {
    // Each step reads turnX, turnY, turnZ, advanceX, advanceY, advanceZ, then
    // every frame its twist; each draws once from the process-wide rnd
    // generator, whose draws a copy predicts. The frames follow from the
    // predicted values by the step rule.
    const CurveParam drawn("rnd(1)", -10, 10, 0, 0);
    MersenneTwister predicted = rndGenerator;
    auto next = [&] { return 2.0 * predicted.genrand() - 1.0; };
    std::vector<PathFrame> frames;
    ClassicHorn::buildSpineFrames(frames, drawn, drawn, drawn, drawn, drawn, drawn, drawn, 3, 1.5, 2);
    ASSERT_EQ(frames.size(), 4u);
    const double step = 0.5;
    Matrix4 a;
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            const double tx = next(), ty = next(), tz = next();
            const double ax = next(), ay = next(), az = next();
            Matrix4 m = Matrix4::translation({ax * step, ay * step, az * step * 2});
            m = Matrix4::multiply(m, Matrix4::rotateZ(-tz * step));
            m = Matrix4::multiply(m, Matrix4::rotateY(ty * step));
            m = Matrix4::multiply(m, Matrix4::rotateX(-tx * step));
            a = Matrix4::multiply(m, a);
        }
        const Matrix4 twisted = Matrix4::multiply(Matrix4::rotateZ(-next()), a);
        for (int e = 0; e < 16; ++e) EXPECT_NEAR(frames[i].matrix.m[e], twisted.m[e], 1e-12);
    }
    EXPECT_EQ(rndGenerator.genrand(), predicted.genrand());
}
