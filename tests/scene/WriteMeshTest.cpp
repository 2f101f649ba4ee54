/*
 * Feeds a mesh of two polygons with texture corners to writeMesh and compares the recorded tokens
 * with a fixed layout, first by kind and then by value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/TokenRecorder.h"
#include "foundation/MemoryMesh.h"
#include "scene/WriteMesh.h"

namespace sylvo::test {
namespace {

TEST(WriteMesh, IndicesPointsAndTheUVCornersOfEachPolygonInOrder) {
    MemoryMesh mesh;
    uint32_t firstPoint = 0, firstPolygon = 0;
    ASSERT_TRUE(mesh.appendSize(3, 2, &firstPoint, &firstPolygon));
    const Vector points[] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    for (uint32_t i = 0; i < 3; ++i) mesh.setPoint(i, points[i]);
    // The fifth number of each polygon (4 and -1) and the 9 in each texture corner must stay out
    // of the stream: the expected list has four indices per polygon and two reals per corner.
    mesh.setPolygon(0, {0, 1, 2, 2, 4});
    mesh.setPolygon(1, {2, 1, 0, 0, -1});
    mesh.setTexturePolygon(0, {{0.1, 0.2, 9}, {0.3, 0.4, 9}, {0.5, 0.6, 9}, {0.7, 0.8, 9}});
    mesh.setTexturePolygon(1, {{1.1, 1.2, 9}, {1.3, 1.4, 9}, {1.5, 1.6, 9}, {1.7, 1.8, 9}});

    TokenRecorder out;
    writeMesh(&out, &mesh);
    std::string kinds;
    std::vector<double> values;
    for (const TokenRecorder::Token& t : out.tokens) {
        // Each token adds its kind, so the 'm' tokens, which add no value, are checked through
        // this string alone.
        kinds += t.kind;
        if (t.kind == 'r') values.push_back(t.real);
        if (t.kind == 'i' || t.kind == 'b' || t.kind == 's') values.push_back(static_cast<double>(t.number));
        if (t.kind == 'p') values.insert(values.end(), {t.point.x, t.point.y, t.point.z});
    }
    // begin 10, count, [8 indices], [subtype 1, 3 points], [subtype 2, 16 reals]
    EXPECT_EQ(kinds, "bim" + std::string(8, 'i') + "mmsppp" + "mms" + std::string(16, 'r') + "m");
    // Two polygons of four corners with two reals each give the 16 values after subtype 2; the
    // comparison is exact.
    const std::vector<double> expected = {
        10, 2, 0, 1, 2, 2, 2, 1, 0, 0,                  // block, count, indices
        1, 1, 2, 3, 4, 5, 6, 7, 8, 9,                   // subtype 1, points
        2, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8,     // subtype 2, first polygon's corners
        1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8};       // the second's
    EXPECT_EQ(values, expected);
}

}  // namespace
}  // namespace sylvo::test
