#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BranchFixture.h"
#include "SurfaceMeasure.h"
#include "foundation/MemoryMesh.h"
#include "foundation/PolygonStream.h"

using namespace sylvo;
using namespace sylvo::branch_test;

namespace {

// Evaluates the rig's Branch into a mesh through a polygon stream.
MemoryMesh sweptMesh(BranchRig& rig, int32_t mask = OutputType::Geometry) {
    MemoryMesh mesh;
    {
        PolygonStream stream(&mesh, 1);
        std::vector<ComponentOutput> outputs;
        rig.branch.evaluate(&rig.params, &stream, mask, &outputs, 1.0);
        stream.flush();
    }
    return mesh;
}

// A straight path of pathPoints up to z = height and a closed circle profile.
void straightTube(BranchRig& rig, uint32_t pathPoints, double height, uint32_t profilePoints,
                  double radius) {
    makeStraight(rig.path.curve, pathPoints, height);
    appendSegment(rig.profile.curve, circlePoints(profilePoints, radius), true);
    rig.linkProfile();
}

// The area of the regular n-gon of circumradius r.
double polygonArea(uint32_t n, double r) { return 0.5 * n * r * r * std::sin(2.0 * kPi / n); }

}  // namespace

TEST(BranchSurface, ConstantThicknessSweepsAPrism) {
    // 32-point circle of radius 2 along 21 points up to z = 10: its lateral
    // area is the height times the polygon's perimeter, 2 n r sin(pi / n).
    BranchRig rig;
    straightTube(rig, 21, 10.0, 32, 2.0);
    rig.params.setCurve(Branch::thickness, constantCurve(1.0));
    const MemoryMesh mesh = sweptMesh(rig);
    EXPECT_EQ(mesh.pointCount(), 32u * 21u);  // the repeated column is dropped
    EXPECT_EQ(mesh.polygonCount(), 32u * 20u);
    EXPECT_NEAR(test::SurfaceMeasure(mesh, true).area, 10.0 * 2.0 * 32 * 2.0 * std::sin(kPi / 32), 1e-9);
}

TEST(BranchSurface, DefaultThicknessTapersToTheTip) {
    // Radius cos(pi z / 2H) over the grown height H; the reference areas are
    // the integral of 2 pi rho sqrt(1 + rho'^2) dz, taken by a python midpoint
    // sum of 200000 steps: 40.16388990141201 for H = 10, 20.324280237191083
    // for H = 5. The sweep is a 64-gon over the frames of a baked curve, so it
    // stays within half a percent.
    struct Case {
        double growth;
        double area;
    } cases[] = {{1.0, 40.16388990141201}, {0.5, 20.324280237191083}};
    for (const Case& c : cases) {
        BranchRig rig;
        straightTube(rig, 101, 10.0, 64, 1.0);
        rig.params.setReal(Branch::growth, c.growth);
        const MemoryMesh mesh = sweptMesh(rig);
        const uint32_t rows = static_cast<uint32_t>(std::lround(100 * c.growth)) + 1;
        EXPECT_EQ(mesh.pointCount(), 64u * rows);
        EXPECT_EQ(mesh.polygonCount(), 64u * (rows - 1));
        EXPECT_NEAR(test::SurfaceMeasure(mesh, true).area, c.area, 0.005 * c.area) << c.growth;
    }
}

TEST(BranchSurface, CapsAreTriangulatedIntoTheirSelections) {
    BranchRig rig;
    straightTube(rig, 5, 4.0, 12, 1.5);
    rig.params.setCurve(Branch::thickness, constantCurve(1.0));
    rig.params.setBool(Branch::capStart, true);
    rig.params.setBool(Branch::capEnd, true);
    const MemoryMesh mesh = sweptMesh(rig);
    EXPECT_EQ(mesh.polygonCount(), 12u * 4u + 2u * 10u);
    const auto& selections = mesh.selections();
    ASSERT_EQ(selections.count("C1"), 1u);
    ASSERT_EQ(selections.count("C2"), 1u);
    for (const char* name : {"C1", "C2"}) {
        const auto& cap = selections.at(name);
        EXPECT_EQ(cap.size(), 10u) << name;
        double area = 0.0;
        double z = 0.0;
        for (uint32_t index : cap) {
            const CPolygon t = mesh.getPolygon(index);
            const Vector a = mesh.getPoint(t.a), b = mesh.getPoint(t.b), c = mesh.getPoint(t.c);
            area += 0.5 * length(cross(b - a, c - a));
            z = a.z;
        }
        EXPECT_NEAR(area, polygonArea(12, 1.5), 1e-9) << name;
        EXPECT_DOUBLE_EQ(z, name[1] == '1' ? 0.0 : 4.0) << name;
    }
}

TEST(BranchSurface, CapOnARingWithoutRadiusFailsItsTriangulation) {
    // The curve allows a start cap, but the inherited thickness 0 shrinks
    // every ring to its path point.
    test::CapturedLog log;
    BranchRig rig;
    straightTube(rig, 5, 4.0, 8, 1.0);
    rig.params.thickness = 0.0;
    rig.params.setBool(Branch::capStart, true);
    const MemoryMesh mesh = sweptMesh(rig);
    EXPECT_EQ(mesh.selections().count("C1"), 0u);
    ASSERT_FALSE(linesAt(log, "D:").empty());
    EXPECT_EQ(linesAt(log, "D:")[0], "Triangulation Error");
}

TEST(BranchSurface, ClosedPathSweepsASeamlessRing) {
    // A 6-point circle swept around a 16-point ring of radius 5.
    BranchRig rig;
    appendSegment(rig.path.curve, circlePoints(16, 5.0), true);
    std::vector<std::pair<Vector, double>> profile;
    for (const auto& [p, u] : circlePoints(6, 1.0)) profile.push_back({Vector(p.x, p.y, 0), u});
    appendSegment(rig.profile.curve, profile, true);
    rig.linkProfile();
    rig.params.setCurve(Branch::thickness, constantCurve(1.0));
    rig.params.setBool(Branch::capStart, true);
    std::vector<ComponentOutput> outputs;
    MemoryMesh mesh;
    {
        PolygonStream stream(&mesh, 1);
        rig.branch.evaluate(&rig.params, &stream, OutputType::Geometry, &outputs, 1.0);
        stream.flush();
    }
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_TRUE(outputs[0].flag);
    // 17 rows of 6 points, the last on the first; 16 strips of quads, no caps.
    ASSERT_EQ(mesh.pointCount(), 6u * 17u);
    EXPECT_EQ(mesh.polygonCount(), 6u * 16u);
    for (uint32_t k = 0; k < 6; ++k) {
        const Vector first = mesh.getPoint(k), last = mesh.getPoint(16 * 6 + k);
        EXPECT_NEAR(length(first - last), 0.0, 1e-12) << k;
    }
    // Every strip's texture v rises from its lower to its upper edge, the
    // last one up to 1.
    double top = 0.0;
    for (uint32_t q = 0; q < mesh.polygonCount(); ++q) {
        const TexturePolygon uv = mesh.getTexturePolygon(q);
        EXPECT_GT(uv.a.y, uv.d.y) << q;
        top = std::max(top, uv.a.y);
    }
    EXPECT_EQ(top, 1.0);
}
