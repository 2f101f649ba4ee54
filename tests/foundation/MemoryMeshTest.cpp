/*
 * Exercises the in-memory mesh through its public calls: growth and shrinking, index bounds,
 * copies, grid textures, selections and the bounding box. Counts are checked after refused calls
 * too, since a refusal has to leave the mesh as it was. The grid tests share three helpers:
 * meshWithGrid builds a mesh whose polygons 2 to 7 form a grid, gridCorners states the expected
 * corners, and expectGrid compares the two.
 */
#include "foundation/MemoryMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

using sylvo::CPolygon;
using sylvo::EditableMesh;
using sylvo::MemoryMesh;
using sylvo::PolygonMesh;
using sylvo::PolygonSink;
using sylvo::TexturePolygon;
using sylvo::Vector;

TEST(MemoryMesh, NewMeshIsEmptyAndInvalid) {
    MemoryMesh mesh;
    EXPECT_EQ(mesh.pointCount(), 0u);
    EXPECT_EQ(mesh.polygonCount(), 0u);
    EXPECT_TRUE(mesh.selections().empty());
    EXPECT_TRUE(mesh.isInvalid());
    EXPECT_FALSE(mesh.isValid());
    // The corners start with values no empty box would produce, so a refused call that still
    // cleared or filled its outputs would be noticed.
    Vector lo(7, 7, 7), hi(8, 8, 8);
    EXPECT_FALSE(mesh.getBoundingBox(&lo, &hi));
    EXPECT_EQ(lo, Vector(7, 7, 7));
    EXPECT_EQ(hi, Vector(8, 8, 8));
}

TEST(MemoryMesh, AppendSizeReportsFirstIndicesAndZeroesNewEntries) {
    MemoryMesh mesh;
    ASSERT_TRUE(mesh.resize(5, 2));
    ASSERT_TRUE(mesh.setPoint(4, {1, 2, 3}));
    ASSERT_TRUE(mesh.setPolygon(1, {1, 2, 3, 4, 9}));
    uint32_t firstPoint = 99, firstPolygon = 99;
    // The first new indices are the old counts, 5 and 2, and the totals become 5 + 3 = 8 points
    // and 2 + 1 = 3 polygons. The starting 99 proves that both outputs were written.
    ASSERT_TRUE(mesh.appendSize(3, 1, &firstPoint, &firstPolygon));
    EXPECT_EQ(firstPoint, 5u);
    EXPECT_EQ(firstPolygon, 2u);
    EXPECT_EQ(mesh.pointCount(), 8u);
    EXPECT_EQ(mesh.polygonCount(), 3u);
    EXPECT_EQ(mesh.getPoint(4), Vector(1, 2, 3));
    EXPECT_EQ(mesh.getPolygon(1), (CPolygon{1, 2, 3, 4, 9}));
    for (uint32_t i = 5; i < 8; ++i) EXPECT_EQ(mesh.getPoint(i), Vector());
    EXPECT_EQ(mesh.getPolygon(2), (CPolygon{0, 0, 0, 0, 0}));
    EXPECT_EQ(mesh.getTexturePolygon(2), TexturePolygon());
}

// A mesh that overrides resize decides every growth, also through appendSize.
TEST(MemoryMesh, AppendSizeGrowsThroughTheVirtualResize) {
    struct CappedMesh : MemoryMesh {
        bool resize(uint32_t points, uint32_t polygons) override {
            // Counted before the limit is tested, so a refused growth counts too.
            ++calls;
            return points <= 4 && MemoryMesh::resize(points, polygons);
        }
        int calls = 0;
    } mesh;
    uint32_t firstPoint = 99, firstPolygon = 99;
    EXPECT_TRUE(mesh.appendSize(3, 1, &firstPoint, &firstPolygon));
    // This asks for 3 + 3 = 6 points, above the cap of 4; the && then skips the base resize, so
    // the mesh stays at 3 points and 1 polygon.
    EXPECT_FALSE(mesh.appendSize(3, 1, &firstPoint, &firstPolygon));
    EXPECT_EQ(mesh.calls, 2);
    EXPECT_EQ(mesh.pointCount(), 3u);
    EXPECT_EQ(mesh.polygonCount(), 1u);
}

// The writer's roads grow without resize and without setting entries; the
// first indices and the limits are those of appendSize.
TEST(MemoryMesh, AppendUnsetReportsFirstIndicesAndKeepsEarlierEntries) {
    MemoryMesh mesh;
    ASSERT_TRUE(mesh.resize(5, 2));
    ASSERT_TRUE(mesh.setPoint(4, {1, 2, 3}));
    uint32_t firstPoint = 99, firstPolygon = 99;
    ASSERT_TRUE(mesh.appendUnset(40, 30, &firstPoint, &firstPolygon));
    EXPECT_EQ(firstPoint, 5u);
    EXPECT_EQ(firstPolygon, 2u);
    EXPECT_EQ(mesh.pointCount(), 45u);
    EXPECT_EQ(mesh.polygonCount(), 32u);
    // Points 5 to 43 are not read, because appendUnset promises no value for them until they are
    // written.
    EXPECT_EQ(mesh.getPoint(4), Vector(1, 2, 3));
    EXPECT_TRUE(mesh.writePoint(44, {7, 8, 9}));
    EXPECT_EQ(mesh.getPoint(44), Vector(7, 8, 9));
    EXPECT_FALSE(mesh.writePoint(45, {}));
    EXPECT_FALSE(mesh.writePolygon(32, {}));
    EXPECT_FALSE(mesh.writeTexturePolygon(32, {}));

    // In 32 bits 45 + UINT32_MAX wraps to 44 and 32 + UINT32_MAX to 31, so an unchecked sum would
    // pass for a smaller mesh.
    EXPECT_FALSE(mesh.appendUnset(UINT32_MAX, 0, &firstPoint, &firstPolygon));
    EXPECT_FALSE(mesh.appendUnset(0, UINT32_MAX, &firstPoint, &firstPolygon));
    EXPECT_FALSE(mesh.appendGrid(UINT32_MAX, 1, 1, &firstPoint, &firstPolygon));
    // 65536 * 65536 is 2^32, which wraps to 0 in 32 bits and would look like an empty grid.
    EXPECT_FALSE(mesh.appendGrid(0, 65536, 65536, &firstPoint, &firstPolygon));
    EXPECT_EQ(mesh.pointCount(), 45u);
    EXPECT_EQ(mesh.polygonCount(), 32u);
}

// Entries dropped by shrinking read as zero when the mesh grows again.
TEST(MemoryMesh, RegrowthAfterShrinkingIsZero) {
    MemoryMesh mesh;
    ASSERT_TRUE(mesh.resize(40, 40));
    for (uint32_t i = 0; i < 40; ++i) {
        mesh.setPoint(i, {1, 1, 1});
        mesh.setPolygon(i, {1, 1, 1, 1, 1});
        mesh.setTexturePolygon(i, {{1, 1, 1}, {}, {}, {}});
    }
    // Entries 3 to 39 are dropped here and must come back as zero, while 0 to 2 keep their values.
    ASSERT_TRUE(mesh.resize(3, 3));
    ASSERT_TRUE(mesh.resize(40, 40));
    for (uint32_t i = 3; i < 40; ++i) {
        ASSERT_EQ(mesh.getPoint(i), Vector()) << i;
        ASSERT_EQ(mesh.getPolygon(i), (CPolygon{0, 0, 0, 0, 0})) << i;
        ASSERT_EQ(mesh.getTexturePolygon(i), TexturePolygon()) << i;
    }
    EXPECT_EQ(mesh.getPoint(2), Vector(1, 1, 1));
}

// A copy holds its own entries.
TEST(MemoryMesh, CopiesAreIndependent) {
    MemoryMesh mesh;
    ASSERT_TRUE(mesh.resize(20, 20));
    mesh.setPoint(19, {1, 2, 3});
    mesh.setSelection("a", {1});
    MemoryMesh copy = mesh;
    copy.setPoint(19, {4, 5, 6});
    EXPECT_EQ(mesh.getPoint(19), Vector(1, 2, 3));
    EXPECT_EQ(copy.getPoint(19), Vector(4, 5, 6));
    EXPECT_EQ(copy.pointCount(), 20u);
    EXPECT_EQ(copy.selections(), mesh.selections());
}

namespace {

// The corners of quad (i, r) of a grid of columns x rows quads, written out
// from the rule: (i/columns, (r+1)/rows), ((i+1)/columns, (r+1)/rows),
// ((i+1)/columns, r/rows), (i/columns, r/rows).
TexturePolygon gridCorners(uint32_t i, uint32_t r, uint32_t columns, uint32_t rows) {
    // The casts keep the division from truncating. For quad (1, 0) of 3 x 2 this gives u from 1/3
    // to 2/3 and v from 0 to 1/2, so the corners run (1/3, 1/2), (2/3, 1/2), (2/3, 0), (1/3, 0).
    const double u0 = double(i) / columns, u1 = double(i + 1) / columns;
    const double v0 = double(r) / rows, v1 = double(r + 1) / rows;
    return {{u0, v1, 0}, {u1, v1, 0}, {u1, v0, 0}, {u0, v0, 0}};
}

// A mesh of 2 polygons with stored texture polygons, then a grid of 3 x 2,
// given to polygons grown with their storage or, by appendGrid, without it.
MemoryMesh meshWithGrid(bool appended = false) {
    MemoryMesh mesh;
    mesh.resize(4, 2);
    mesh.setTexturePolygon(0, {{9, 9, 9}, {}, {}, {}});
    uint32_t firstPoint = 0, firstPolygon = 0;
    if (appended) {
        EXPECT_TRUE(mesh.appendGrid(5, 3, 2, &firstPoint, &firstPolygon));
        EXPECT_EQ(firstPoint, 4u);
        EXPECT_EQ(firstPolygon, 2u);
        EXPECT_EQ(mesh.pointCount(), 9u);
        EXPECT_EQ(mesh.polygonCount(), 8u);
    } else {
        // The six polygons have to exist first: writeGridTextures gives corners only to polygons
        // at the end of the mesh, here from firstPolygon = 2 up to the count of 8.
        mesh.appendUnset(0, 6, &firstPoint, &firstPolygon);
        EXPECT_TRUE(mesh.writeGridTextures(firstPolygon, 3, 2));
    }
    return mesh;
}

// Quads are numbered row by row, so k % 3 is the column and k / 3 the row: k = 4 is polygon 6,
// column 1, row 1. The skip argument counts within the grid, not the mesh, and a number above 5,
// such as 99, skips nothing.
void expectGrid(const MemoryMesh& mesh, uint32_t skip, const char* what) {
    for (uint32_t k = 0; k < 6; ++k) {
        if (k == skip) continue;
        EXPECT_EQ(mesh.getTexturePolygon(2 + k), gridCorners(k % 3, k / 3, 3, 2)) << what << " " << k;
    }
}

}  // namespace

// A grid's texture polygons read as the rule gives them, before and after
// one of them is overwritten, a copy is made or the mesh shrinks into it.
TEST(MemoryMesh, GridTexturesReadAsGenerated) {
    for (bool appended : {false, true}) {
        SCOPED_TRACE(appended ? "appendGrid" : "writeGridTextures");
        MemoryMesh mesh = meshWithGrid(appended);
        EXPECT_EQ(mesh.getTexturePolygon(0).a, Vector(9, 9, 9));
        expectGrid(mesh, 99, "fresh");
        EXPECT_EQ(mesh.getTexturePolygon(8), TexturePolygon());  // beyond the end

        // The copy is taken before the write below, so it has to keep the generated corners of
        // polygon 4.
        MemoryMesh copy = mesh;
        expectGrid(copy, 99, "copy");

        ASSERT_TRUE(mesh.setTexturePolygon(4, {{7, 7, 7}, {}, {}, {}}));
        EXPECT_EQ(mesh.getTexturePolygon(4).a, Vector(7, 7, 7));
        // Polygon 4 is quad 4 - 2 = 2 of the grid, the one to skip.
        expectGrid(mesh, 2, "after a write");
        expectGrid(copy, 99, "copy after a write to the original");

        ASSERT_TRUE(copy.resize(4, 5));  // cuts the grid after its third quad
        // Growing back to 8 polygons reaches the grid's former end, yet polygons 5 to 7 must read
        // as zero rather than continue the grid.
        ASSERT_TRUE(copy.resize(4, 8));
        for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(copy.getTexturePolygon(2 + k), gridCorners(k, 0, 3, 2)) << k;
        for (uint32_t p = 5; p < 8; ++p) EXPECT_EQ(copy.getTexturePolygon(p), TexturePolygon()) << p;

        // A second grid and plain polygons behind the first; writes into
        // the first grid and behind both leave the second one as generated.
        MemoryMesh grown = meshWithGrid(appended);
        uint32_t firstPoint = 0, firstPolygon = 0;
        // The 2 x 1 grid becomes polygons 8 and 9 and the plain polygon after it is 10, which
        // makes 11 the first index past the end.
        ASSERT_TRUE(grown.appendGrid(0, 2, 1, &firstPoint, &firstPolygon));
        ASSERT_TRUE(grown.appendUnset(0, 1, &firstPoint, &firstPolygon));
        ASSERT_TRUE(grown.writeTexturePolygon(10, {{5, 5, 5}, {}, {}, {}}));
        ASSERT_TRUE(grown.writeTexturePolygon(3, {{6, 6, 6}, {}, {}, {}}));
        EXPECT_EQ(grown.getTexturePolygon(10).a, Vector(5, 5, 5));
        EXPECT_EQ(grown.getTexturePolygon(3).a, Vector(6, 6, 6));
        expectGrid(grown, 1, "first grid after a write");
        for (uint32_t k = 0; k < 2; ++k) EXPECT_EQ(grown.getTexturePolygon(8 + k), gridCorners(k, 0, 2, 1)) << k;
        EXPECT_FALSE(grown.writeTexturePolygon(11, {}));
    }
}

TEST(MemoryMesh, GridTexturesOnlyForTheLastPolygons) {
    MemoryMesh mesh = meshWithGrid();
    EXPECT_FALSE(mesh.writeGridTextures(0, 2, 1));  // overlaps stored ones and the grid
    EXPECT_FALSE(mesh.writeGridTextures(6, 1, 1));  // not the last polygons
    EXPECT_FALSE(mesh.writeGridTextures(8, 1, 1));  // beyond the end
    // 0 * 4 quads starting at the count of 8 end exactly at the end, so the request is accepted
    // and changes nothing.
    EXPECT_TRUE(mesh.writeGridTextures(8, 0, 4));   // an empty grid
    expectGrid(mesh, 99, "after refusals");
}

TEST(MemoryMesh, ShrinkDropsEntriesFromTheEnd) {
    MemoryMesh mesh;
    ASSERT_TRUE(mesh.resize(3, 2));
    mesh.setPoint(0, {1, 0, 0});
    mesh.setPoint(2, {3, 0, 0});
    mesh.setTexturePolygon(0, {{1, 1, 0}, {}, {}, {}});
    ASSERT_TRUE(mesh.resize(1, 1));
    EXPECT_EQ(mesh.pointCount(), 1u);
    EXPECT_EQ(mesh.getPoint(0), Vector(1, 0, 0));
    EXPECT_EQ(mesh.getTexturePolygon(0).a, Vector(1, 1, 0));
    ASSERT_TRUE(mesh.resize(3, 1));
    EXPECT_EQ(mesh.getPoint(2), Vector());
}

TEST(MemoryMesh, OutOfRangeReadsAreNeutralAndWritesFail) {
    MemoryMesh mesh;
    ASSERT_TRUE(mesh.resize(2, 1));
    // These lie past both ends, 2 points and 1 polygon; UINT32_MAX also catches a bounds test that
    // adds 1 to the index and wraps to 0.
    const uint32_t indices[] = {2, 3, UINT32_MAX};
    for (uint32_t i : indices) {
        EXPECT_EQ(mesh.getPoint(i), Vector()) << i;
        // The -1 in the last field marks a polygon that is not there, unlike a zeroed one inside
        // the mesh.
        EXPECT_EQ(mesh.getPolygon(i), (CPolygon{0, 0, 0, 0, -1})) << i;
        EXPECT_EQ(mesh.getTexturePolygon(i), TexturePolygon()) << i;
        EXPECT_FALSE(mesh.setPoint(i, {1, 1, 1})) << i;
        EXPECT_FALSE(mesh.setPolygon(i, {1, 1, 1, 1, 1})) << i;
        EXPECT_FALSE(mesh.setTexturePolygon(i, {{1, 1, 1}, {}, {}, {}})) << i;
    }
    // Index == count is the first one past the end.
    EXPECT_FALSE(mesh.setPoint(2, {1, 1, 1}));
    EXPECT_FALSE(mesh.setPolygon(1, {}));
    EXPECT_EQ(mesh.pointCount(), 2u);
    EXPECT_EQ(mesh.polygonCount(), 1u);
}

TEST(MemoryMesh, AppendSizeRefusesToOutgrowTheIndexRange) {
    MemoryMesh mesh;
    ASSERT_TRUE(mesh.resize(2, 0));
    uint32_t firstPoint = 0, firstPolygon = 0;
    EXPECT_FALSE(mesh.appendSize(UINT32_MAX, 0, &firstPoint, &firstPolygon));
    EXPECT_EQ(mesh.pointCount(), 2u);
}

TEST(MemoryMesh, SelectionsAccumulateUnderOneName) {
    MemoryMesh mesh;
    EXPECT_TRUE(mesh.setSelection("cap", {0, 1}));
    // Index 1 comes twice and is kept once, as the result is the union. The mesh has no polygons,
    // so indices are not held against the polygon count.
    EXPECT_TRUE(mesh.setSelection("cap", {1, 5}));
    EXPECT_TRUE(mesh.setSelection("side", {2}));
    ASSERT_EQ(mesh.selections().size(), 2u);
    EXPECT_EQ(mesh.selections().at("cap"), (std::set<uint32_t>{0, 1, 5}));
    EXPECT_EQ(mesh.selections().at("side"), (std::set<uint32_t>{2}));
}

TEST(MemoryMesh, BoundingBoxMatchesMinMaxOfPoints) {
    // With one point both corners equal it. A box started at the origin would fail here, with 0
    // instead of 1 for the lowest x and 0 instead of -2 for the highest y.
    MemoryMesh single;
    single.resize(1, 0);
    single.setPoint(0, {1, -2, 3});
    Vector lo, hi;
    ASSERT_TRUE(single.getBoundingBox(&lo, &hi));
    EXPECT_EQ(lo, Vector(1, -2, 3));
    EXPECT_EQ(hi, Vector(1, -2, 3));

    std::mt19937 gen(11);
    std::uniform_real_distribution<double> coord(-50.0, 50.0);
    MemoryMesh mesh;
    mesh.resize(200, 0);
    // Starting from the infinities lets the first point set both bounds. The expected values come
    // from the same draws as the points, so they hold whatever numbers the distribution yields.
    double mins[3] = {INFINITY, INFINITY, INFINITY};
    double maxs[3] = {-INFINITY, -INFINITY, -INFINITY};
    for (uint32_t i = 0; i < 200; ++i) {
        const double c[3] = {coord(gen), coord(gen), coord(gen)};
        for (int k = 0; k < 3; ++k) {
            mins[k] = std::min(mins[k], c[k]);
            maxs[k] = std::max(maxs[k], c[k]);
        }
        mesh.setPoint(i, {c[0], c[1], c[2]});
    }
    ASSERT_TRUE(mesh.getBoundingBox(&lo, &hi));
    EXPECT_EQ(lo, Vector(mins[0], mins[1], mins[2]));
    EXPECT_EQ(hi, Vector(maxs[0], maxs[1], maxs[2]));
}

TEST(MemoryMesh, UsableAndDestroyableThroughEitherBase) {
    // The unique_ptr deletes the mesh through PolygonSink, which needs a virtual destructor there;
    // the second half does the same for PolygonMesh.
    std::unique_ptr<PolygonSink> sink(new (std::nothrow) MemoryMesh);
    ASSERT_NE(sink, nullptr);
    uint32_t p = 0, q = 0;
    ASSERT_TRUE(sink->appendSize(1, 1, &p, &q));
    EXPECT_TRUE(sink->setPoint(0, {4, 5, 6}));
    EXPECT_TRUE(sink->finish());
    const PolygonMesh* reader = static_cast<MemoryMesh*>(sink.get());
    EXPECT_EQ(reader->getPoint(0), Vector(4, 5, 6));

    std::unique_ptr<PolygonMesh> mesh(new (std::nothrow) MemoryMesh);
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->isInvalid());
}
