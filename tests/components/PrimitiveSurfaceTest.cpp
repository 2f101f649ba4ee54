// The primitives' surfaces, meshed through a PolygonStream and measured
// against the solids they approximate.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "components/Box.h"
#include "components/Cone.h"
#include "components/Cylinder.h"
#include "components/Plane.h"
#include "components/Sphere.h"
#include "components/SurfaceMeasure.h"
#include "components/TokenRecorder.h"
#include "foundation/CapturedLog.h"
#include "foundation/MemoryMesh.h"
#include "foundation/ParamSet.h"
#include "foundation/PolygonStream.h"

using namespace sylvo;
using sylvo::test::SurfaceMeasure;
using sylvo::test::TokenRecorder;

namespace {

constexpr double kPi = 3.141592653589793;

// Evaluates with mask 0 and no output list, as these tests look only at the surface. The flush
// comes before any caller reads the mesh, so nothing is left waiting in the stream.
void mesh(Simple& primitive, ParamSet& params, MemoryMesh& out) {
    PolygonStream stream(&out, 1);
    primitive.evaluate(&params, &stream, 0, nullptr, 1.0);
    stream.flush();
}

void expectNear(const Vector& got, const Vector& want, double tolerance) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// The control nets a box writes, one per face.
std::vector<std::vector<Vector>> boxPatches(int32_t segments, const Vector& size) {
    ParamSet params;
    params.setInt(10003, segments);
    params.setVector(10600, size);
    Box box;
    // The recorder keeps the control points as they were written, without meshing, so order and
    // exact values can be checked.
    TokenRecorder tokens;
    box.evaluate(&params, &tokens, 0, nullptr, 1.0);
    return tokens.patchPoints();
}

// A solid with the ids of its parameters and its closed formulas for area and volume. The formulas
// are plain function pointers, which works because the lambdas capture nothing.
struct RoundSolid {
    const char* name;
    std::function<std::unique_ptr<Simple>()> make;
    int64_t radiusId, heightId;  // heightId 0: a sphere
    bool fromAxis;
    // Counts the curved side only: the cylinder has 2πrh and the cone πr times its slant height,
    // both without end discs. The volume is that of the full solid.
    double (*area)(double r, double h);
    double (*volume)(double r, double h);
};

const RoundSolid kRoundSolids[] = {
    {"sphere", [] { return std::make_unique<Sphere>(); }, 10100, 0, false,
     [](double r, double) { return 4 * kPi * r * r; },
     [](double r, double) { return 4.0 / 3.0 * kPi * r * r * r; }},
    {"cylinder", [] { return std::make_unique<Cylinder>(); }, 10300, 10301, true,
     [](double r, double h) { return 2 * kPi * r * h; },
     [](double r, double h) { return kPi * r * r * h; }},
    {"cone", [] { return std::make_unique<Cone>(); }, 10200, 10201, true,
     [](double r, double h) { return kPi * r * std::sqrt(r * r + h * h); },
     [](double r, double h) { return kPi * r * r * h / 3.0; }},
};

}  // namespace

// Rows of the round solids are closed rings, so each row keeps nu points.
// Area and volume of the inscribed polyhedra approach the solid's as 1/n².
TEST(PrimitiveSurface, RoundSolidsApproachTheirSolids) {
    const double r = 1.5, h = 2.5;
    for (const RoundSolid& solid : kRoundSolids) {
        for (int32_t n : {8, 16, 32, 64}) {
            SCOPED_TRACE(std::string(solid.name) + " n=" + std::to_string(n));
            ParamSet params;
            params.setInt(10000, n);
            params.setInt(10001, n);
            params.setReal(solid.radiusId, r);
            if (solid.heightId) params.setReal(solid.heightId, h);
            MemoryMesh out;
            auto primitive = solid.make();
            mesh(*primitive, params, out);
            // There are n + 1 rows of n points, since the closing point of a ring is shared with
            // its first. For n = 8 that makes 72 points and 64 polygons.
            EXPECT_EQ(out.pointCount(), static_cast<uint32_t>((n + 1) * n));
            EXPECT_EQ(out.polygonCount(), static_cast<uint32_t>(n * n));
            const SurfaceMeasure m(out, solid.fromAxis);
            // The bound shrinks with the square of n, from 0.3125 at 8 to about 0.0049 at 64. A
            // surface that converged more slowly, or to another solid, would fail at the finer
            // counts.
            const double tolerance = 20.0 / (n * n);
            EXPECT_NEAR(m.area / solid.area(r, h), 1.0, tolerance);
            EXPECT_NEAR(m.volume / solid.volume(r, h), 1.0, tolerance);
            // Keeps the next check from passing merely because no polygon was measured.
            EXPECT_GT(m.measured, 0u);
            EXPECT_EQ(m.inward, 0u);
        }
    }
}

TEST(PrimitiveSurface, BoxClosesTheCube) {
    for (int32_t n : {1, 3}) {
        ParamSet params;
        params.setInt(10003, n);
        params.setVector(10600, {2, 2, 2});
        Box box;
        MemoryMesh out;
        mesh(box, params, out);
        // Each face has its own grid and shares no points with its neighbours: n = 1 gives 24
        // points and 6 polygons, n = 3 gives 96 and 54.
        EXPECT_EQ(out.pointCount(), static_cast<uint32_t>(6 * (n + 1) * (n + 1))) << n;
        EXPECT_EQ(out.polygonCount(), static_cast<uint32_t>(6 * n * n)) << n;
        const SurfaceMeasure m(out, false);
        // The faces are flat, so the result is exact up to rounding at any segment count: 6 · 2 ·
        // 2 = 24 for the area and 2³ = 8 for the volume.
        EXPECT_NEAR(m.area, 24.0, 1e-12) << n;
        EXPECT_NEAR(m.volume, 8.0, 1e-12) << n;
        // Here every polygon has to be measured, so the zero below covers the whole box.
        EXPECT_EQ(m.measured, out.polygonCount()) << n;
        EXPECT_EQ(m.inward, 0u) << n;
    }
}

// Faces +z, +x, -z, -x, +y, -y, each a 5 x 5 net from its (i, j) = (0, 0)
// corner to the opposite one.
TEST(PrimitiveSurface, BoxFacesInOrder) {
    const auto patches = boxPatches(4, {2, 2, 2});
    ASSERT_EQ(patches.size(), 6u);
    const Vector outward[6] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    // Each point's distance along the outward normal must be half the size, 1. This fixes both the
    // order of the faces and their sides.
    for (int face = 0; face < 6; ++face) {
        ASSERT_EQ(patches[face].size(), 25u) << face;
        for (const Vector& p : patches[face]) EXPECT_NEAR(dot(p, outward[face]), 1.0, 1e-12) << face;
    }
    // Exact comparison: on this face no rounding residue is expected. The two corners also fix the
    // direction in which the net runs.
    EXPECT_EQ(patches[0].front(), Vector(1, 1, 1));
    EXPECT_EQ(patches[0].back(), Vector(-1, -1, 1));
    // Face +x: (sz/2, b, -a) with the residue of cos(π/2) left in z:
    // python3 -c "import math; print(repr(-1 + math.cos(math.pi/2)))"
    EXPECT_EQ(patches[1].front(), Vector(1, 1, -0.9999999999999999));
}

// The box's template uses sx along u, sy along v and sz/2 as the offset on
// every face; only a uniform size closes it.
TEST(PrimitiveSurface, BoxSizeComponentsKeepTheirRoles) {
    // Three different sizes show which one each face uses. The +x face lies at 1.5, half of sz,
    // and not at 0.5, half of sx.
    const auto patches = boxPatches(1, {1, 2, 3});
    ASSERT_EQ(patches.size(), 6u);
    for (const Vector& p : patches[1]) EXPECT_NEAR(p.x, 1.5, 1e-12);   // sz/2
    expectNear(patches[1][0], {1.5, 1.0, -0.5}, 1e-12);               // (sz/2, sy/2, -sx/2)
    // The +y face has the same offset of 1.5, where half of sy would be 1.
    for (const Vector& p : patches[4]) EXPECT_NEAR(p.y, 1.5, 1e-12);
}

// Counts, orders, knots and ranges travel as ints; the knots are
// 0, 0 ... n, n.
TEST(PrimitiveSurface, PatchTokensOfTheDefaultSphere) {
    ParamSet params;
    Sphere sphere;
    ASSERT_TRUE(sphere.initParams(&params, 1.0));
    TokenRecorder tokens;
    EXPECT_EQ(sphere.evaluate(&params, &tokens, 0, nullptr, 1.0), 16);
    // Two views of the same tokens: one letter per token for the sequence, and the numbers of all
    // tokens but the points. Together they fix the header without comparing coordinates.
    std::string kinds;
    std::vector<int64_t> header;
    for (const auto& t : tokens.tokens) {
        kinds += t.kind;
        if (t.kind != 'p') header.push_back(t.number);
    }
    // One direction takes 13 tokens, matched one for one by u below: count, order, opening mark,
    // seven knots, closing mark and two range ends. Seven knots are the 5 points plus the order 2.
    // The string appears twice because u and v have equal counts.
    const std::string direction = "iimiiiiiiimii";
    EXPECT_EQ(kinds, "b" + direction + direction + "sm" + std::string(25, 'p') + "m");
    const std::vector<int64_t> u = {5, 2, '[', 0, 0, 1, 2, 3, 4, 4, ']', 0, 4};
    std::vector<int64_t> want = {16};
    want.insert(want.end(), u.begin(), u.end());
    want.insert(want.end(), u.begin(), u.end());
    want.insert(want.end(), {1, '[', ']'});
    EXPECT_EQ(header, want);

    const auto net = tokens.patchPoints()[0];
    // The first row collapses into the south pole: all five points lie at z = -0.5, the radius
    // being half of size 1.
    for (int i = 0; i < 5; ++i) expectNear(net[i], {0, 0, -0.5}, 1e-15);
    // The first and last point of each row coincide, which closes the ring at the seam.
    for (int row = 0; row < 5; ++row) expectNear(net[row * 5], net[row * 5 + 4], 1e-15);
    expectNear(net[2 * 5 + 1], {-0.5, 0, 0}, 1e-15);  // equator, a quarter turn from +y
}

// Primitives that follow one another with other segment counts each get
// the net of their own counts, to the last bit when a count comes back.
TEST(PrimitiveSurface, RoundNetsFollowTheirOwnCountsInAnyOrder) {
    // Sets the ids of both solids at once, so the same helper serves sphere and cylinder. A fresh
    // ParamSet and recorder per call leave nothing to carry over between nets except what the
    // primitives keep themselves.
    auto net = [](Simple& primitive, int32_t nu, int32_t nv) {
        ParamSet params;
        params.setInt(10000, nu);
        params.setInt(10001, nv);
        params.setReal(10100, 0.75);
        params.setReal(10300, 0.75);
        params.setReal(10301, 2.0);
        TokenRecorder tokens;
        primitive.evaluate(&params, &tokens, 0, nullptr, 1.0);
        return tokens.patchPoints().at(0);
    };
    Sphere sphere;
    Cylinder cylinder;
    // The first counts return only after another sphere net and a cylinder net. A net kept from
    // other counts would show up as a wrong size or wrong points.
    const auto first = net(sphere, 4, 4);
    const auto other = net(sphere, 7, 3);
    const auto tube = net(cylinder, 5, 2);
    const auto again = net(sphere, 4, 4);
    ASSERT_EQ(first.size(), again.size());
    // No tolerance here: a repeated net must equal the first one exactly, not just closely.
    for (size_t k = 0; k < first.size(); ++k) EXPECT_EQ(first[k], again[k]) << k;
    // Each net has one more point than segments in both directions: 8 · 4 = 32 for the sphere, 6 ·
    // 3 = 18 for the tube.
    ASSERT_EQ(other.size(), 8u * 4u);
    ASSERT_EQ(tube.size(), 6u * 3u);
    for (int j = 0; j <= 3; ++j) {
        for (int i = 0; i <= 7; ++i) {
            // The longitude starts at +y and turns towards -x; i = 7 comes back to the start. The
            // latitude runs from -π/2 at j = 0 to π/2 at j = 3, so rows go from the south pole to
            // the north pole.
            const double lambda = 2.0 * i * kPi / 7, phi = (j / 3.0 - 0.5) * kPi;
            expectNear(other[j * 8 + i],
                       {-std::sin(lambda) * 0.75 * std::cos(phi), std::cos(lambda) * 0.75 * std::cos(phi),
                        0.75 * std::sin(phi)},
                       1e-15);
        }
    }
    // Checks the tube's first row only, which is the bottom ring at z = -1, half of height 2.
    for (int i = 0; i <= 5; ++i) {
        const double lambda = 2.0 * i * kPi / 5;
        expectNear(tube[i], {-std::sin(lambda) * 0.75, std::cos(lambda) * 0.75, -1.0}, 1e-15);
    }
}

TEST(PrimitiveSurface, PlaneOrientations) {
    // Orientations 2 and 3 lie in the xz plane and face opposite sides. 7 has the same expected
    // corner and side as 0.
    struct Case {
        int32_t orientation;
        Vector first;
        Vector side;  // the u x v side
    } cases[] = {
        // python3 -c "import math; print(repr(-math.cos(math.pi/2)))"
        {2, {1, -6.123233995736766e-17, 1}, {0, -1, 0}},
        {3, {1, -6.123233995736766e-17, -1}, {0, 1, 0}},
        {0, {1, -1, 0}, {0, 0, -1}},
        {7, {1, -1, 0}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        ParamSet params;
        Plane plane;
        ASSERT_TRUE(plane.initParams(&params, 2.0));
        params.setInt(10401, c.orientation);
        TokenRecorder tokens;
        plane.evaluate(&params, &tokens, 0, nullptr, 1.0);
        // Compared exactly, including the tiny cosine residue in y. This runs on the default net,
        // before the segment counts are changed below.
        EXPECT_EQ(tokens.patchPoints().at(0).front(), c.first) << c.orientation;

        // Unequal counts would reveal swapped directions in the mesh: 4 · 3 = 12 points and 3 · 2
        // = 6 polygons.
        params.setInt(10000, 3);
        params.setInt(10001, 2);
        MemoryMesh out;
        mesh(plane, params, out);
        EXPECT_EQ(out.pointCount(), 12u);
        EXPECT_EQ(out.polygonCount(), 6u);
        for (uint32_t k = 0; k < out.polygonCount(); ++k) {
            const CPolygon q = out.getPolygon(k);
            // The cross product of the two diagonals uses all four corners, and its sign gives the
            // side. For a unit square a (0,0), b (1,0), c (1,1), d (0,1), the diagonals (1,1) and
            // (1,-1) give z = -2, so a counterclockwise quad points to -z.
            const Vector n = normalized(cross(out.getPoint(q.c) - out.getPoint(q.a),
                                              out.getPoint(q.b) - out.getPoint(q.d)));
            expectNear(n, c.side, 1e-12);
        }
        EXPECT_NEAR(SurfaceMeasure(out, false).area, 4.0, 1e-12);
    }
}

// A segment count below 1 (or none at all) is one segment.
TEST(PrimitiveSurface, SegmentCountsBelowOneAreOne) {
    // Zero and a negative count must both give one quad over the full 3 by 3 plane, hence the area
    // of 9.
    for (int32_t n : {0, -5}) {
        ParamSet params;
        params.setInt(10000, n);
        params.setInt(10001, n);
        params.setReal(10400, 3.0);
        Plane plane;
        MemoryMesh out;
        mesh(plane, params, out);
        EXPECT_EQ(out.pointCount(), 4u) << n;
        EXPECT_EQ(out.polygonCount(), 1u) << n;
        EXPECT_NEAR(SurfaceMeasure(out, false).area, 9.0, 1e-12) << n;
    }
    // Leaves 10003 unset on purpose: the box then has one quad per face, with four points each, 24
    // in all.
    ParamSet params;
    params.setVector(10600, {1, 1, 1});
    Box box;
    MemoryMesh out;
    mesh(box, params, out);
    EXPECT_EQ(out.pointCount(), 24u);
    EXPECT_EQ(out.polygonCount(), 6u);
    EXPECT_NEAR(SurfaceMeasure(out, false).volume, 1.0, 1e-12);
}

// Counts are capped, and a net beyond the element cap is refused.
TEST(PrimitiveSurface, HugeSegmentCountsWriteNothing) {
    // Declared before evaluate runs, so that its log lines are there to inspect.
    test::CapturedLog log;
    ParamSet params;
    params.setInt(10000, 2000000000);
    params.setInt(10001, 2000);
    params.setReal(10100, 1.0);
    Sphere sphere;
    TokenRecorder tokens;
    // The refusal shows only in the empty stream and the log; the returned type is still 16.
    EXPECT_EQ(sphere.evaluate(&params, &tokens, 0, nullptr, 1.0), 16);
    EXPECT_TRUE(tokens.tokens.empty());
    // Asserted first, since the loop below would pass on an empty log.
    ASSERT_FALSE(log.lines.empty());
    for (const auto& line : log.lines) EXPECT_EQ(line.substr(0, 2), "W:") << line;
}

TEST(PrimitiveSurface, BoxLogsBeforeAnyToken) {
    // Notes how many log lines exist when the first token arrives, which the finished log and
    // token list could not tell.
    struct Recorder : TokenRecorder {
        test::CapturedLog* log;
        // A value the test does not expect, so the final check also fails if begin is not called
        // on an empty recorder.
        size_t linesAtFirstToken = 99;
        GeometryStream& begin(uint32_t type) override {
            // Has to look before forwarding, because the base class is what records the token.
            if (tokens.empty()) linesAtFirstToken = log->lines.size();
            return TokenRecorder::begin(type);
        }
    };
    test::CapturedLog log;
    Recorder tokens;
    // The pointer has no initial value, so it must be set before evaluate reaches begin.
    tokens.log = &log;
    ParamSet params;
    params.setInt(10003, 1);
    Box box;
    box.evaluate(&params, &tokens, 0, nullptr, 1.0);
    EXPECT_EQ(log.lines, std::vector<std::string>{"D:Box::evaluate"});
    EXPECT_EQ(tokens.linesAtFirstToken, 1u);
}
