#include "components/Tropism.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "components/RecordingPath.h"
#include "foundation/CapturedLog.h"
#include "foundation/CurveParam.h"
#include "foundation/ObjectProxy.h"
#include "foundation/ParamSet.h"
#include "foundation/SplineCurve.h"

using namespace sylvo;
using sylvo::test::expectPoints;
using sylvo::test::RecordingPath;

namespace {

constexpr double kHalfPi = 1.5707963267948966;

// An in-memory path that counts its writes.

// A linked object: a world matrix and, optionally, a spline view.
class TargetProxy : public ObjectProxy {
public:
    explicit TargetProxy(const Matrix4& global, CurveBase* spline = nullptr)
        : global_(global), spline_(spline) {}
    std::string getName() const override { return "target"; }
    Matrix4 getGlobalMatrix() const override { return global_; }
    Matrix4 getLocalMatrix() const override { return global_; }
    CurveBase* splineView() override { return spline_; }
    PolygonMesh* meshView() override { return nullptr; }
    double rayDistance(const Vector&, const Vector&, bool) override { return -1.0; }

private:
    Matrix4 global_;
    CurveBase* spline_;
};

struct PathPoint {
    Vector p;
    double u;
};

// One segment per entry of `segments`, the points in order.
void fill(RecordingPath& path, const std::vector<PathPoint>& points,
          const std::vector<uint32_t>& segments, bool closed = false) {
    path.resize(static_cast<uint32_t>(points.size()), static_cast<uint32_t>(segments.size()));
    for (uint32_t i = 0; i < points.size(); ++i) path.setPoint(i, points[i].p, points[i].u);
    for (uint32_t s = 0; s < segments.size(); ++s) path.setSegment(s, segments[s], closed);
    path.resetCounts();
}

// (0, 0, i) for i = 0 .. 3 at the parameters i / 3.
std::vector<PathPoint> straightUp() {
    return {{{0, 0, 0}, 0.0}, {{0, 0, 1}, 1.0 / 3}, {{0, 0, 2}, 2.0 / 3}, {{0, 0, 3}, 1.0}};
}

ParamSet tropismParams(int32_t mode, int32_t axis, double strength) {
    ParamSet params;
    params.setInt(Tropism::mode, mode);
    params.setInt(Tropism::axis, axis);
    params.setCurve(Tropism::strength, CurveParam("id", -1.0, 1.0, strength, strength));
    return params;
}

// Reference bends below come from a separate Python model of the bend that
// turns each piece with a quaternion (angle from atan2 of the cross and dot
// products) and integrates the strength polygon exactly.
const std::vector<Vector> kBentTowardsX = {{0, 0, 0},
                                           {0.164398987305357, 0, 0.986393923832144},
                                           {0.482587606084799, 0, 1.9344213511143},
                                           {0.937927940923969, 0, 2.82473881105124}};

}  // namespace

TEST(Tropism, DefaultsAndIdentity) {
    Tropism tropism;
    ParamSet params;
    ASSERT_TRUE(tropism.initParams(&params, 100.0));
    EXPECT_EQ(params.getInt(Tropism::mode), 0);
    EXPECT_EQ(params.getInt(Tropism::axis), 4);
    bool found = false;
    EXPECT_FALSE(params.getBool(Tropism::scaleByGrowth, &found));
    EXPECT_TRUE(found);
    const CurveParam* strength = params.getCurve(Tropism::strength);
    ASSERT_NE(strength, nullptr);
    EXPECT_EQ(strength->getMin(), -1.0);
    EXPECT_EQ(strength->getMax(), 1.0);
    EXPECT_DOUBLE_EQ(strength->evaluate(0.3), 0.2);
    EXPECT_EQ(tropism.getName(), "Tropism");
    EXPECT_EQ(tropism.deformerKind(), DeformerKind::PathModifier);

    // With the defaults a path along +Z stays, a path along +X rises towards +Z.
    RecordingPath up;
    fill(up, straightUp(), {4});
    EXPECT_TRUE(tropism.modifyPaths(&params, &up, nullptr));
    expectPoints(up, {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}}, 0.0, "along +Z");
    RecordingPath across;
    fill(across, {{{0, 0, 0}, 0.0}, {{1, 0, 0}, 0.5}, {{2, 0, 0}, 1.0}}, {3});
    EXPECT_TRUE(tropism.modifyPaths(&params, &across, nullptr));
    expectPoints(across,
                 {{0, 0, 0},
                  {0.995037190209989, 0, 0.0995037190209989},
                  {1.97552371013315, 0, 0.296090046747449}},
                 1e-12, "along +X");
    EXPECT_EQ(across.finishes, 1);
}

// Axis mode: the direction is the axis in world coordinates, turned by a
// linked object's rotation; the path matrix carries the path into the world.
TEST(Tropism, AxisModeInWorldCoordinates) {
    const Matrix4 quarterZ = Matrix4::rotateZ(kHalfPi);  // x onto y
    Matrix4 movedQuarterZ = quarterZ;
    movedQuarterZ.setRow(3, {5, -7, 9});  // the object's position plays no part in this mode
    struct Case {
        const char* what;
        int32_t axis;
        Matrix4 pathMatrix;
        bool linked;
        Matrix4 objectMatrix;
        bool swapXY;  // expected: the +X bend turned onto +Y
    } cases[] = {
        {"axis +X", 0, Matrix4(), false, Matrix4(), false},
        {"world +Y is the turned path's +X", 2, quarterZ, false, Matrix4(), false},
        {"linked object turns +X onto +Y", 0, Matrix4(), true, movedQuarterZ, true},
    };
    for (const Case& c : cases) {
        ParamSet params = tropismParams(Tropism::AxisMode, c.axis, 0.5);
        TargetProxy object(c.objectMatrix);
        if (c.linked) params.setLink(Tropism::target, &object);
        RecordingPath path;
        fill(path, straightUp(), {4});
        EXPECT_TRUE(Tropism().modifyPaths(&params, &path, &c.pathMatrix)) << c.what;
        std::vector<Vector> expected = kBentTowardsX;
        if (c.swapXY) {
            for (Vector& v : expected) v = {v.y, v.x, v.z};
        }
        expectPoints(path, expected, 1e-12, c.what);
        for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(path.points()[i].u, straightUp()[i].u) << c.what;
    }
}

// A piece pointing against the direction keeps its course while the amount is
// below 1 and turns straight round above it (a turn, not a mirror image).
TEST(Tropism, PieceAgainstTheDirection) {
    struct Case {
        double strength;
        std::vector<Vector> expected;
    } cases[] = {
        {0.5, {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}}},
        {6.0, {{0, 0, 0}, {0, 0, -1}, {0, 0, -2}, {0, 0, -3}}},
    };
    for (const Case& c : cases) {
        ParamSet params = tropismParams(Tropism::AxisMode, 5, c.strength);
        RecordingPath path;
        fill(path, straightUp(), {4});
        EXPECT_TRUE(Tropism().modifyPaths(&params, &path, nullptr));
        expectPoints(path, c.expected, 1e-12, "against -Z");
    }

    // Straight back towards the origin along (1, 1, 1), where the dot of the
    // piece and its turned direction rounds to just below -1 (checked in
    // Python: -1.0000000000000002).
    {
        ParamSet params = tropismParams(Tropism::TargetPointMode, 0, 2.0);
        RecordingPath path;
        fill(path, {{{0, 0, 0}, 0.0}, {{1, 1, 1}, 1.0}}, {2});
        EXPECT_TRUE(Tropism().modifyPaths(&params, &path, nullptr));
        expectPoints(path, {{0, 0, 0}, {-1, -1, -1}}, 1e-12, "back along (1, 1, 1)");
    }

    // Turned round, a bent path keeps its handedness: a turn, not a mirror
    // image. Only the first piece has a stretch of the parameter to bend by.
    ParamSet params = tropismParams(Tropism::AxisMode, 5, 2.0);
    RecordingPath path;
    fill(path, {{{0, 0, 0}, 0.0}, {{0, 0, 1}, 1.0}, {{1, 0, 1}, 1.0}, {{1, 1, 1}, 1.0}}, {4});
    EXPECT_TRUE(Tropism().modifyPaths(&params, &path, nullptr));
    const auto& q = path.points();
    const Vector e0 = q[1].position - q[0].position;
    const Vector e1 = q[2].position - q[1].position;
    const Vector e2 = q[3].position - q[2].position;
    EXPECT_NEAR(e0.z, -1.0, 1e-12);
    EXPECT_NEAR(length(e1), 1.0, 1e-12);
    EXPECT_NEAR(length(e2), 1.0, 1e-12);
    EXPECT_NEAR(dot(e0, cross(e1, e2)), 1.0, 1e-12);  // +1 before the bend
}

// Target mode: towards the linked object's position, or the origin without one.
TEST(Tropism, TargetPointMode) {
    struct Case {
        const char* what;
        std::vector<PathPoint> path;
        bool linked;
        Vector position;
        std::vector<Vector> expected;
    } cases[] = {
        {"towards (3, 0, 1)", straightUp(), true, {3, 0, 1},
         {{0, 0, 0},
          {0.164398987305357, 0, 0.986393923832144},
          {0.490875352243984, 0, 1.9315992894202},
          {0.966932427983892, 0, 2.8110136744731}}},
        {"towards the origin", {{{1, 0, 0}, 0.0}, {{1, 0, 1}, 0.5}, {{1, 0, 2}, 1.0}}, false, {},
         {{1, 0, 0}, {0.790048855740994, 0, 0.977711878328342},
          {0.434167517690433, 0, 1.91224302988368}}},
        {"straight away from the origin", {{{0, 0, 1}, 0.0}, {{0, 0, 2}, 0.5}, {{0, 0, 3}, 1.0}},
         false, {}, {{0, 0, 1}, {0, 0, 2}, {0, 0, 3}}},
    };
    for (const Case& c : cases) {
        ParamSet params = tropismParams(Tropism::TargetPointMode, 0, 0.5);
        TargetProxy object(Matrix4::translation(c.position));
        if (c.linked) params.setLink(Tropism::target, &object);
        RecordingPath path;
        fill(path, c.path, {static_cast<uint32_t>(c.path.size())});
        EXPECT_TRUE(Tropism().modifyPaths(&params, &path, nullptr)) << c.what;
        expectPoints(path, c.expected, 1e-12, c.what);
    }
}

// Spline mode: each piece follows the tangent of the target spline's piece
// nearest to its end, so the pull changes as the path passes from one
// segment of the target to the other.
TEST(Tropism, TargetSplineMode) {
    SplineCurve guide;
    guide.resize(4, 2);
    guide.setPoint(0, {-10, 0, 0}, 0.0);
    guide.setPoint(1, {10, 0, 0}, 1.0);
    guide.setPoint(2, {0, -10, 2.6}, 0.0);
    guide.setPoint(3, {0, 10, 2.6}, 1.0);
    guide.setSegment(0, 2, false);
    guide.setSegment(1, 2, false);
    TargetProxy object(Matrix4(), &guide);
    ParamSet params = tropismParams(Tropism::TargetSplineMode, 0, 0.5);
    params.setLink(Tropism::target, &object);
    RecordingPath path;
    fill(path, straightUp(), {4});
    EXPECT_TRUE(Tropism().modifyPaths(&params, &path, nullptr));
    expectPoints(path,
                 {{0, 0, 0},
                  {0.164398987305357, 0, 0.986393923832144},
                  {0.326561149467519, 0.164398987305357, 1.95936689680512},
                  {0.48241589845041, 0.482587606084799, 2.89449539070246}},
                 1e-12, "two-segment guide");

    // A linked object that is no spline: nothing is written, not even finish.
    TargetProxy plain(Matrix4::translation({1, 1, 1}));
    params.setLink(Tropism::target, &plain);
    fill(path, straightUp(), {4});
    EXPECT_TRUE(Tropism().modifyPaths(&params, &path, nullptr));
    EXPECT_EQ(path.writes, 0);
    EXPECT_EQ(path.finishes, 0);
}

// With 7003 the strength curve is read over the parameter divided by the
// product of the inherited and the enclosing growth.
TEST(Tropism, GrowthStretchesTheStrengthCurve) {
    struct Case {
        const char* what;
        bool scale;
        double growth;
        double enclosing;
        std::vector<Vector> expected;
    } cases[] = {
        {"unscaled", false, 2.0, 3.0,
         {{0, 0, 0},
          {0.316227766016838, 0, 0.948683298050514},
          {1.1274699511924, 0, 1.53339358271428},
          {2.10074042322107, 0, 1.76305548263914}}},
        {"growth 2 x 3", true, 2.0, 3.0,
         {{0, 0, 0},
          {0.0092588623686588, 0, 0.99995713581515},
          {0.0462717111554486, 0, 1.99927192557095},
          {0.1293497859263, 0, 2.99581496703598}}},
        {"growth 0 leaves the path", true, 0.0, 3.0, {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}}},
    };
    for (const Case& c : cases) {
        ParamSet params = tropismParams(Tropism::AxisMode, 0, 0.0);
        params.setCurve(Tropism::strength, CurveParam("id", 0.0, 6.0, 0.0, 6.0));  // 6u
        params.setBool(Tropism::scaleByGrowth, c.scale);
        params.growth = c.growth;
        params.setReal(Tropism::enclosingGrowth, c.enclosing);
        RecordingPath path;
        fill(path, straightUp(), {4});
        EXPECT_TRUE(Tropism().modifyPaths(&params, &path, nullptr)) << c.what;
        expectPoints(path, c.expected, 1e-12, c.what);
    }
}

// Segments are bent one by one: a one-point segment is skipped without
// shifting the numbering, and a closed segment gets no closing piece.
TEST(Tropism, SegmentsAreBentSeparately) {
    for (bool closed : {false, true}) {
        std::vector<PathPoint> points = {{{7, 7, 7}, 0.5}};
        for (const PathPoint& p : straightUp()) points.push_back(p);
        for (const PathPoint& p : straightUp()) points.push_back({p.p + Vector(10, 0, 0), p.u});
        ParamSet params = tropismParams(Tropism::AxisMode, 0, 0.5);
        RecordingPath path;
        fill(path, points, {1, 4, 4}, closed);
        EXPECT_TRUE(Tropism().modifyPaths(&params, &path, nullptr));
        std::vector<Vector> expected = {{7, 7, 7}};
        for (const Vector& v : kBentTowardsX) expected.push_back(v);
        for (const Vector& v : kBentTowardsX) expected.push_back(v + Vector(10, 0, 0));
        expectPoints(path, expected, 1e-12, closed ? "closed" : "open");
    }
}

TEST(Tropism, MissingStrengthCurveFails) {
    test::CapturedLog log;
    ParamSet params;
    params.setInt(Tropism::mode, Tropism::AxisMode);
    RecordingPath path;
    fill(path, straightUp(), {4});
    EXPECT_FALSE(Tropism().modifyPaths(&params, &path, nullptr));
    EXPECT_EQ(log.lines, std::vector<std::string>{"E:Parameter Retrieval failed!"});
    EXPECT_EQ(path.writes, 0);
    EXPECT_EQ(path.finishes, 0);

    // A path without segments is finished and left alone.
    ParamSet ok = tropismParams(Tropism::AxisMode, 0, 0.5);
    RecordingPath empty;
    EXPECT_TRUE(Tropism().modifyPaths(&ok, &empty, nullptr));
    EXPECT_EQ(empty.finishes, 1);
}

// Degenerate pieces that would otherwise spoil the rest of the path.
TEST(Tropism, DegeneratePiecesKeepThePathIntact) {
    // Two equal points: the zero piece stays zero and the bend goes on.
    {
        ParamSet params = tropismParams(Tropism::AxisMode, 0, 0.5);
        RecordingPath path;
        fill(path,
             {{{0, 0, 0}, 0.0}, {{0, 0, 1}, 1.0 / 3}, {{0, 0, 2}, 2.0 / 3},
              {{0, 0, 2}, 2.0 / 3}, {{0, 0, 3}, 1.0}},
             {5});
        EXPECT_TRUE(Tropism().modifyPaths(&params, &path, nullptr));
        expectPoints(path,
                     {kBentTowardsX[0], kBentTowardsX[1], kBentTowardsX[2], kBentTowardsX[2],
                      kBentTowardsX[3]},
                     1e-12, "duplicate point");
    }
    // A piece along its pull whose unit vectors' dot rounds to just above 1
    // (checked in Python: 1.0000000000000002 for the direction (1, 1, 3)).
    {
        ParamSet params = tropismParams(Tropism::TargetPointMode, 0, 0.25);
        TargetProxy object(Matrix4::translation({2, 2, 6}));
        params.setLink(Tropism::target, &object);
        RecordingPath path;
        fill(path, {{{0, 0, 0}, 0.0}, {{1, 1, 3}, 1.0}}, {2});
        EXPECT_TRUE(Tropism().modifyPaths(&params, &path, nullptr));
        expectPoints(path, {{0, 0, 0}, {1, 1, 3}}, 0.0, "along the pull");
    }
    // Pieces along their pull whose unit vectors' dot rounds a step below 1
    // (checked in Python for the direction (1, 3, 3): 1 - 2^-53 for the
    // amounts 0.25 and 1, 1 - 2^-52 for 0.5 and 2), with a cross product of
    // no direction: acos would give 1.5e-8 to 2.1e-8, yet they stay.
    for (double strength : {0.25, 0.5, 1.0, 2.0}) {
        ParamSet params = tropismParams(Tropism::TargetPointMode, 0, strength);
        TargetProxy object(Matrix4::translation({2, 6, 6}));
        params.setLink(Tropism::target, &object);
        RecordingPath path;
        fill(path, {{{0, 0, 0}, 0.0}, {{1, 3, 3}, 1.0}}, {2});
        EXPECT_TRUE(Tropism().modifyPaths(&params, &path, nullptr));
        expectPoints(path, {{0, 0, 0}, {1, 3, 3}}, 0.0, "along the pull, dot below 1");
    }
    // A pull of amount exactly 1 straight against the piece cancels it: no turn.
    {
        ParamSet params = tropismParams(Tropism::AxisMode, 5, 1.0);
        RecordingPath path;
        fill(path, {{{0, 0, 0}, 0.0}, {{0, 0, 1}, 1.0}, {{0, 1, 1}, 1.0}}, {3});
        EXPECT_TRUE(Tropism().modifyPaths(&params, &path, nullptr));
        expectPoints(path, {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}}, 0.0, "cancelled pull");
    }
}

// Over random paths, duplicate points included, every bend keeps the
// distances between neighbouring points and produces no NaN.
TEST(Tropism, RandomPathsKeepEdgeLengths) {
    std::mt19937 rng(20261218);
    std::uniform_real_distribution<double> coord(-3.0, 3.0);
    std::uniform_real_distribution<double> amount(-8.0, 8.0);
    std::uniform_int_distribution<int> pick(0, 5);
    for (int trial = 0; trial < 300; ++trial) {
        const uint32_t n = 2 + static_cast<uint32_t>(pick(rng)) * 6;
        std::vector<PathPoint> points;
        Vector p{coord(rng), coord(rng), coord(rng)};
        for (uint32_t i = 0; i < n; ++i) {
            if (i > 0 && pick(rng) != 0) p = p + Vector(coord(rng), coord(rng), coord(rng));
            points.push_back({p, static_cast<double>(i) / (n - 1)});
        }
        const int32_t mode = pick(rng) % 3;
        ParamSet params = tropismParams(mode, pick(rng), 0.0);
        params.setCurve(Tropism::strength, CurveParam("id", -8, 8, amount(rng), amount(rng)));
        SplineCurve guide;
        guide.resize(3, 1);
        for (uint32_t i = 0; i < 3; ++i) guide.setPoint(i, {coord(rng), coord(rng), coord(rng)}, i / 2.0);
        guide.setSegment(0, 3, false);
        Matrix4 objectMatrix = Matrix4::multiply(Matrix4::rotateX(coord(rng)), Matrix4::rotateZ(coord(rng)));
        objectMatrix.setRow(3, {coord(rng), coord(rng), coord(rng)});
        TargetProxy object(objectMatrix, &guide);
        params.setLink(Tropism::target, &object);
        Matrix4 pathMatrix = Matrix4::multiply(Matrix4::rotateY(coord(rng)), Matrix4::scale(1.5));
        pathMatrix.setRow(3, {coord(rng), coord(rng), coord(rng)});

        RecordingPath path;
        fill(path, points, {n});
        ASSERT_TRUE(Tropism().modifyPaths(&params, &path, &pathMatrix));
        for (uint32_t i = 0; i + 1 < n; ++i) {
            const Vector a = path.points()[i].position;
            const Vector b = path.points()[i + 1].position;
            ASSERT_TRUE(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z)) << trial;
            EXPECT_NEAR(length(b - a), length(points[i + 1].p - points[i].p), 1e-12)
                << "trial " << trial << " piece " << i;
            EXPECT_EQ(path.points()[i].u, points[i].u);
        }
    }
}

// Without strength nothing turns: every point comes back bit for bit, in
// every mode, with pieces of no length, pieces along and against the axis,
// closed segments, a turned link and a turned path matrix.
TEST(Tropism, ZeroStrengthLeavesEveryPointAsItWas) {
    struct Case {
        std::string what;
        int32_t mode;
        int32_t axis;
        std::vector<PathPoint> points;
        std::vector<uint32_t> segments;
        bool closed;
        Matrix4 objectMatrix;
        Matrix4 pathMatrix;
    };
    std::vector<Case> cases = {
        {"along +Z, dot a step below 1", Tropism::AxisMode, 4,
         {{{0, 0, 0}, 0.0}, {{1, 3, 3}, 0.5}, {{2, 6, 6}, 1.0}}, {3}, false, Matrix4(), Matrix4()},
        {"straight against -Z", Tropism::AxisMode, 5, straightUp(), {4}, false, Matrix4(), Matrix4()},
    };
    std::mt19937 rng(16);
    std::uniform_real_distribution<double> coord(-3.0, 3.0);
    std::uniform_int_distribution<int> pick(0, 5);
    for (int trial = 0; trial < 60; ++trial) {
        Case c{"random path " + std::to_string(trial), trial % 3, pick(rng), {}, {}, trial % 2 == 1, Matrix4(), Matrix4()};
        Vector p{coord(rng), coord(rng), coord(rng)};
        for (int s = 0; s < 3; ++s) {
            const uint32_t n = 1 + static_cast<uint32_t>(pick(rng));
            for (uint32_t i = 0; i < n; ++i) {
                // Steps of no length, along an axis either way, or anywhere.
                switch (pick(rng)) {
                    case 0: break;
                    case 1: p = p + Vector(0, 0, coord(rng)); break;
                    case 2: p = p + Vector(coord(rng), 0, 0); break;
                    default: p = p + Vector(coord(rng), coord(rng), coord(rng));
                }
                c.points.push_back({p, n == 1 ? 0.0 : static_cast<double>(i) / (n - 1)});
            }
            c.segments.push_back(n);
        }
        c.objectMatrix = Matrix4::multiply(Matrix4::rotateX(coord(rng)), Matrix4::rotateZ(coord(rng)));
        c.objectMatrix.setRow(3, {coord(rng), coord(rng), coord(rng)});
        c.pathMatrix = Matrix4::multiply(Matrix4::rotateY(coord(rng)), Matrix4::scale(1.5));
        c.pathMatrix.setRow(3, {coord(rng), coord(rng), coord(rng)});
        cases.push_back(c);
    }
    SplineCurve guide;
    guide.resize(3, 1);
    guide.setPoint(0, {-1, 0, 0}, 0.0);
    guide.setPoint(1, {0, 2, 1}, 0.5);
    guide.setPoint(2, {1, 0, 3}, 1.0);
    guide.setSegment(0, 3, false);
    for (const Case& c : cases) {
        for (bool linked : {false, true}) {
            SCOPED_TRACE(c.what + (linked ? ", linked" : ""));
            ParamSet params = tropismParams(c.mode, c.axis, 0.0);
            TargetProxy object(c.objectMatrix, &guide);
            if (linked) params.setLink(Tropism::target, &object);
            RecordingPath path;
            fill(path, c.points, c.segments, c.closed);
            ASSERT_TRUE(Tropism().modifyPaths(&params, &path, &c.pathMatrix));
            for (size_t i = 0; i < c.points.size(); ++i) {
                const Vector& got = path.points()[i].position;
                EXPECT_TRUE(got.x == c.points[i].p.x && got.y == c.points[i].p.y && got.z == c.points[i].p.z)
                    << "point " << i << " moved to (" << got.x << ", " << got.y << ", " << got.z << ")";
            }
        }
    }
}
