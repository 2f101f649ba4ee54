#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "PlantDriver.h"
#include "SamplePlant.h"
#include "components/Branch.h"
#include "foundation/BitHash.h"
#include "foundation/CapturedLog.h"
#include "foundation/MemoryMesh.h"
#include "foundation/PolygonStream.h"

using namespace sylvo;
using namespace sylvo::test;

namespace {

struct Counts {
    uint64_t points = 0;
    uint64_t polygons = 0;
};

// What the polygon stream makes of one patch of columns x rows control
// points: one quad per cell, a closed row losing its repeated last point.
Counts patchCounts(uint64_t columns, uint64_t rows, bool closedRows) {
    return {rows * (closedRows ? columns - 1 : columns), (rows - 1) * (columns - 1)};
}

// The mesh the sample plant must give, counted from its knobs alone: the
// tube swept along every path point, and at each of the floor(nodeCount)
// nodes (the default distribution places all of them before the tip)
// ceil(elementCount) leaves, element i being leaf i mod 3: a plane (one open
// patch), a sphere (one patch of closed rows) or a box (six open patches).
Counts expectedCounts(const PlantShape& shape) {
    Counts total = patchCounts(shape.profilePoints + 1, shape.pathPoints, true);
    const uint64_t net = static_cast<uint64_t>(shape.leafSegments) + 1;
    const Counts plane = patchCounts(net, net, false);
    const Counts sphere = patchCounts(net, net, true);
    const Counts face = patchCounts(net, net, false);
    const Counts leaves[3] = {plane, sphere, {6 * face.points, 6 * face.polygons}};
    const auto nodes = static_cast<uint64_t>(std::floor(shape.nodeCount));
    const auto elements = static_cast<uint64_t>(std::ceil(shape.elementCount));
    for (uint64_t i = 0; i < elements; ++i) {
        total.points += nodes * leaves[i % 3].points;
        total.polygons += nodes * leaves[i % 3].polygons;
    }
    return total;
}

void generate(const PlantNode& plant, MemoryMesh& mesh) {
    PolygonStream stream(&mesh, 1);
    generatePlant(plant, Matrix4(), InstanceValues(), stream);
    stream.flush();
    mesh.finish();
}

bool sameBits(const Vector& a, const Vector& b) {
    return std::memcmp(&a.x, &b.x, sizeof(double)) == 0 && std::memcmp(&a.y, &b.y, sizeof(double)) == 0 &&
           std::memcmp(&a.z, &b.z, sizeof(double)) == 0;
}

// A sink that is not a MemoryMesh: it hands every call on to one.
class ForwardingSink : public PolygonSink {
public:
    explicit ForwardingSink(MemoryMesh& mesh) : mesh_(mesh) {}
    bool appendSize(uint32_t points, uint32_t polygons, uint32_t* firstPoint, uint32_t* firstPolygon) override {
        return mesh_.appendSize(points, polygons, firstPoint, firstPolygon);
    }
    bool finish() override { return mesh_.finish(); }
    bool setPoint(uint32_t index, const Vector& point) override { return mesh_.setPoint(index, point); }
    bool setPolygon(uint32_t index, const CPolygon& polygon) override { return mesh_.setPolygon(index, polygon); }
    bool setTexturePolygon(uint32_t index, const TexturePolygon& uvw) override {
        return mesh_.setTexturePolygon(index, uvw);
    }
    bool setSelection(const std::string& name, const std::set<uint32_t>& polygons) override {
        return mesh_.setSelection(name, polygons);
    }

private:
    MemoryMesh& mesh_;
};

// The plant of the whole-plant benchmark: 97,668 points.
PlantShape benchmarkShape() {
    PlantShape shape;
    shape.nodeCount = 20.0;
    shape.elementCount = 75.0;
    shape.leafSegments = 4;
    return shape;
}

// A parameter set that refuses one curve, to build a node without it.
class ParamSetWithout : public ParamSet {
public:
    explicit ParamSetWithout(int64_t dropped) : dropped_(dropped) {}
    bool setCurve(int64_t id, const CurveParam& value) override {
        return id != dropped_ && ParamSet::setCurve(id, value);
    }

private:
    int64_t dropped_;
};

}  // namespace

TEST(WholePlant, CountsFollowFromTheParameters) {
    PlantShape small;
    small.pathPoints = 5;
    small.profilePoints = 5;
    small.nodeCount = 3.7;
    small.elementCount = 7.0;
    small.leafSegments = 3;
    PlantShape single;
    single.nodeCount = 1.0;
    single.elementCount = 1.0;
    single.leafSegments = 1;
    for (const PlantShape& shape : {PlantShape(), small, single}) {
        const auto plant = makeSamplePlant(shape);
        MemoryMesh mesh;
        generate(*plant, mesh);
        const Counts expected = expectedCounts(shape);
        EXPECT_EQ(mesh.pointCount(), expected.points) << shape.nodeCount << " nodes";
        EXPECT_EQ(mesh.polygonCount(), expected.polygons) << shape.nodeCount << " nodes";
    }
}

TEST(WholePlant, SameRunGivesTheSameMeshBitForBit) {
    const auto plant = makeSamplePlant(PlantShape());
    MemoryMesh first, second;
    generate(*plant, first);
    generate(*plant, second);
    ASSERT_EQ(first.pointCount(), second.pointCount());
    ASSERT_EQ(first.polygonCount(), second.polygonCount());
    for (uint32_t i = 0; i < first.pointCount(); ++i) {
        ASSERT_TRUE(sameBits(first.getPoint(i), second.getPoint(i))) << "point " << i;
    }
    for (uint32_t i = 0; i < first.polygonCount(); ++i) {
        ASSERT_EQ(first.getPolygon(i), second.getPolygon(i)) << "polygon " << i;
        const TexturePolygon a = first.getTexturePolygon(i), b = second.getTexturePolygon(i);
        ASSERT_TRUE(sameBits(a.a, b.a) && sameBits(a.b, b.b) && sameBits(a.c, b.c) && sameBits(a.d, b.d))
            << "texture polygon " << i;
    }

    // The tube comes first, and its last ring (thickness 0 at the tip) sits
    // on the end of the path as the Tropism bent it towards +X: (1.04239156179212,
    // 0, 9.92904612118807) from the Python model of the bend used in the
    // Tropism tests (21 points up to z = 10, strength 0.2).
    const PlantShape shape;
    for (uint32_t k = 0; k < shape.profilePoints; ++k) {
        const Vector tip = first.getPoint((shape.pathPoints - 1) * shape.profilePoints + k);
        EXPECT_NEAR(tip.x, 1.04239156179212, 1e-12);
        EXPECT_NEAR(tip.y, 0.0, 1e-12);
        EXPECT_NEAR(tip.z, 9.92904612118807, 1e-12);
    }
    for (uint32_t i = 0; i < first.pointCount(); ++i) {
        const Vector p = first.getPoint(i);
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "point " << i;
    }
}

// The plant's mesh hashed bit for bit (every point, polygon, texture polygon
// and selection), whichever sink it is written through and whatever the mesh
// held before. The hashes were taken from the engine as it stood before its
// meshing was made faster, to hold every later version to the same result.
TEST(WholePlant, MeshIsPinnedBitForBit) {
    constexpr uint64_t kOnePlant = 9987630293236398978uLL;
    constexpr uint64_t kTwoPlants = 50747744487013224uLL;
    const auto plant = makeSamplePlant(benchmarkShape());

    MemoryMesh direct;
    generate(*plant, direct);
    EXPECT_EQ(direct.pointCount(), 97668u);
    EXPECT_EQ(meshHash(direct), kOnePlant);

    MemoryMesh forwarded;
    ForwardingSink sink(forwarded);
    {
        PolygonStream stream(&sink, 1);
        generatePlant(*plant, Matrix4(), InstanceValues(), stream);
    }
    EXPECT_EQ(meshHash(forwarded), kOnePlant);

    generate(*plant, direct);
    EXPECT_EQ(direct.pointCount(), 2 * 97668u);
    EXPECT_EQ(meshHash(direct), kTwoPlants);
}

TEST(WholePlant, MissingBranchCurveIsReportedAndGivesNothing) {
    test::CapturedLog log;
    PlantShape shape;
    auto plant = makeSamplePlant(shape);
    ParamSetWithout params(Branch::thickness);
    Branch().initParams(&params, 1.0);
    params.setReal(Branch::nodeCount, shape.nodeCount);
    plant->params = params;  // the set as built, without the thickness curve
    MemoryMesh mesh;
    generate(*plant, mesh);
    EXPECT_EQ(mesh.pointCount(), 0u);
    EXPECT_EQ(mesh.polygonCount(), 0u);
    EXPECT_EQ(log.lines, std::vector<std::string>{"E:Parameter Retrieval failed!Branch::thickness"});
}
