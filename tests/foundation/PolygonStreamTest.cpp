/*
 * The tests feed token sequences to a PolygonStream and check what reaches its MemoryMesh: points,
 * polygons, texture polygons, selections and log lines. The emit helpers write the tokens of one
 * block, some of them deliberately inconsistent. A finished block stays pending until flush(), a
 * following begin or the stream's destructor ends it, and only then is it written or refused. The
 * tests therefore flush or leave the stream's scope before they read the mesh. Because the
 * destructor writes too, the mesh is declared before its stream and so outlives it.
 */
#include "foundation/PolygonStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "CapturedLog.h"
#include "foundation/MemoryMesh.h"

namespace {

using sylvo::CPolygon;
using sylvo::Matrix4;
using sylvo::MemoryMesh;
using sylvo::PolygonStream;
using sylvo::TexturePolygon;
using sylvo::Vector;
using sylvo::test::CapturedLog;

// Points are listed row by row with u running fastest, uCount to a row, and uvs is a flat list of
// u, v, u, v in the same order. Nothing ties the counts to the length of the lists, which is how
// the misfit tests build bad patches. An empty uvs leaves the texture list out altogether.
struct Net {
    int32_t uCount = 0;
    int32_t vCount = 0;
    std::vector<Vector> points;
    std::vector<double> uvs;
    int32_t uOrder = 2;
    int32_t vOrder = 2;
};

// The token sequence of a patch: counts, orders, knot lists and ranges, then
// the control points and, when given, their (u, v) pairs.
void emitPatch(sylvo::GeometryStream& s, const Net& net) {
    s.begin(sylvo::PatchBlock);
    s.putInt(net.uCount).putInt(net.uOrder).putMarker('[');
    // The u knots number count + order: 4 points of order 2 give six reals, 0 to 5.
    for (int i = 0; i < net.uCount + net.uOrder; ++i) s.putReal(i);
    s.putMarker(']').putReal(0.0).putReal(1.0);
    // The v knot list holds two integers whatever vCount is, while the u list above holds reals.
    // Patches written this way are expected to mesh, so the stream must not reject a block over
    // the number or the kind of its knots.
    s.putInt(net.vCount).putInt(net.vOrder).putMarker('[').putInt(0).putInt(1).putMarker(']').putInt(0).putInt(1);
    s.setSubtype(sylvo::PointList).putMarker('[');
    for (const Vector& p : net.points) s.putPoint3(p);
    s.putMarker(']');
    if (!net.uvs.empty()) {
        s.setSubtype(sylvo::TextureList).putMarker('[');
        for (double value : net.uvs) s.putReal(value);
        s.putMarker(']');
    }
}

// The polygon count and the vertex counts can be set apart from the points, so that a caller can
// write a header that contradicts its list.
void emitOutline(sylvo::GeometryStream& s, const std::vector<Vector>& points, const std::vector<double>& uvs = {},
                 int32_t polygons = 1, std::vector<int32_t> counts = {}) {
    // An empty list means one polygon using all the points. A test that wants a vertex count of
    // zero must pass {0}, since {} would be replaced here.
    if (counts.empty()) counts = {static_cast<int32_t>(points.size())};
    s.begin(sylvo::PolygonBlock);
    s.putInt(polygons).putMarker('[');
    for (int32_t c : counts) s.putInt(c);
    s.putMarker(']').setSubtype(sylvo::PointList).putMarker('[');
    for (const Vector& p : points) s.putPoint3(p);
    s.putMarker(']');
    if (!uvs.empty()) {
        s.setSubtype(sylvo::TextureList).putMarker('[');
        for (double value : uvs) s.putReal(value);
        s.putMarker(']');
    }
}

// The indices are flat, four to a quad, and the header count is their number divided by 4. The
// texture list runs per quad corner and not per point, so a fitting one has 8 reals for each quad,
// even where quads share points.
void emitQuadMesh(sylvo::GeometryStream& s, const std::vector<int32_t>& indices, const std::vector<Vector>& points,
                  const std::vector<double>& uvs) {
    s.begin(sylvo::PolygonMeshBlock);
    s.putInt(static_cast<int32_t>(indices.size() / 4)).putMarker('[');
    for (int32_t i : indices) s.putInt(i);
    s.putMarker(']').setSubtype(sylvo::PointList).putMarker('[');
    for (const Vector& p : points) s.putPoint3(p);
    s.putMarker(']').setSubtype(sylvo::TextureList).putMarker('[');
    for (double value : uvs) s.putReal(value);
    s.putMarker(']');
}

// Both counts must be at least 2, as the spacing divides by u - 1 and v - 1. planarGrid(3, 2, 2.0,
// 1.0) gives points 0 to 2 at x = 0, 1, 2 with y = 0, and points 3 to 5 above them at y = 1. The
// orders keep their default of 2.
Net planarGrid(int32_t u, int32_t v, double width, double height) {
    Net net{u, v, {}, {}};
    for (int j = 0; j < v; ++j) {
        for (int i = 0; i < u; ++i) net.points.push_back({width * i / (u - 1), height * j / (v - 1), 0.0});
    }
    return net;
}

// A tube of v rings, each of u points with the last one back on the first
// (off by 1e-7, within the closing tolerance).
Net tube(int32_t u, int32_t v) {
    Net net{u, v, {}, {}};
    for (int j = 0; j < v; ++j) {
        for (int i = 0; i < u; ++i) {
            // Dividing by u - 1 makes the last point complete the turn. With u = 4 the angles are
            // 0, 120, 240 and 360 degrees, so a ring has three distinct points and one duplicate.
            const double a = 2 * std::numbers::pi * i / (u - 1);
            Vector p{std::cos(a), std::sin(a), double(j)};
            // The duplicate is set by hand to miss the first point slightly, so a test for exact
            // equality would not close the ring.
            if (i == u - 1) p = {1.0 + 1e-7, 0.0, double(j)};
            net.points.push_back(p);
        }
    }
    return net;
}

// Half the cross product of the diagonals has the quad's area as its length and its facing as its
// direction. For corners (0,1), (1,1), (1,0), (0,0) the diagonals are (1,-1) and (-1,-1), which
// gives z = -1: area 1, facing down.
Vector quadNormal(const MemoryMesh& mesh, const CPolygon& q) {
    const Vector a = mesh.getPoint(q.a), b = mesh.getPoint(q.b), c = mesh.getPoint(q.c), d = mesh.getPoint(q.d);
    return sylvo::cross(c - a, d - b) * 0.5;  // vector area of a planar quad
}

Vector uvw(double u, double v) { return {u, v, 0.0}; }

TEST(PolygonStreamPatch, GridsOfManySizes) {
    const int32_t sizes[][2] = {{2, 2}, {3, 2}, {2, 5}, {4, 3}, {7, 7}, {16, 3}};
    for (const auto& size : sizes) {
        for (bool closed : {false, true}) {
            // Tubes get two extra points per ring. The smallest size then has 4, which leaves
            // three distinct ones after closing; with only two, opposite points would average to
            // the axis and the facing check below would have no direction to compare with.
            const int32_t u = size[0] + (closed ? 2 : 0), v = size[1];
            const std::string what = std::to_string(u) + " x " + std::to_string(v) + (closed ? " tube" : " grid");
            MemoryMesh mesh;
            {
                PolygonStream stream(&mesh, 1);
                emitPatch(stream, closed ? tube(u, v) : planarGrid(u, v, 3.0, 2.0));
                EXPECT_TRUE(stream.flush()) << what;
            }
            // Closing drops the duplicate at the end of each row but keeps the quad that leads to
            // it. A 4 x 2 tube therefore has 6 points and still 3 quads.
            const uint32_t rowLength = closed ? u - 1 : u;
            ASSERT_EQ(mesh.pointCount(), uint32_t(v) * rowLength) << what;
            ASSERT_EQ(mesh.polygonCount(), uint32_t((u - 1) * (v - 1))) << what;
            double area = 0.0;
            for (uint32_t k = 0; k < mesh.polygonCount(); ++k) {
                const CPolygon q = mesh.getPolygon(k);
                for (uint32_t index : {q.a, q.b, q.c, q.d}) ASSERT_LT(index, mesh.pointCount()) << what;
                // A set drops repeats, so a size below 4 means that two corners share a point, as
                // a faulty wrap at the seam could cause.
                EXPECT_EQ(std::set<uint32_t>({q.a, q.b, q.c, q.d}).size(), 4u) << what << " quad " << k;
                const Vector n = quadNormal(mesh, q);
                if (closed) {
                    // The middle of a diagonal is the quad's centre, and without its z it points
                    // straight away from the tube's axis. A negative dot product therefore means
                    // that the quad faces inwards.
                    const Vector centre = (mesh.getPoint(q.a) + mesh.getPoint(q.c)) * 0.5;
                    EXPECT_LT(sylvo::dot(n, {centre.x, centre.y, 0.0}), 0.0) << what << " quad " << k;
                } else {
                    EXPECT_LT(n.z, 0.0) << what << " quad " << k;
                    // Facing down makes n.z negative, so its negation adds the quad's area.
                    area += -n.z;
                }
                const TexturePolygon t = mesh.getTexturePolygon(k);
                for (const Vector& c : {t.a, t.b, t.c, t.d}) {
                    EXPECT_TRUE(c.x >= 0 && c.x <= 1 && c.y >= 0 && c.y <= 1 && c.z == 0) << what;
                }
            }
            if (!closed) {
                // The grid measures 3 by 2. Together with the facing check, a sum of 6 shows that
                // the quads neither leave gaps nor overlap.
                EXPECT_NEAR(area, 6.0, 1e-12) << what;
            }
        }
    }
}

TEST(PolygonStreamPatch, QuadCornersAndGeneratedUVs) {
    MemoryMesh mesh;
    PolygonStream stream(&mesh, 1);
    emitPatch(stream, planarGrid(3, 2, 2.0, 1.0));
    ASSERT_TRUE(stream.flush());
    ASSERT_EQ(mesh.pointCount(), 6u);
    ASSERT_EQ(mesh.polygonCount(), 2u);
    // A quad starts in the upper row and goes round: (j + 1, i), (j + 1, i + 1), (j, i + 1), (j,
    // i). With 3 points per row, the first is 3, 4, 1, 0. The group is -1 as no material block
    // came before.
    EXPECT_EQ(mesh.getPolygon(0), (CPolygon{3, 4, 1, 0, -1}));
    EXPECT_EQ(mesh.getPolygon(1), (CPolygon{4, 5, 2, 1, -1}));
    // Without a texture list the coordinates are i / (u - 1) and j / (v - 1). Corner a of quad 0
    // is point 3, in column 0 of row 1, hence (0, 1).
    EXPECT_EQ(mesh.getTexturePolygon(0), (TexturePolygon{uvw(0, 1), uvw(0.5, 1), uvw(0.5, 0), uvw(0, 0)}));
    EXPECT_EQ(mesh.getTexturePolygon(1), (TexturePolygon{uvw(0.5, 1), uvw(1, 1), uvw(1, 0), uvw(0.5, 0)}));
}

TEST(PolygonStreamPatch, ClosedRowsWrapAndUseListedUVs) {
    Net net{4, 2, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {0, 0, 1}}, {}};
    // The pair differs for each of the eight listed points, so an expected value shows exactly
    // which listed point a corner took it from.
    for (int k = 0; k < 8; ++k) net.uvs.insert(net.uvs.end(), {0.1 * k, 0.2 + k});
    {
        MemoryMesh mesh;
        PolygonStream stream(&mesh, 1);
        emitPatch(stream, net);
        ASSERT_TRUE(stream.flush());
        ASSERT_EQ(mesh.pointCount(), 6u);
        ASSERT_EQ(mesh.polygonCount(), 3u);
        // With the duplicate gone, index 3 is the first point of the second row, which was listed
        // at index 4.
        EXPECT_EQ(mesh.getPoint(3), (Vector{0, 0, 1}));
        // Column 3 wraps to column 0 in rows of three: the upper row gives 5 and 3, the lower one
        // 0 and 2.
        EXPECT_EQ(mesh.getPolygon(2), (CPolygon{5, 3, 0, 2, -1}));
        // The closing quad takes the coordinates of the dropped duplicate.
        EXPECT_EQ(mesh.getTexturePolygon(2),
                  (TexturePolygon{uvw(0.1 * 6, 6.2), uvw(0.1 * 7, 7.2), uvw(0.1 * 3, 3.2), uvw(0.1 * 2, 2.2)}));
    }
    {
        MemoryMesh mesh;
        // With 0 as the second argument rows are not closed even if their ends meet, so all 8
        // points stay and the last quad uses 7 and 3 instead of wrapping.
        PolygonStream stream(&mesh, 0);
        emitPatch(stream, net);
        ASSERT_TRUE(stream.flush());
        EXPECT_EQ(mesh.pointCount(), 8u);
        EXPECT_EQ(mesh.getPolygon(2), (CPolygon{6, 7, 3, 2, -1}));
    }
    {
        // One row that does not close keeps every row open.
        net.points[7] = {0, 0, 1.01};
        MemoryMesh mesh;
        PolygonStream stream(&mesh, 1);
        emitPatch(stream, net);
        ASSERT_TRUE(stream.flush());
        // The second row ends at z = 1.01 but starts at z = 1. The first row still closes, yet its
        // duplicate is kept as well, because the quads count on one row length for the whole
        // patch.
        EXPECT_EQ(mesh.pointCount(), 8u);
    }
}

// Orders from 2 to count + 1 are accepted. The cases step outside that range on either side, or
// supply 8 points where the counts ask for 9.
TEST(PolygonStreamPatch, MisfitBlocksAreRefusedAndForgotten) {
    struct Case {
        const char* what;
        Net net;
    };
    Net oneShort = planarGrid(3, 3, 1, 1);
    oneShort.points.pop_back();
    Net orderOne = planarGrid(3, 3, 1, 1);
    orderOne.uOrder = 1;
    Net vOrderHigh = planarGrid(3, 3, 1, 1);
    vOrderHigh.vOrder = 5;
    Net negative = planarGrid(3, 3, 1, 1);
    negative.vOrder = -4;
    const Case cases[] = {{"one point short", oneShort}, {"u order 1", orderOne}, {"v order above count + 1", vOrderHigh},
                          {"negative order", negative}};
    for (const Case& c : cases) {
        CapturedLog log;
        MemoryMesh mesh;
        PolygonStream stream(&mesh, 1);
        emitPatch(stream, c.net);
        EXPECT_FALSE(stream.flush()) << c.what;
        EXPECT_EQ(mesh.pointCount(), 0u) << c.what;
        // Comparing the whole list also proves that the refusal is logged once and nothing else
        // is.
        EXPECT_EQ(log.lines,
                  std::vector<std::string>{"E:Wrong Number of Parameters supplied! Patch Data may be invalid."})
            << c.what;
        // The next patch starts from empty lists.
        emitPatch(stream, planarGrid(2, 2, 1, 1));
        EXPECT_TRUE(stream.flush()) << c.what;
        EXPECT_EQ(mesh.pointCount(), 4u) << c.what;
    }
}

TEST(PolygonStreamPatch, EmptyAndEdgeCounts) {
    MemoryMesh mesh;
    PolygonStream stream(&mesh, 1);
    // A zero count asks for 0 x 3 = 0 points, which the empty list satisfies, so the flush
    // succeeds with nothing to write.
    Net none{0, 3, {}, {}};
    emitPatch(stream, none);
    EXPECT_TRUE(stream.flush());
    // Two negative counts multiply to +6 and so agree with the six points given. The block must
    // still count as empty and not produce six points.
    Net bothNegative{-2, -3, std::vector<Vector>(6), {}};
    emitPatch(stream, bothNegative);
    EXPECT_TRUE(stream.flush());
    EXPECT_EQ(mesh.pointCount(), 0u);
    // Order count + 1: the points, but no quads.
    Net strip = planarGrid(3, 2, 1, 1);
    // With 3 points per row, 4 is the highest order that is still accepted.
    strip.uOrder = 4;
    emitPatch(stream, strip);
    EXPECT_TRUE(stream.flush());
    EXPECT_EQ(mesh.pointCount(), 6u);
    EXPECT_EQ(mesh.polygonCount(), 0u);
}

TEST(PolygonStreamOutline, SquareGoesIntoTheNamedSelection) {
    MemoryMesh mesh;
    // The mesh starts with two points and one polygon, so the outline's indices have to be
    // shifted: its points become 2 to 5 and its triangles polygons 1 and 2.
    mesh.appendSize(2, 1, nullptr, nullptr);
    PolygonStream stream(&mesh, 1);
    stream.begin(sylvo::AttributeBlock).setSubtype(sylvo::NameList).putName("cap");
    stream.begin(sylvo::MaterialBlock).putInt(4);
    emitOutline(stream, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 0, 1, 0, 1, 1, 0, 1});
    ASSERT_TRUE(stream.flush());
    EXPECT_EQ(stream.firstPoint(), 2u);
    ASSERT_EQ(mesh.pointCount(), 6u);
    ASSERT_EQ(mesh.polygonCount(), 3u);
    std::set<uint32_t> cornersUsed;
    for (uint32_t k = 1; k < 3; ++k) {
        const CPolygon p = mesh.getPolygon(k);
        // A triangle is stored as a quad whose last corner repeats the third, and its texture
        // polygon follows the same rule.
        EXPECT_EQ(p.d, p.c);
        EXPECT_EQ(p.group, 4);
        cornersUsed.insert({p.a, p.b, p.c});
        // A positive z shows that the triangles keep the anticlockwise direction of the outline.
        // Patch quads, by contrast, face down.
        EXPECT_GT(sylvo::cross(mesh.getPoint(p.b) - mesh.getPoint(p.a), mesh.getPoint(p.c) - mesh.getPoint(p.a)).z, 0.0);
        // The listed (u, v) of each corner is its point's (x, y) here.
        const TexturePolygon t = mesh.getTexturePolygon(k);
        EXPECT_EQ(t.a, mesh.getPoint(p.a));
        EXPECT_EQ(t.c, mesh.getPoint(p.c));
        EXPECT_EQ(t.d, t.c);
    }
    EXPECT_EQ(cornersUsed, (std::set<uint32_t>{2, 3, 4, 5}));
    // The selection holds mesh-wide polygon numbers, and polygon 0, which was there before, stays
    // out of it.
    EXPECT_EQ(mesh.selections().at("cap"), (std::set<uint32_t>{1, 2}));
}

// Six points would need 12 texture values and only 3 are given. The short list is ignored and does
// not make the outline fail, unlike in a quad mesh.
TEST(PolygonStreamOutline, WithoutUVsOrNameNothingMoreIsWritten) {
    MemoryMesh mesh;
    PolygonStream stream(&mesh, 1);
    emitOutline(stream, {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}}, {0, 0, 1});
    ASSERT_TRUE(stream.flush());
    // An outline of n corners splits into n - 2 triangles, so this L shape of six gives 4.
    EXPECT_EQ(mesh.polygonCount(), 4u);
    EXPECT_EQ(mesh.getTexturePolygon(0), TexturePolygon{});
    EXPECT_TRUE(mesh.selections().empty());
}

// Written straight into a mesh whose memory held other values before, an
// outline without UVs still gets zero texture polygons.
TEST(PolygonStreamOutline, UnlistedUVsAreZeroInReusedMemory) {
    MemoryMesh mesh;
    {
        PolygonStream stream(&mesh, 1);
        Net net = planarGrid(3, 3, 1.0, 1.0);
        // Nine points need 18 values, so the list fits and is used in place of generated
        // coordinates.
        net.uvs.assign(18, 0.25);
        emitPatch(stream, net);
    }
    // This proves that values other than zero really were stored; without it the zero check at the
    // end could pass for the wrong reason.
    ASSERT_EQ(mesh.getTexturePolygon(0).a, uvw(0.25, 0.25));
    ASSERT_TRUE(mesh.resize(0, 0));
    PolygonStream stream(&mesh, 1);
    emitOutline(stream, {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}});
    ASSERT_TRUE(stream.flush());
    ASSERT_EQ(mesh.polygonCount(), 4u);
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(mesh.getTexturePolygon(i), TexturePolygon{}) << i;
}

// Two points cannot be triangulated, so the flush fails and logs the outline. Numbers appear with
// six significant digits, and very large or small ones in exponent form: 1234567 becomes
// 1.23457e+06.
TEST(PolygonStreamOutline, TriangulationErrorListsThePoints) {
    CapturedLog log;
    MemoryMesh mesh;
    PolygonStream stream(&mesh, 1);
    emitOutline(stream, {{1.23456789, -0.5, 1e-7}, {1e6, 1234567.0, 0}});
    EXPECT_FALSE(stream.flush());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"D:Triangulation Error", "D:(1.23457, -0.5, 1e-07)",
                                                   "D:(1e+06, 1.23457e+06, 0)"}));
    EXPECT_EQ(mesh.pointCount(), 0u);
}

TEST(PolygonStreamOutline, MisfitBlocksLeaveTheMeshAsItWas) {
    const std::vector<Vector> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    struct Case {
        const char* what;
        int32_t polygons;
        std::vector<int32_t> counts;
        std::vector<Vector> points;
    };
    // An outline block takes one polygon with one vertex count, equal to the number of points and
    // not zero. The last case meets all of that but its edges cross at (0.5, 0.5), so it fails
    // only in the triangulation.
    const Case cases[] = {
        {"no polygons", 0, {4}, square},
        {"two polygons", 2, {4}, square},
        {"two vertex counts", 1, {4, 4}, square},
        {"count of points differs", 1, {5}, square},
        {"negative count", 1, {-4}, square},
        {"no points", 1, {0}, {}},
        {"self-intersecting", 1, {4}, {{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}}},
    };
    for (const Case& c : cases) {
        MemoryMesh mesh;
        // Starting with one point and one polygon tells an untouched mesh from one that was
        // cleared on failure.
        mesh.appendSize(1, 1, nullptr, nullptr);
        PolygonStream stream(&mesh, 1);
        emitOutline(stream, c.points, {}, c.polygons, c.counts);
        EXPECT_FALSE(stream.flush()) << c.what;
        EXPECT_EQ(mesh.pointCount(), 1u) << c.what;
        EXPECT_EQ(mesh.polygonCount(), 1u) << c.what;
        emitOutline(stream, square);
        EXPECT_TRUE(stream.flush()) << c.what << ": the next outline";
        // The polygon from the start plus two triangles of the square: the refused block has left
        // nothing behind in the stream.
        EXPECT_EQ(mesh.polygonCount(), 3u) << c.what;
    }
}

TEST(PolygonStreamQuadMesh, QuadsFollowTheIndexOrder) {
    CapturedLog log;
    MemoryMesh mesh;
    PolygonStream stream(&mesh, 1);
    stream.begin(sylvo::MaterialBlock).putInt(2);
    const std::vector<Vector> points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}, {2, 1, 0}};
    std::vector<double> uvs;
    // Sixteenths are exact in binary, so the coordinates can be compared for equality.
    for (int k = 0; k < 16; ++k) uvs.push_back(k / 16.0);
    emitQuadMesh(stream, {0, 1, 2, 3, 1, 4, 5, 2}, points, uvs);
    ASSERT_TRUE(stream.flush());
    ASSERT_EQ(mesh.polygonCount(), 2u);
    // The corners stay in the order given, without the reversal seen in patches. Quad 1 takes
    // texture values from position 8 on, eight per quad, although it shares points 1 and 2 with
    // quad 0.
    EXPECT_EQ(mesh.getPolygon(1), (CPolygon{1, 4, 5, 2, 2}));
    EXPECT_EQ(mesh.getTexturePolygon(1), (TexturePolygon{uvw(8 / 16.0, 9 / 16.0), uvw(10 / 16.0, 11 / 16.0),
                                                         uvw(12 / 16.0, 13 / 16.0), uvw(14 / 16.0, 15 / 16.0)}));
    EXPECT_EQ(mesh.getPoint(5), (Vector{2, 1, 0}));
    EXPECT_EQ(log.lines, std::vector<std::string>{"D:PolygonStream: Polygons 2 Points 6"});
}

TEST(PolygonStreamQuadMesh, MisfitBlocksLeaveTheMeshAsItWas) {
    const std::vector<Vector> points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    struct Case {
        const char* what;
        std::vector<int32_t> indices;
        size_t uvCount;
    };
    // One quad needs 8 texture values, and four points allow indices 0 to 3. The negative index
    // needs a refusal of its own kind: turned into an unsigned number it would be far past the
    // end.
    const Case cases[] = {
        {"short texture list", {0, 1, 2, 3}, 7},
        {"index past the points", {0, 1, 2, 4}, 8},
        {"negative index", {0, -1, 2, 3}, 8},
    };
    for (const Case& c : cases) {
        MemoryMesh mesh;
        PolygonStream stream(&mesh, 1);
        emitQuadMesh(stream, c.indices, points, std::vector<double>(c.uvCount, 0.5));
        EXPECT_FALSE(stream.flush()) << c.what;
        EXPECT_EQ(mesh.pointCount(), 0u) << c.what;
    }
}

TEST(PolygonStream, BlocksUseTheTransformAndMaterialInForceAtTheirEnd) {
    MemoryMesh mesh;
    PolygonStream stream(&mesh, 1);
    stream.begin(sylvo::PushGroup);
    stream.begin(sylvo::TransformBlock).putMatrix(Matrix4::translation({10, 0, 0}));
    stream.begin(sylvo::MaterialBlock).putInt(3);
    // Nothing is written yet. The patch waits for the next begin, and the transform and material
    // that count are those in force at that moment.
    emitPatch(stream, planarGrid(2, 2, 1, 1));
    stream.begin(sylvo::PopGroup);  // flushes the patch before popping
    emitPatch(stream, planarGrid(2, 2, 1, 1));
    stream.begin(sylvo::PushMatrix);  // the second patch, after the pop, is not moved
    ASSERT_TRUE(stream.flush());
    ASSERT_EQ(mesh.pointCount(), 8u);
    // Point 1 lies at (1, 0, 0) and is moved by 10 in x. Point 5 is the same corner of the second
    // patch, four points later, and stays in place.
    EXPECT_EQ(mesh.getPoint(1), (Vector{11, 0, 0}));
    EXPECT_EQ(mesh.getPolygon(0).group, 3);
    EXPECT_EQ(mesh.getPoint(5), (Vector{1, 0, 0}));
    // The pop brings back the material from before the push, which is none.
    EXPECT_EQ(mesh.getPolygon(1).group, -1);
}

TEST(PolygonStream, FlushingTwiceOrDestroyingWritesOnce) {
    MemoryMesh mesh;
    {
        PolygonStream stream(&mesh, 1);
        emitPatch(stream, planarGrid(2, 2, 1, 1));
        EXPECT_TRUE(stream.flush());
        // With nothing pending a flush still reports success, and it must not write the first
        // patch again.
        EXPECT_TRUE(stream.flush());
        // This patch is left for the destructor, which brings the totals to 13 points and 5
        // polygons.
        emitPatch(stream, planarGrid(3, 3, 1, 1));
    }
    EXPECT_EQ(mesh.pointCount(), 4u + 9u);
    EXPECT_EQ(mesh.polygonCount(), 1u + 4u);
    // A stack block before begin flushes nothing.
    PolygonStream stream(&mesh, 1);
    stream.begin(sylvo::PushMatrix);
    stream.begin(sylvo::PopMatrix);
    EXPECT_TRUE(stream.flush());
    EXPECT_EQ(mesh.pointCount(), 13u);
}

TEST(PolygonStream, IntsInATextureListAreNotRecorded) {
    MemoryMesh mesh;
    PolygonStream stream(&mesh, 1);
    Net net = planarGrid(2, 2, 1, 1);
    emitPatch(stream, net);
    stream.setSubtype(sylvo::TextureList).putMarker('[');
    for (int k = 0; k < 8; ++k) stream.putInt(1);  // would make a full list as reals
    stream.putMarker(']');
    ASSERT_TRUE(stream.flush());
    EXPECT_EQ(mesh.getTexturePolygon(0).b, uvw(1, 1));  // generated, not the listed 1s
    // This is the corner that decides. Corner b would be (1, 1) either way, while d would also be
    // (1, 1) had the integers been taken.
    EXPECT_EQ(mesh.getTexturePolygon(0).d, uvw(0, 0));
}

// A mesh deriving from MemoryMesh decides its own growth: the stream grows
// it through appendSize and its virtual resize like any other sink.
TEST(PolygonStream, DerivedInMemoryMeshGrowsThroughItsResize) {
    struct CountingMesh : MemoryMesh {
        bool resize(uint32_t points, uint32_t polygons) override {
            ++resizes;
            // The call is counted before the limit is tested, so a refused resize counts too.
            return polygons <= 2 && MemoryMesh::resize(points, polygons);
        }
        int resizes = 0;
    } mesh;
    PolygonStream stream(&mesh, 1);
    emitPatch(stream, planarGrid(3, 2, 2.0, 1.0));
    EXPECT_TRUE(stream.flush());
    // A second patch would need 4 polygons in all, above the limit of 2, so the resize refuses and
    // the mesh keeps its first patch.
    emitPatch(stream, planarGrid(3, 2, 2.0, 1.0));
    CapturedLog log;
    EXPECT_FALSE(stream.flush());
    // One call per flush: the points and polygons of a block are requested together, and a refusal
    // is not tried again.
    EXPECT_EQ(mesh.resizes, 2);
    EXPECT_EQ(mesh.polygonCount(), 2u);
    EXPECT_EQ(log.lines, std::vector<std::string>{"E:Memory Allocation failed!"});
}

TEST(PolygonStream, NullSinkWritesNothing) {
    PolygonStream stream(nullptr, 1);
    emitPatch(stream, planarGrid(2, 2, 1, 1));
    EXPECT_FALSE(stream.flush());
    // This outline is never flushed, so the destructor has to cope with the missing mesh as well.
    emitOutline(stream, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
}

// The header of putBilinearHeader, token by token.
void emitBilinearHeader(sylvo::GeometryStream& s, int32_t nu, int32_t nv) {
    for (int32_t n : {nu, nv}) {
        s.putInt(n + 1).putInt(2).putMarker('[').putInt(0);
        for (int32_t k = 0; k <= n; ++k) s.putInt(k);
        s.putInt(n).putMarker(']').putInt(0).putInt(n);
    }
}

// A failed ASSERT returns from this helper only, so the caller goes on. It also keeps the loops
// from reading past the end of the smaller mesh.
void expectSameMesh(const MemoryMesh& a, const MemoryMesh& b, const std::string& what) {
    ASSERT_EQ(a.pointCount(), b.pointCount()) << what;
    ASSERT_EQ(a.polygonCount(), b.polygonCount()) << what;
    for (uint32_t k = 0; k < a.pointCount(); ++k) EXPECT_EQ(a.getPoint(k), b.getPoint(k)) << what;
    for (uint32_t k = 0; k < a.polygonCount(); ++k) {
        const CPolygon p = a.getPolygon(k), q = b.getPolygon(k);
        EXPECT_TRUE(p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.group == q.group) << what;
        EXPECT_EQ(a.getTexturePolygon(k), b.getTexturePolygon(k)) << what;
    }
}

// The one-step header and point list mesh exactly as their tokens do, also
// where the header does not follow the patch's begin and so goes token by token.
TEST(PolygonStreamPatch, OneStepHeaderAndPointsMeshAsTheirTokens) {
    struct Case {
        int32_t nu, nv;
        bool tube;
        bool strayCount;  // a count before the header
    };
    const Case cases[] = {{1, 1, false, false}, {4, 4, false, false}, {6, 2, true, false},
                          {40, 3, false, false}, {3, 2, false, true}};
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.nu) + " x " + std::to_string(c.nv);
        // The header counts steps, the net counts points, hence the + 1 in both directions.
        const Net net = c.tube ? tube(c.nu + 1, c.nv + 1) : planarGrid(c.nu + 1, c.nv + 1, 2.0, 1.0);
        MemoryMesh byTokens, inOneStep;
        {
            PolygonStream stream(&byTokens, 1);
            stream.begin(sylvo::PatchBlock);
            // The extra 9 moves the tokens that follow out of their places, so neither way of
            // writing the patch yields a mesh.
            if (c.strayCount) stream.putInt(9);
            emitBilinearHeader(stream, c.nu, c.nv);
            stream.setSubtype(sylvo::PointList).putMarker('[');
            for (const Vector& p : net.points) stream.putPoint3(p);
            stream.putMarker(']');
        }
        {
            PolygonStream stream(&inOneStep, 1);
            stream.begin(sylvo::PatchBlock);
            if (c.strayCount) stream.putInt(9);
            stream.putBilinearHeader(c.nu, c.nv).setSubtype(sylvo::PointList).putMarker('[');
            stream.putPoints3(net.points.data(), net.points.size()).putMarker(']');
        }
        // Two empty meshes would compare as equal. This makes sure that the regular cases do
        // produce points and only the case with the stray count does not.
        EXPECT_EQ(inOneStep.pointCount() == 0, c.strayCount) << what;
        expectSameMesh(byTokens, inOneStep, what);
    }
}

// Random token soup: whatever arrives, the stream neither crashes nor hands
// the mesh a polygon that names a point it does not have.
TEST(PolygonStream, RandomTokenSequencesStayInBounds) {
    // The seed is fixed, so the engine repeats its sequence and a failing round can be run again.
    std::mt19937 random(7);
    const uint32_t types[] = {0, 1, 4, 5, 6, 7, 8, 9, 10, 16, 99};
    for (int round = 0; round < 300; ++round) {
        MemoryMesh mesh;
        {
            PolygonStream stream(&mesh, random() % 2);
            for (int t = 0; t < 200; ++t) {
                const double value = std::uniform_real_distribution<double>(-3, 6)(random);
                switch (random() % 9) {
                case 0: stream.begin(types[random() % std::size(types)]); break;
                // The range is -2 to 6, so that negative, zero and small plausible counts all turn
                // up, some of which fit the short lists that come about by chance.
                case 1: stream.putInt(static_cast<int32_t>(random() % 9) - 2); break;
                case 2: stream.putReal(random() % 7 ? value : std::nan("")); break;
                case 3: stream.setSubtype(1u << (random() % 3)); break;
                case 4: stream.putMarker(random() % 2 ? '[' : ']'); break;
                case 5: stream.putPoint3({value, value * value, std::sin(value)}); break;
                case 6: stream.putPoint4({value, 1, value, 1}); break;
                case 7: stream.putMatrix(Matrix4::rotateX(value)); break;
                default: stream.putName("n"); break;
                }
            }
        }
        // The stream's scope has ended, so the block that was still pending has been dealt with
        // too.
        for (uint32_t k = 0; k < mesh.polygonCount(); ++k) {
            const CPolygon p = mesh.getPolygon(k);
            for (uint32_t index : {p.a, p.b, p.c, p.d}) ASSERT_LT(index, mesh.pointCount()) << "round " << round;
        }
    }
}

}  // namespace
