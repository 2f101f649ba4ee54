/*
 * Checks CurvatureSpline, which grows a path of frames by repeated small turns and moves read from
 * six parameter curves. Most tests set parameters, compute the frames, and compare them with a
 * model worked out separately: a circle, a turtle in a plane, or a matrix product fed by predicted
 * random numbers. The rest cover step counts, missing curves, the conversion of frames to Links,
 * and reading the frames through the general curve interface. A frame matrix holds its axes in
 * rows 0 to 2 and its origin in row 3.
 */
#include "components/CurvatureSpline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "foundation/CapturedLog.h"
#include "foundation/CurveParam.h"
#include "foundation/ExpressionGlobals.h"
#include "foundation/ParamSet.h"

using namespace sylvo;

namespace {

constexpr double kPi = 3.141592653589793;

// Equal end values give the same reading at any parameter. The value has to fit the range of -10
// to 10.
CurveParam constant(double value) { return CurveParam("id", -10.0, 10.0, value, value); }

// Defaults for the unit size, so that the forward move is 5 per unit of length.
struct Grown {
    Grown() { spline.initParams(&params, 1.0); }
    // Recomputes the frames from the current parameters, so set those first. The result refers to
    // the spline's own frames: another call replaces them, and this object must outlive the
    // reference.
    const std::vector<CurvatureFrame>& grow() {
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and do not
        // compile in a function that returns one.
        EXPECT_TRUE(spline.computeFrames(&params));
        return spline.frames();
    }
    ParamSet params;
    CurvatureSpline spline;
};

void expectNear(const Vector& a, const Vector& b, double tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// Unit, mutually perpendicular, right-handed axes.
void expectOrthonormal(const Matrix4& m, const std::string& what) {
    const Vector x = m.row(0), y = m.row(1), z = m.row(2);
    EXPECT_NEAR(length(x), 1.0, 1e-12) << what;
    EXPECT_NEAR(length(y), 1.0, 1e-12) << what;
    EXPECT_NEAR(length(z), 1.0, 1e-12) << what;
    EXPECT_NEAR(dot(x, y), 0.0, 1e-12) << what;
    EXPECT_NEAR(dot(y, z), 0.0, 1e-12) << what;
    EXPECT_NEAR(dot(z, x), 0.0, 1e-12) << what;
    // A mirrored set of axes would pass the length and angle checks above; the cross product rules
    // it out.
    expectNear(cross(x, y), z, 1e-12, what);
    EXPECT_EQ(m(0, 3), 0.0);
    EXPECT_EQ(m(3, 3), 1.0);
}

// The centre of the circle through three points of one plane, given by two
// of their coordinates.
void circumcentre(double ax, double ay, double bx, double by, double cx, double cy, double* ox,
                  double* oy) {
    // Four times the signed area of the triangle, so the three points must not lie on one line, or
    // the divisions below are by zero. For (1, 0), (0, 1) and (-1, 0) it is 4 and the centre comes
    // out as (0, 0).
    const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    *ox = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
    *oy = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
}

}  // namespace

TEST(CurvatureSpline, SimpleViewAndDefaults) {
    CurvatureSpline spline;
    // The calls go through the base class, so the overrides are reached the way a caller holding a
    // Simple reaches them.
    Simple& simple = spline;
    EXPECT_EQ(simple.getName(), "Curvature Spline");
    EXPECT_FALSE(simple.usesLinkedGeometry(nullptr));
    EXPECT_FALSE(simple.initParams(nullptr, 1.0));
    ParamSet params;
    // The forward move is five times the size given here: 500 for 100, and 5 for the unit size
    // used by Grown.
    ASSERT_TRUE(simple.initParams(&params, 100.0));
    EXPECT_EQ(params.getReal(CurvatureSpline::segments), 20.0);
    EXPECT_TRUE(params.getBool(CurvatureSpline::partialLast));
    EXPECT_EQ(params.getReal(CurvatureSpline::forwardScale), 1.0);
    EXPECT_EQ(params.getReal(CurvatureSpline::length), 1.0);
    struct Curve {
        int64_t id;
        double min, max, value;
    } curves[] = {{CurvatureSpline::rotationX, -kPi, kPi, 0},  {CurvatureSpline::rotationY, -kPi, kPi, 0},
                  {CurvatureSpline::rotationZ, -kPi, kPi, 0},  {CurvatureSpline::translationX, -5, 5, 0},
                  {CurvatureSpline::translationY, -5, 5, 0}, {CurvatureSpline::translationZ, -500, 1000, 500}};
    for (const Curve& c : curves) {
        const CurveParam* curve = params.getCurve(c.id);
        ASSERT_NE(curve, nullptr) << c.id;
        EXPECT_EQ(curve->getMin(), c.min) << c.id;
        EXPECT_EQ(curve->getMax(), c.max) << c.id;
        EXPECT_EQ(curve->evaluate(0.0), c.value) << c.id;
        EXPECT_EQ(curve->evaluate(1.0), c.value) << c.id;
    }
    // The standard output of Simple is kept.
    std::vector<ComponentOutput> outputs;
    EXPECT_EQ(simple.evaluate(&params, nullptr, 31, &outputs, 1.0), 16);
}

TEST(CurvatureSpline, DefaultsGrowStraightUp) {
    ParamSet params;
    CurvatureSpline spline;
    spline.initParams(&params, 100.0);
    ASSERT_TRUE(spline.computeFrames(&params));
    const std::vector<CurvatureFrame>& frames = spline.frames();
    ASSERT_EQ(frames.size(), 21u);
    for (int i = 0; i <= 20; ++i) {
        // The axes stay those of a default matrix; the height grows by 500 / 20 = 25 per step.
        Matrix4 expected;
        expected.setRow(3, {0, 0, 25.0 * i});
        EXPECT_EQ(frames[size_t(i)].matrix, expected) << i;
        EXPECT_DOUBLE_EQ(frames[size_t(i)].t, i / 20.0) << i;
    }
    // Exact on purpose: the last parameter has to be 1 itself, not a rounded sum.
    EXPECT_EQ(frames.back().t, 1.0);
}

// A constant turn about x or y bends the path into a circle: each step is a
// chord of length L/n·5 turned by value·L/(n + 1) from the one before, so the
// origins lie on a circle of radius chord / (2 sin(turn / 2)). A turn about z
// twists the frames and leaves the path straight.
TEST(CurvatureSpline, ConstantTurnBendsIntoACircle) {
    const int n = 12;
    const double value = 0.9;
    // The turn is divided by n + 1 but the move by n. Here that is 0.9 / 13, about 0.0692 per
    // step, against a chord of 5 / 12, about 0.417, which gives a radius of about 6.02.
    const double turn = value / (n + 1);
    const double chord = 5.0 / n;
    struct Case {
        int64_t curve;
        // A turn about x keeps the path in the yz plane, a turn about y in the xz plane.
        int u, v;  // the plane of the circle: coordinate indices
    } cases[] = {{CurvatureSpline::rotationX, 1, 2}, {CurvatureSpline::rotationY, 0, 2}};
    for (const Case& c : cases) {
        Grown g;
        g.params.setReal(CurvatureSpline::segments, n);
        g.params.setCurve(c.curve, constant(value));
        const std::vector<CurvatureFrame>& frames = g.grow();
        ASSERT_EQ(frames.size(), size_t(n + 1));
        auto coord = [&](int k, int axis) {
            const Vector p = frames[size_t(k)].matrix.row(3);
            return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
        };
        double ou = 0, ov = 0;
        // Three origins fix the centre; all thirteen are then measured against it, so a turn that
        // varied along the path would show.
        circumcentre(coord(0, c.u), coord(0, c.v), coord(1, c.u), coord(1, c.v), coord(2, c.u),
                     coord(2, c.v), &ou, &ov);
        const double radius = chord / (2 * std::sin(turn / 2));
        for (int k = 0; k <= n; ++k) {
            const std::string what = std::to_string(c.curve) + " frame " + std::to_string(k);
            EXPECT_NEAR(std::hypot(coord(k, c.u) - ou, coord(k, c.v) - ov), radius, 1e-9) << what;
            expectOrthonormal(frames[size_t(k)].matrix, what);
            // The tangent has turned by k steps.
            EXPECT_NEAR(frames[size_t(k)].matrix(2, 2), std::cos(k * turn), 1e-12) << what;
        }
    }
    // Both turns are negated the same way: a positive x turn bends the path
    // towards +y, a positive y turn towards +x.
    Grown gx, gy;
    // These two keep the default segment count, since the direction of the bend does not depend on
    // it.
    gx.params.setCurve(CurvatureSpline::rotationX, constant(value));
    gy.params.setCurve(CurvatureSpline::rotationY, constant(value));
    EXPECT_GT(gx.grow().back().matrix(3, 1), 0.0);
    EXPECT_GT(gy.grow().back().matrix(3, 0), 0.0);

    Grown twist;
    twist.params.setReal(CurvatureSpline::segments, 4);
    twist.params.setCurve(CurvatureSpline::rotationZ, constant(1.0));
    const std::vector<CurvatureFrame>& frames = twist.grow();
    for (int k = 0; k <= 4; ++k) {
        const Matrix4& m = frames[size_t(k)].matrix;
        // Four segments turn by 1 / 5 each, with the sign reversed: frame 1 has its x axis at
        // about (0.980, -0.199, 0).
        const double a = -k / 5.0;
        expectNear(m.row(0), {std::cos(a), std::sin(a), 0}, 1e-12, "twist x");
        // The twist is about the direction of travel, so the origins still climb by 1.25 per step.
        expectNear(m.row(3), {0, 0, 5.0 * k / 4}, 1e-12, "twist origin");
    }
}

// A turtle in the yz plane, independent of the matrices: heading phi from +z
// towards -y, each step turning by ax and then moving along the new heading.
TEST(CurvatureSpline, PartialLastStepTurnsBySineAndMovesByShare) {
    const double value = 0.8, forward = 2.0;
    struct Case {
        bool partial;
        std::vector<double> ts;
        // With 2.5 segments the partial form takes two whole steps and one of share 0.5; without
        // it the half step is dropped and the parameters are spread over the two that remain.
        std::vector<double> shares;  // per step
    } cases[] = {{true, {0, 0.4, 0.8, 1.0}, {1, 1, 0.5}}, {false, {0, 0.5, 1.0}, {1, 1}}};
    for (const Case& c : cases) {
        Grown g;
        g.params.setReal(CurvatureSpline::segments, 2.5);
        g.params.setBool(CurvatureSpline::partialLast, c.partial);
        g.params.setReal(CurvatureSpline::forwardScale, forward);
        g.params.setCurve(CurvatureSpline::rotationX, constant(value));
        g.params.setCurve(CurvatureSpline::translationX, constant(0.3));
        const std::vector<CurvatureFrame>& frames = g.grow();
        ASSERT_EQ(frames.size(), c.ts.size());
        // Both divisors use the fractional count 2.5, whether or not the half step is taken.
        // Without it the path is therefore shorter: 2 * 0.4 of the full length instead of 2.5 *
        // 0.4.
        const double a = 1.0 / 3.5, d = 1.0 / 2.5;
        double phi = 0, y = 0, z = 0, x = 0;
        for (size_t k = 0; k < frames.size(); ++k) {
            const std::string what = std::to_string(c.partial) + " frame " + std::to_string(k);
            // Frame 0 is the start and has no step before it.
            if (k > 0) {
                const double w = c.shares[k - 1];
                // A whole step has sin(pi / 2) = 1 and turns fully. The half step turns by sin(pi
                // / 4), about 0.707 of a full turn, while its move below takes 0.5.
                phi += -value * std::sin(w * kPi / 2) * a;
                // Uses the heading after this step's turn; moving before turning would shift each
                // origin by one step's angle.
                y += 5.0 * w * d * forward * -std::sin(phi);
                z += 5.0 * w * d * forward * std::cos(phi);
                // The turn is about x, so this axis stays put and the sideways moves just add up.
                // The forward scale does not apply to them.
                x += 0.3 * w * d;
            }
            EXPECT_NEAR(frames[k].t, c.ts[k], 1e-15) << what;
            expectNear(frames[k].matrix.row(3), {x, y, z}, 1e-12, what);
            // The z axis of the frame is the turtle's heading.
            expectNear(frames[k].matrix.row(2), {0, -std::sin(phi), std::cos(phi)}, 1e-12, what);
        }
    }
}

TEST(CurvatureSpline, StepsReadTheCurvesAtTheFrameBefore) {
    Grown g;
    g.params.setReal(CurvatureSpline::segments, 3);
    // Rises from 0 to 1, so the reading shows where along the path it was taken. Reading at the
    // end of each step would give x = 1/9, 1/3 and 2/3 instead.
    g.params.setCurve(CurvatureSpline::translationX, CurveParam("id", 0.0, 1.0, 0.0, 1.0));
    const std::vector<CurvatureFrame>& frames = g.grow();
    ASSERT_EQ(frames.size(), 4u);
    // Moves of u·L/3 read at u = 0, 1/3, 2/3: x = 0, 0, 1/9, 1/3.
    const double xs[] = {0, 0, 1.0 / 9, 1.0 / 3};
    for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(frames[k].matrix(3, 0), xs[k], 1e-15) << k;
}

// Each step reads the x, y and z turns, then the x, y and z moves; every
// curve draws once from the rnd generator, predicted from a copy of it.
TEST(CurvatureSpline, CurvesAreReadTurnsFirst) {
    Grown g;
    g.params.setReal(CurvatureSpline::segments, 2);
    // A factor other than 1 shows which of the three moves it applies to.
    g.params.setReal(CurvatureSpline::forwardScale, 3.0);
    for (int64_t id : {CurvatureSpline::rotationX, CurvatureSpline::rotationY, CurvatureSpline::rotationZ,
                       CurvatureSpline::translationX, CurvatureSpline::translationY,
                       CurvatureSpline::translationZ})
        g.params.setCurve(id, CurveParam("rnd(1)", -1, 1, 0, 0));
    // Copied before the frames are grown, so that both generators start from the same state.
    MersenneTwister predicted = rndGenerator;
    // The curves run from -1 to 1, so a draw r from 0 to 1 becomes 2r - 1.
    auto next = [&] { return 2.0 * predicted.genrand() - 1.0; };
    const std::vector<CurvatureFrame>& frames = g.grow();
    ASSERT_EQ(frames.size(), 3u);
    const double a = 1.0 / 3, d = 1.0 / 2;
    Matrix4 m;
    for (size_t k = 1; k < 3; ++k) {
        // The declarators are evaluated from left to right, which keeps the draws in the order x,
        // y, z. The x and z turns are negated, the y turn is not.
        const double ax = -next() * a, ay = next() * a, az = -next() * a;
        // The forward scale acts on z alone.
        const double tx = next() * d, ty = next() * d, tz = next() * d * 3.0;
        // The move is made along the axes as this step's turn leaves them.
        const Matrix4 turned = Matrix4::multiply(
            Matrix4::multiply(Matrix4::multiply(Matrix4::rotateZ(az), Matrix4::rotateY(ay)), Matrix4::rotateX(ax)),
            m);
        // Rotations multiplied on the left of `m` turn the frame about its own axes and leave the
        // old origin in row 3. The local move is carried through the turned axes and added to that
        // origin.
        const Vector origin = m.row(3) + turned.transformDirection({tx, ty, tz});
        m = turned;
        m.setRow(3, origin);
        for (int e = 0; e < 16; ++e) EXPECT_NEAR(frames[k].matrix.m[e], m.m[e], 1e-14) << k << " " << e;
    }
    // The next draw agrees only if growing took twelve numbers, six for each of two steps; one
    // read too many or too few would put the generators out of step.
    EXPECT_EQ(rndGenerator.genrand(), predicted.genrand());
}

TEST(CurvatureSpline, StepCounts) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double segments;
        bool partial;
        // One more than the number of steps. A count of 0.5 gives no step without the partial
        // form, while 0.2 with it gives one short step; negative counts and NaN give none.
        size_t frames;
    } cases[] = {{0.0, true, 1},  {0.5, false, 1}, {-3.0, true, 1},          {-3.0, false, 1},
                 {std::nan(""), true, 1}, {0.2, true, 2},  {7.0, false, 8}};
    for (const Case& c : cases) {
        Grown g;
        g.params.setReal(CurvatureSpline::segments, c.segments);
        g.params.setBool(CurvatureSpline::partialLast, c.partial);
        const std::vector<CurvatureFrame>& frames = g.grow();
        ASSERT_EQ(frames.size(), c.frames) << c.segments << c.partial;
        // The start frame is there even when no step is taken, untransformed and at parameter 0.
        EXPECT_EQ(frames[0].matrix, Matrix4()) << c.segments;
        EXPECT_EQ(frames[0].t, 0.0) << c.segments;
        if (c.frames > 1) {
            // A single short step still ends at 1, so the parameter covers the path actually
            // grown.
            EXPECT_EQ(frames.back().t, 1.0) << c.segments;
        }
    }
    // An unbounded count stops at the element cap, with its warning, and the
    // path still runs to t = 1 over its whole length.
    Grown g;
    g.params.setReal(CurvatureSpline::segments, inf);
    // Installed after the table cases, so the one expected line belongs to the capped run.
    test::CapturedLog log;
    const std::vector<CurvatureFrame>& frames = g.grow();
    // One million steps and the start frame.
    ASSERT_EQ(frames.size(), 1000001u);
    EXPECT_EQ(frames.back().t, 1.0);
    // The tolerance leaves room for the rounding of a million small additions.
    EXPECT_NEAR(frames.back().matrix(3, 2), 5.0, 1e-6);
    ASSERT_EQ(log.lines.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(log.lines[0].rfind("W:", 0), 0u);
}

TEST(CurvatureSpline, MissingCurvesFailAndLeaveNoFrames) {
    struct Case {
        int64_t missing;
        // The three turns share one message and the three moves another, so the log does not say
        // which curve of the group is absent.
        const char* message;
    } cases[] = {
        {CurvatureSpline::rotationX, "E:Parameter Retrieval failed!CurvatureSpline::curv_rota_x,y,z"},
        {CurvatureSpline::rotationY, "E:Parameter Retrieval failed!CurvatureSpline::curv_rota_x,y,z"},
        {CurvatureSpline::rotationZ, "E:Parameter Retrieval failed!CurvatureSpline::curv_rota_x,y,z"},
        {CurvatureSpline::translationX, "E:Parameter Retrieval failed!CurvatureSpline::curv_tran_x,y,z"},
        {CurvatureSpline::translationY, "E:Parameter Retrieval failed!CurvatureSpline::curv_tran_x,y,z"},
        {CurvatureSpline::translationZ, "E:Parameter Retrieval failed!CurvatureSpline::curv_tran_x,y,z"},
    };
    for (const Case& c : cases) {
        Grown g;
        // A first success leaves 21 frames behind, so that the failing call has something to
        // clear.
        ASSERT_EQ(g.grow().size(), 21u);
        // A complete set of defaults, from which all curves but the missing one are copied into
        // `without`.
        ParamSet spoiled;
        CurvatureSpline().initParams(&spoiled, 1.0);
        ParamSet without;
        for (int64_t id : {CurvatureSpline::rotationX, CurvatureSpline::rotationY, CurvatureSpline::rotationZ,
                           CurvatureSpline::translationX, CurvatureSpline::translationY,
                           CurvatureSpline::translationZ}) {
            if (id != c.missing) without.setCurve(id, *spoiled.getCurve(id));
        }
        test::CapturedLog log;
        EXPECT_FALSE(g.spline.computeFrames(&without)) << c.missing;
        // Compares the whole log: the failure is reported once, and the segment count and scales
        // that were not set either add no line.
        EXPECT_EQ(log.lines, std::vector<std::string>{c.message}) << c.missing;
        // The earlier frames are not handed out as if the call had succeeded.
        EXPECT_TRUE(g.spline.frames().empty()) << c.missing;
        EXPECT_EQ(g.spline.pointCount(), 0u);
        std::vector<ComponentOutput> outputs;
        // The failure carries through to the Links: an empty mask is returned and nothing is
        // appended.
        EXPECT_EQ(g.spline.outputFrames(&without, 1, &outputs), 0) << c.missing;
        EXPECT_TRUE(outputs.empty()) << c.missing;
    }
}

TEST(CurvatureSpline, OutputFramesGivesOneLinkPerFrame) {
    Grown g;
    g.params.setReal(CurvatureSpline::segments, 3);
    g.params.setCurve(CurvatureSpline::rotationY, constant(1.0));
    std::vector<ComponentOutput> outputs;
    // Frames are given out as type 1 and nothing else; a mask without that bit yields 0 and leaves
    // the list alone.
    EXPECT_EQ(g.spline.outputFrames(&g.params, 2 | 4 | 16, &outputs), 0);
    EXPECT_TRUE(outputs.empty());
    EXPECT_EQ(g.spline.outputFrames(&g.params, 1, &outputs), 1);
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0].type, 1);
    EXPECT_FALSE(outputs[0].flag);
    // No frames were computed by hand in this test: outputFrames grows them itself and leaves them
    // in the spline.
    const std::vector<CurvatureFrame>& frames = g.spline.frames();
    ASSERT_EQ(outputs[0].links.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const Link& link = outputs[0].links[size_t(i)];
        EXPECT_EQ(link.transform, frames[size_t(i)].matrix);
        EXPECT_TRUE(link.hasInstanceData);
        // The frame's parameter: 0, 1/3, 2/3 and 1 for three segments.
        EXPECT_EQ(link.position, i / 3.0);
        EXPECT_EQ(link.index, i);
        // Counts frames, not segments, so the last index is 3.
        EXPECT_EQ(link.count, 4);
        EXPECT_EQ(link.growth, 1.0);
        EXPECT_EQ(link.thickness, 1.0);
        EXPECT_EQ(link.density, 1.0);
    }
}

TEST(CurvatureSpline, ReadsAsACurveOverItsFrames) {
    CurvatureSpline empty;
    // Before any frames exist, reading gives a default matrix instead of failing.
    EXPECT_EQ(empty.transportedFrameAt(0, true, 0.5), Matrix4());
    EXPECT_TRUE(empty.isInvalid());
    EXPECT_FALSE(empty.getPoint(0, nullptr, nullptr));

    Grown g;
    g.params.setReal(CurvatureSpline::segments, 4);
    g.params.setCurve(CurvatureSpline::rotationX, constant(2.0));
    const std::vector<CurvatureFrame>& frames = g.grow();
    const CurveBase& curve = g.spline;
    EXPECT_EQ(curve.segmentCount(), 1u);
    EXPECT_EQ(curve.segmentPointCount(0), 5u);
    // There is a single segment, and asking for another gives no points.
    EXPECT_EQ(curve.segmentPointCount(1), 0u);
    EXPECT_FALSE(curve.isSegmentClosed(0));
    EXPECT_FALSE(curve.isEditable());
    // The points are computed from parameters, so writing through the curve interface is refused.
    EXPECT_FALSE(g.spline.setPoint(0, {1, 2, 3}, 0.0));
    EXPECT_FALSE(g.spline.resize(3, 1));

    for (uint32_t i = 0; i < 5; ++i) {
        double u = -1;
        Vector p;
        Matrix4 f;
        ASSERT_TRUE(curve.getPoint(i, &u, &p));
        EXPECT_EQ(u, frames[i].t);
        EXPECT_EQ(p, frames[i].matrix.row(3));
        ASSERT_TRUE(curve.transportedPointFrame(i, &u, &f));
        EXPECT_EQ(f, frames[i].matrix);
        // The segment index 7 does not exist, yet the frame is the same: the parameter alone picks
        // it, and at a frame's own parameter nothing is blended.
        EXPECT_EQ(curve.transportedFrameAt(7, false, frames[i].t), frames[i].matrix);
    }
    double u = -1;
    Matrix4 untouched;
    // A marked element and u = -1 show that a failed read leaves its outputs as they were.
    untouched(0, 1) = 9;
    Matrix4 f = untouched;
    // Index 5 is one past the last of the five points.
    EXPECT_FALSE(curve.getPoint(5, &u, nullptr));
    EXPECT_FALSE(curve.transportedPointFrame(5, &u, &f));
    EXPECT_EQ(u, -1);
    EXPECT_EQ(f, untouched);

    // Halfway between frames 1 and 2: the element mean, axes not renormalised.
    const Matrix4 mid = curve.transportedFrameAt(0, true, 0.375);
    for (int e = 0; e < 16; ++e)
        EXPECT_NEAR(mid.m[e], 0.5 * (frames[1].matrix.m[e] + frames[2].matrix.m[e]), 1e-15) << e;
    // Neighbouring axes differ by 2 / 5 = 0.4 radians, so their mean has length cos(0.2), about
    // 0.98.
    EXPECT_LT(length(mid.row(2)), 1.0);
    EXPECT_EQ(curve.positionAt(0, 0.375), mid.row(3));
    // Position and tangent are rows of the same blended matrix, so the tangent between frames is
    // slightly shorter than a unit vector.
    EXPECT_EQ(curve.tangentAt(0, false, 0.375), mid.row(2));

    // Outside the frames' parameters, and for NaN, the end frames.
    EXPECT_EQ(curve.transportedFrameAt(0, true, -0.5), frames.front().matrix);
    EXPECT_EQ(curve.transportedFrameAt(0, true, 1.5), frames.back().matrix);
    // NaN gives the last frame, not the first.
    EXPECT_EQ(curve.transportedFrameAt(0, true, std::nan("")), frames.back().matrix);
    EXPECT_EQ(curve.positionAt(0, 2.0), frames.back().matrix.row(3));
}
