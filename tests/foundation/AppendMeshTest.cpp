/*
 * Checks how one mesh is appended to another through appendMesh. Small hand-made meshes go in, and
 * the sink is then read back point by point and polygon by polygon. The cases cover an occupied
 * sink, where new indices must be shifted past the old points, the optional matrix and group
 * arguments, and the calls that must fail.
 */
#include "foundation/AppendMesh.h"

#include <gtest/gtest.h>

#include "foundation/MemoryMesh.h"

using sylvo::appendMesh;
using sylvo::CPolygon;
using sylvo::Matrix4;
using sylvo::MemoryMesh;
using sylvo::TexturePolygon;
using sylvo::Vector;

namespace {

// A triangle and a quad over four points, with groups 2 and -1.
MemoryMesh sourceMesh() {
    MemoryMesh m;
    m.resize(4, 2);
    m.setPoint(0, {0, 0, 0});
    m.setPoint(1, {1, 0, 0});
    m.setPoint(2, {1, 1, 0});
    m.setPoint(3, {0, 1, 2});
    // A triangle repeats its third index as the fourth, and its texture corners below do the same.
    m.setPolygon(0, {0, 1, 2, 2, 2});
    m.setPolygon(1, {0, 1, 2, 3, -1});
    m.setTexturePolygon(0, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 0}});
    m.setTexturePolygon(1, {{0.5, 0, 0}, {1, 0.5, 0}, {0, 1, 0}, {0.25, 0.75, 0}});
    // The selection is here so that a test can show it is not carried over to the sink.
    m.setSelection("sel", {0});
    return m;
}

// A sink that already holds three points and one polygon.
MemoryMesh occupiedSink() {
    MemoryMesh s;
    s.resize(3, 1);
    s.setPoint(0, {9, 9, 9});
    s.setPolygon(0, {0, 1, 2, 2, 5});
    return s;
}

// Rows: a rotation about z by 90 degrees, scaled by 2, translated by (10, 20, 30).
Matrix4 placement() {
    // The translation sits in elements 12 to 14, the last row, which fits points multiplied from
    // the left as row vectors.
    Matrix4 m;
    const double v[16] = {0, 2, 0, 0, -2, 0, 0, 0, 0, 0, 2, 0, 10, 20, 30, 1};
    for (int i = 0; i < 16; ++i) m.m[i] = v[i];
    return m;
}

}  // namespace

TEST(AppendMesh, TransformsPointsAsRowVectorsAndOffsetsIndices) {
    MemoryMesh source = sourceMesh();
    MemoryMesh sink = occupiedSink();
    const Matrix4 m = placement();
    ASSERT_TRUE(appendMesh(&sink, &source, &m, -1));
    ASSERT_EQ(sink.pointCount(), 7u);
    ASSERT_EQ(sink.polygonCount(), 3u);
    // (x, y, z, 1)·M = (10 - 2y, 20 + 2x, 30 + 2z), worked by hand per point.
    const Vector expected[4] = {{10, 20, 30}, {10, 22, 30}, {8, 22, 30}, {8, 20, 34}};
    // The sink held three points, so source point 3, (0, 1, 2), lands at index 6 as (10 - 2, 20 +
    // 0, 30 + 4).
    for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(sink.getPoint(3 + i), expected[i]) << i;
    EXPECT_EQ(sink.getPoint(0), Vector(9, 9, 9));
    EXPECT_EQ(sink.getPolygon(0), (CPolygon{0, 1, 2, 2, 5}));
    // Every index moves up by 3, the triangle's repeated one included, so it remains a triangle.
    EXPECT_EQ(sink.getPolygon(1), (CPolygon{3, 4, 5, 5, 2}));
    EXPECT_EQ(sink.getPolygon(2), (CPolygon{3, 4, 5, 6, -1}));
    EXPECT_EQ(sink.getTexturePolygon(2), source.getTexturePolygon(1));
    EXPECT_EQ(sink.getTexturePolygon(1), source.getTexturePolygon(0));
    EXPECT_TRUE(sink.selections().empty());
}

// Group 0 is a real replacement, so the limit lies between -1 and 0. Any negative value keeps the
// source groups 2 and -1.
TEST(AppendMesh, GroupReplacementOnlyForNonNegativeGroup) {
    const struct {
        int32_t group;
        int32_t first;
        int32_t second;
    } cases[] = {{7, 7, 7}, {0, 0, 0}, {-1, 2, -1}, {-5, 2, -1}};
    for (const auto& c : cases) {
        MemoryMesh source = sourceMesh();
        // A fresh sink per case keeps the appended polygons at indices 0 and 1.
        MemoryMesh sink;
        ASSERT_TRUE(appendMesh(&sink, &source, nullptr, c.group));
        EXPECT_EQ(sink.getPolygon(0).group, c.first) << c.group;
        EXPECT_EQ(sink.getPolygon(1).group, c.second) << c.group;
        EXPECT_EQ(sink.getPoint(3), Vector(0, 1, 2)) << "null matrix leaves points";
    }
}

TEST(AppendMesh, NullArgumentsAndRefusingSinkFail) {
    MemoryMesh source = sourceMesh();
    MemoryMesh sink;
    EXPECT_FALSE(appendMesh(nullptr, &source, nullptr, 0));
    EXPECT_FALSE(appendMesh(&sink, nullptr, nullptr, 0));

    // A sink whose appendSize fails receives no writes.
    struct FullSink : MemoryMesh {
        // The refusal leaves both first-index outputs unset, so nothing may be written on the
        // strength of them.
        bool appendSize(uint32_t, uint32_t, uint32_t*, uint32_t*) override { return false; }
    } full;
    EXPECT_FALSE(appendMesh(&full, &source, nullptr, 0));
    EXPECT_EQ(full.pointCount(), 0u);
}
