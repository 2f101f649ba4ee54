// ClassicRevo: a cross-section swept along the heights of a profile.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "classic/ClassicFixture.h"
#include "classic/ClassicRevo.h"
#include "components/StandardLink.h"
#include "foundation/CurveParam.h"
#include "foundation/MemoryMesh.h"
#include "foundation/ParamSet.h"
#include "foundation/PolygonStream.h"
#include "foundation/SplineFunctions.h"

using namespace sylvo;
using classic_test::ProfileProxy;

namespace {

struct Ring {
    Vector centre;
    double radius;
};

// A Revo with its defaults over a circle of eight points, radius 1, as the
// first child, evaluated through a polygon stream into a mesh.
struct Revolution {
    ClassicRevo revo;
    ParamSet params;
    ProfileProxy section;
    MemoryMesh mesh;
    std::vector<ComponentOutput> outputs;

    Revolution() {
        EXPECT_TRUE(revo.initParams(&params, 1.0));
        EXPECT_TRUE(makeCircle(section.curve, 8, 1.0));
        params.geometryLink = &section;
    }
    int32_t run(int32_t mask) {
        PolygonStream stream(&mesh, 1);
        return revo.evaluate(&params, &stream, mask, &outputs, 1.0);
    }
};

}  // namespace

// Profile (1, 0, 0), (2, 0, 5), (1, 0, 10): frames at t = 0, 0.5 and 1,
// heights 0, 5 and 10, the radius curve over 1 .. 2. Each ring of the closed
// circle holds 9 points, the last on the first, so the stream closes the
// rows: 3 rings of 8 points and 2 × 8 quads.
TEST(ClassicRevo, SweepsTheCrossSectionAlongTheProfile) {
    const double root2 = std::sqrt(2.0);
    struct Case {
        const char* name;
        Matrix4 sectionLocal;
        double displacement;
        std::vector<Ring> rings;
    } cases[] = {
        {"circle at its own origin", Matrix4(), 0.0, {{{0, 0, 0}, 1}, {{0, 0, 5}, 2}, {{0, 0, 10}, 1}}},
        {"displaced outwards by half", Matrix4(), 0.5, {{{0, 0, 0}, 1.5}, {{0, 0, 5}, 3}, {{0, 0, 10}, 1.5}}},
        // The cross-section is mapped by the inverse of its local matrix
        // alone: a local move by (3, 0, 0) puts the circle's centre at −3,
        // which each ring then scales.
        {"local matrix moved by 3 along x",
         Matrix4::translation({3, 0, 0}),
         0.0,
         {{{-3, 0, 0}, 1}, {{-6, 0, 5}, 2}, {{-3, 0, 10}, 1}}},
        {"local matrix scaled by 2",
         Matrix4::scale(2.0),
         0.0,
         {{{0, 0, 0}, 0.5}, {{0, 0, 5}, 1}, {{0, 0, 10}, 0.5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Revolution r;
        r.revo.setProfile({{1, 0, 0}, {2, 0, 5}, {1, 0, 10}});
        r.section.local = c.sectionLocal;
        r.params.setCurve(20107, classic_test::constant(c.displacement));
        EXPECT_EQ(r.run(16), 16);
        ASSERT_EQ(r.mesh.pointCount(), 24u);
        EXPECT_EQ(r.mesh.polygonCount(), 16u);
        for (uint32_t i = 0; i < 24; ++i) {
            const Ring& ring = c.rings[i / 8];
            const Vector p = r.mesh.getPoint(i) - ring.centre;
            EXPECT_NEAR(p.z, 0.0, 1e-12) << i;
            EXPECT_NEAR(std::hypot(p.x, p.y), ring.radius, 1e-12) << i;
        }
        // The circle starts at (0, 1, 0) and runs towards +x.
        const Vector second = r.mesh.getPoint(9) - c.rings[1].centre;
        EXPECT_NEAR(second.x, second.y, 1e-12);
        EXPECT_NEAR(second.x, c.rings[1].radius / root2, 1e-12);
        ASSERT_EQ(r.outputs.size(), 1u);
        EXPECT_EQ(r.outputs[0].type, 16);
        ASSERT_EQ(r.outputs[0].links.size(), 1u);
        test::expectStandardLink(r.outputs[0].links[0]);
    }
}

TEST(ClassicRevo, WhenNoSurfaceIsMade) {
    struct Case {
        const char* name;
        std::vector<Vector> profile;
        bool sectionIsMesh;
        bool linked;
        int32_t mask;
        int32_t result;
        uint32_t points;
    } cases[] = {
        {"mask 0 still writes the surface", {{1, 0, 0}, {2, 0, 5}}, false, true, 0, 0, 16},
        {"mask 4 still writes the surface", {{1, 0, 0}, {2, 0, 5}}, false, true, 4, 0, 16},
        {"one profile point", {{1, 0, 0}}, false, true, 16, 16, 0},
        {"no profile points", {}, false, true, 16, 16, 0},
        {"a first child without a spline", {{1, 0, 0}, {2, 0, 5}}, true, true, 16, 16, 0},
        {"no first child", {{1, 0, 0}, {2, 0, 5}}, false, false, 16, 16, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Revolution r;
        r.revo.setProfile(c.profile);
        r.section.isMesh = c.sectionIsMesh;
        if (!c.linked) r.params.geometryLink = nullptr;
        EXPECT_EQ(r.run(c.mask), c.result);
        EXPECT_EQ(r.mesh.pointCount(), c.points);
        EXPECT_EQ(r.outputs.size(), c.result == 16 ? 1u : 0u);
    }
}

TEST(ClassicRevo, WithoutTheDisplacementCurveNothingHappens) {
    ClassicRevo revo;
    revo.setProfile({{1, 0, 0}, {2, 0, 5}});
    ProfileProxy section;
    ASSERT_TRUE(makeCircle(section.curve, 8, 1.0));
    ParamSet params;
    params.geometryLink = &section;
    MemoryMesh mesh;
    std::vector<ComponentOutput> outputs;
    {
        PolygonStream stream(&mesh, 1);
        EXPECT_EQ(revo.evaluate(&params, &stream, 16, &outputs, 1.0), 0);
    }
    EXPECT_EQ(mesh.pointCount(), 0u);
    EXPECT_TRUE(outputs.empty());
}

TEST(ClassicRevo, ComponentFace) {
    ClassicRevo revo;
    ParamSet params;
    EXPECT_TRUE(revo.profile().empty());
    EXPECT_EQ(revo.getName(), "ClassicRevo");
    EXPECT_TRUE(revo.usesLinkedGeometry(&params));
    std::vector<int32_t> types;
    EXPECT_TRUE(revo.listOutputTypes(&params, &types, 3));
    EXPECT_EQ(types, (std::vector<int32_t>{1, 16, 16}));
    EXPECT_EQ(revo.deformerKind(), 0);
}
