// The profile swept along frames: patch headers, rings, texture coordinates
// and the inputs that write nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "classic/ProfileSweep.h"
#include "components/TokenRecorder.h"
#include "foundation/CapturedLog.h"
#include "foundation/CurveParam.h"
#include "foundation/MemoryMesh.h"
#include "foundation/PolygonStream.h"
#include "foundation/SplineCurve.h"

using namespace sylvo;
using sylvo::test::CapturedLog;
using sylvo::test::TokenRecorder;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A profile point: position in the frame's xy plane (z is ignored) and its u.
struct ProfilePoint {
    double x, y, z, u;
};

struct Segment {
    bool closed;
    std::vector<ProfilePoint> points;
    int claimed = -1;  // the point count the segment claims, when not its own
};

SplineCurve makeProfile(const std::vector<Segment>& segments) {
    uint32_t total = 0;
    for (const Segment& s : segments) total += static_cast<uint32_t>(s.points.size());
    SplineCurve curve;
    curve.resize(total, static_cast<uint32_t>(segments.size()));
    uint32_t index = 0;
    for (uint32_t s = 0; s < segments.size(); ++s) {
        const Segment& seg = segments[s];
        const uint32_t count = seg.claimed >= 0 ? static_cast<uint32_t>(seg.claimed)
                                                : static_cast<uint32_t>(seg.points.size());
        curve.setSegment(s, count, seg.closed);
        for (const ProfilePoint& p : seg.points) curve.setPoint(index++, {p.x, p.y, p.z}, p.u);
    }
    return curve;
}

// Frames along a straight z axis: frame t sits at height 10·t.
PathFrames straightFrames(const std::vector<double>& ts) {
    PathFrames frames;
    for (double t : ts) {
        PathFrame f;
        f.t = t;
        f.matrix.setRow(3, {0, 0, std::isfinite(t) ? 10.0 * t : 0.0});
        frames.push_back(f);
    }
    return frames;
}

CurveParam constant(double y) { return CurveParam("id", 0.0, 4.0, y, y); }
CurveParam ramp(double to) { return CurveParam("id", 0.0, 4.0, 0.0, to); }

// One ring as it should come out: the height of its frame and its radius
// (0 for a ring closed to a point).
struct Ring {
    double z, r;
};

struct Patch {
    std::vector<int32_t> uKnots, vKnots;
    // The profile points of one ring, in order (a closed segment repeats its first).
    std::vector<ProfilePoint> points;
    std::vector<Ring> rings;
};

using Displacement = double (*)(double u);
double noDisplacement(double) { return 0.0; }
double displacedByU(double u) { return u; }

// The tokens a patch should give: count, order 2, knots, range in each
// direction, the points ring by ring, then (u, v) pairs.
TokenRecorder::Token token(char kind, int64_t number, double real = 0.0, const Vector& point = {}) {
    return {kind, number, real, point};
}

std::vector<TokenRecorder::Token> expectedTokens(const Patch& p, Displacement displacement) {
    std::vector<TokenRecorder::Token> tokens{token('b', 16)};
    for (const auto* knots : {&p.uKnots, &p.vKnots}) {
        tokens.push_back(token('i', static_cast<int64_t>(knots->size()) - 2));
        tokens.push_back(token('i', 2));
        tokens.push_back(token('m', '['));
        for (int32_t k : *knots) tokens.push_back(token('i', k));
        tokens.push_back(token('m', ']'));
        tokens.push_back(token('i', 0));
        tokens.push_back(token('i', knots->back()));
    }
    tokens.push_back(token('s', 1));
    tokens.push_back(token('m', '['));
    for (const Ring& ring : p.rings) {
        for (const ProfilePoint& q : p.points) {
            const double d = 1.0 + displacement(q.u);
            tokens.push_back(token('p', 0, 0.0, {q.x * d * ring.r, q.y * d * ring.r, ring.z}));
        }
    }
    tokens.push_back(token('m', ']'));
    tokens.push_back(token('s', 2));
    tokens.push_back(token('m', '['));
    const size_t m = p.points.size() - 1;
    for (size_t j = 0; j < p.rings.size(); ++j) {
        for (size_t i = 0; i <= m; ++i) {
            tokens.push_back(token('r', 0, m == 0 ? 0.0 : double(i) / double(m)));
            tokens.push_back(token('r', 0, double(j)));
        }
    }
    tokens.push_back(token('m', ']'));
    return tokens;
}

void expectTokens(const std::vector<TokenRecorder::Token>& actual,
                  const std::vector<TokenRecorder::Token>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "token " << i);
        const auto &a = actual[i], &e = expected[i];
        ASSERT_EQ(a.kind, e.kind);
        if (a.kind == 'p') {
            EXPECT_NEAR(a.point.x, e.point.x, 1e-12);
            EXPECT_NEAR(a.point.y, e.point.y, 1e-12);
            EXPECT_NEAR(a.point.z, e.point.z, 1e-12);
        } else if (a.kind == 'r') {
            EXPECT_DOUBLE_EQ(a.real, e.real);
        } else {
            EXPECT_EQ(a.number, e.number);
        }
    }
}

const std::vector<ProfilePoint> kSquare = {{1, 0, 5, 0.1}, {0, 1, 5, 0.2}, {-1, 0, 5, 0.3}, {0, -1, 5, 0.4}};
const std::vector<ProfilePoint> kTriangle = {{1, 0, 0, 0.0}, {0, 1, 0, 0.5}, {-1, -1, 0, 0.75}};
const std::vector<ProfilePoint> kClosedTriangle = {kTriangle[0], kTriangle[1], kTriangle[2], kTriangle[0]};
const std::vector<int32_t> kKnots3 = {0, 0, 1, 2, 3, 3};
const std::vector<int32_t> kKnots2 = {0, 0, 1, 2, 2};
const std::vector<int32_t> kKnots1 = {0, 0, 1, 1};
const std::vector<int32_t> kKnots0 = {0, 0, 0};

struct SweepCase {
    const char* name;
    PathFrames frames;
    std::vector<Segment> profile;
    bool top;
    double extent;
    CurveParam radius;
    double radiusScale;
    Displacement displacement;
    std::vector<Patch> patches;  // none: nothing is written
    uint32_t meshPoints, meshPolygons;
};

std::vector<SweepCase> sweepCases() {
    const PathFrames three = straightFrames({0.0, 0.5, 1.0});
    const std::vector<Segment> square = {{false, kSquare}};
    const std::vector<Ring> unitRings = {{0, 1}, {5, 1}, {10, 1}};
    return {
        {"open profile over three frames", three, square, false, 1.0, constant(1), 1.0, noDisplacement,
         {{kKnots3, kKnots2, kSquare, unitRings}}, 12, 6},
        {"top closes the list's last frame", three, square, true, 1.0, constant(1), 1.0, noDisplacement,
         {{kKnots3, kKnots2, kSquare, {{0, 1}, {5, 1}, {10, 0}}}}, 12, 6},
        // Halfway between frames 1 and 2 (weight 0.5): height 7.5.
        {"extent 0.75 blends the last ring", three, square, false, 0.75, constant(1), 1.0, noDisplacement,
         {{kKnots3, kKnots2, kSquare, {{0, 1}, {5, 1}, {7.5, 1}}}}, 12, 6},
        {"a blended ring closes with top", three, square, true, 0.75, constant(1), 1.0, noDisplacement,
         {{kKnots3, kKnots2, kSquare, {{0, 1}, {5, 1}, {7.5, 0}}}}, 12, 6},
        {"extent 0.5 ends on a frame that stays open", three, square, true, 0.5, constant(1), 1.0,
         noDisplacement, {{kKnots3, kKnots1, kSquare, {{0, 1}, {5, 1}}}}, 8, 3},
        {"closed profile repeats its first point", three, {{true, kTriangle}}, false, 1.0, constant(1), 1.0,
         noDisplacement, {{kKnots3, kKnots2, kClosedTriangle, unitRings}}, 9, 6},
        {"radius curve reaching 2", three, square, false, 1.0, ramp(2), 1.0, noDisplacement,
         {{kKnots3, kKnots2, kSquare, {{0, 0}, {5, 1}, {10, 2}}}}, 12, 6},
        // The curve reads t/e: 0, 0.5 and 1 over the grown half.
        {"a partly grown spine shows the whole radius curve", straightFrames({0.0, 0.25, 0.5, 1.0}), square,
         false, 0.5, ramp(2), 1.0, noDisplacement,
         {{kKnots3, kKnots2, kSquare, {{0, 0}, {2.5, 1}, {5, 2}}}}, 12, 6},
        // The expression sees the argument clamped: 2·u at 0, 2/3 and 1 (not 4/3).
        {"the radius argument is clamped to 1", three, square, false, 0.75, CurveParam("2*u", 0.0, 4.0, 0, 0),
         1.0, noDisplacement, {{kKnots3, kKnots2, kSquare, {{0, 0}, {5, 4.0 / 3.0}, {7.5, 2}}}}, 12, 6},
        // Radius 1·3, each point pushed out to 3·(1 + u).
        {"displaced rings around a straight axis", three, square, false, 1.0, constant(1), 3.0, displacedByU,
         {{kKnots3, kKnots2, kSquare, {{0, 3}, {5, 3}, {10, 3}}}}, 12, 6},
        // A closed segment without points, a single open point (texture u 0),
        // two points, and a segment claiming more points than are left.
        {"segments without points or past the list are skipped", three,
         {{true, {}},
          {false, {{2, 0, 0, 0.5}}},
          {false, {{1, 0, 0, 0.0}, {0, 1, 0, 1.0}}},
          {true, {{-1, 0, 0, 0.0}, {0, -1, 0, 0.5}}, 3}},
         false, 1.0, constant(1), 1.0, noDisplacement,
         {{kKnots0, kKnots2, {{2, 0, 0, 0.5}}, unitRings}, {kKnots1, kKnots2, {{1, 0, 0, 0.0}, {0, 1, 0, 1.0}}, unitRings}},
         6, 2},
        // Swept up to the frame before the one that falls back; that frame
        // ends the swept list, so top closes it.
        {"frames out of order", straightFrames({0.0, 0.5, 0.3, 1.0}), square, true, 1.0, constant(1), 1.0,
         noDisplacement, {{kKnots3, kKnots1, kSquare, {{0, 1}, {5, 0}}}}, 8, 3},
        {"a frame without a number ends the list", straightFrames({0.0, 0.4, kNaN, 1.0}), square, false, 1.0,
         constant(1), 1.0, noDisplacement, {{kKnots3, kKnots1, kSquare, {{0, 1}, {4, 1}}}}, 8, 3},
        {"extent -0.1", three, square, false, -0.1, constant(1), 1.0, noDisplacement, {}, 0, 0},
        {"extent 0", three, square, false, 0.0, constant(1), 1.0, noDisplacement, {}, 0, 0},
        {"extent not a number", three, square, false, kNaN, constant(1), 1.0, noDisplacement, {}, 0, 0},
        {"a single frame", straightFrames({0.0}), square, false, 1.0, constant(1), 1.0, noDisplacement, {}, 0, 0},
        {"no profile segments", three, {}, false, 1.0, constant(1), 1.0, noDisplacement, {}, 0, 0},
        // The walk ends after the first ring: one ring is no surface.
        {"the first frame already past the extent", straightFrames({0.6, 0.8, 1.0}), square, false, 0.5,
         constant(1), 1.0, noDisplacement, {}, 0, 0},
        {"the first frame without a number", straightFrames({kNaN, 0.5, 1.0}), square, false, 1.0,
         constant(1), 1.0, noDisplacement, {}, 0, 0},
    };
}

}  // namespace

TEST(ProfileSweep, TokensAndMeshes) {
    for (const SweepCase& c : sweepCases()) {
        SCOPED_TRACE(c.name);
        const SplineCurve profile = makeProfile(c.profile);
        CurveParam displacement = c.displacement == displacedByU ? CurveParam("id", 0.0, 1.0, 0.0, 1.0)
                                                                 : CurveParam("id", 0.0, 1.0, 0.0, 0.0);

        TokenRecorder recorder;
        EXPECT_TRUE(sweepProfileAlongFrames(&recorder, c.frames, &c.radius, &profile, c.top, c.extent,
                                            c.radiusScale, &displacement));
        std::vector<TokenRecorder::Token> expected;
        for (const Patch& p : c.patches) {
            const auto tokens = expectedTokens(p, c.displacement);
            expected.insert(expected.end(), tokens.begin(), tokens.end());
        }
        expectTokens(recorder.tokens, expected);

        // The same sweep meshed: every header matches what follows it, and
        // closed rows are welded.
        CapturedLog log;
        MemoryMesh mesh;
        {
            PolygonStream stream(&mesh, 1);
            sweepProfileAlongFrames(&stream, c.frames, &c.radius, &profile, c.top, c.extent, c.radiusScale,
                                    &displacement);
        }
        EXPECT_EQ(mesh.pointCount(), c.meshPoints);
        EXPECT_EQ(mesh.polygonCount(), c.meshPolygons);
        for (const std::string& line : log.lines) EXPECT_NE(line.rfind("E:", 0), 0u) << line;
    }
}

TEST(ProfileSweep, MissingInputs) {
    const PathFrames frames = straightFrames({0.0, 1.0});
    const SplineCurve profile = makeProfile({{false, kSquare}});
    const CurveParam radius = constant(2);
    // No stream or no profile: nothing, and still true.
    EXPECT_TRUE(sweepProfileAlongFrames(nullptr, frames, &radius, &profile, false, 1.0, 1.0, nullptr));
    TokenRecorder recorder;
    EXPECT_TRUE(sweepProfileAlongFrames(&recorder, frames, &radius, nullptr, false, 1.0, 1.0, nullptr));
    EXPECT_TRUE(recorder.tokens.empty());

    // No displacement curve reads 0, no radius curve reads 0.
    EXPECT_TRUE(sweepProfileAlongFrames(&recorder, frames, &radius, &profile, false, 1.0, 1.0, nullptr));
    EXPECT_TRUE(sweepProfileAlongFrames(&recorder, frames, nullptr, &profile, false, 1.0, 1.0, nullptr));
    const auto patches = recorder.patchPoints();
    ASSERT_EQ(patches.size(), 2u);
    ASSERT_EQ(patches[0].size(), 8u);
    EXPECT_EQ(patches[0][1], Vector(0, 2, 0));
    EXPECT_EQ(patches[0][5], Vector(0, 2, 10));
    for (const Vector& p : patches[1]) EXPECT_EQ(p.x * p.x + p.y * p.y, 0.0);
}
