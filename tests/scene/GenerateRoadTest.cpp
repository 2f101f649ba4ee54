#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "components/Box.h"
#include "components/Cone.h"
#include "components/Hydra.h"
#include "components/HydraParams.h"
#include "components/Sphere.h"
#include "components/Variation.h"
#include "components/VariationParams.h"
#include "foundation/MemoryMesh.h"
#include "foundation/PolygonStream.h"
#include "foundation/ProgressHolder.h"
#include "scene/GenerateState.h"
#include "scene/SceneFixture.h"
#include "scene/World.h"

namespace sylvo::test {
namespace {

// Whether q, in a primitive's own coordinates, lies on the surface of the
// unit-size primitive: the box of edge 1, the sphere of radius 0.5, the cone
// of base radius 0.5 at z = -0.5 with its apex at z = 0.5.
bool onBox(const Vector& q) {
    const double m = std::fmax(std::fabs(q.x), std::fmax(std::fabs(q.y), std::fabs(q.z)));
    return std::fabs(m - 0.5) < 1e-9;
}
bool onSphere(const Vector& q) { return std::fabs(std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z) - 0.5) < 1e-9; }
bool onCone(const Vector& q) {
    const double radial = std::sqrt(q.x * q.x + q.y * q.y);
    return q.z >= -0.5 - 1e-9 && q.z <= 0.5 + 1e-9 && std::fabs(radial - (0.25 - 0.5 * q.z)) < 1e-9;
}

TEST(GenerateRoad, AHydraOfVariationsShowsBoxSphereAndConeInTurn) {
    World world;
    Node* hydra = shapedNode("Hydra", new Hydra());
    hydra->params().setReal(HydraParam::Count, 6.0);
    Node* variation = shapedNode("Variation", new Variation());
    variation->params().setInt(VariationParam::Mode, 0);
    Node* box = shapedNode("Box", new Box());
    box->params().setInt(10003, 2);
    ASSERT_TRUE(world.addChild(hydra, ""));
    ASSERT_TRUE(hydra->addChild(variation, ""));
    for (Node* shape : {box, shapedNode("Sphere", new Sphere()), shapedNode("Cone", new Cone())}) {
        ASSERT_TRUE(variation->addChild(shape, ""));
    }

    MemoryMesh mesh;
    {
        ProgressHolder holder;
        GenerateState root(&holder);
        PolygonStream stream(&mesh, 1);
        ASSERT_TRUE(world.generate(root, &stream));
    }
    // Worked by hand: a box with 2 segments an edge writes six 3 x 3 nets,
    // 9 points and 4 quads each: 54 points, 24 quads. Sphere and cone keep
    // their 4 x 4 defaults: a 5 x 5 net whose rows close (each ring ends on
    // its first point, a pole or apex row is one point repeated), so 5 rows
    // of 4 points, 20 points and 16 quads. Six arms show box, sphere, cone,
    // box, sphere, cone: 2 x (54 + 20 + 20) = 188 points, 2 x (24 + 16 + 16)
    // = 112 quads.
    ASSERT_EQ(mesh.pointCount(), 188u);
    ASSERT_EQ(mesh.polygonCount(), 112u);

    // Arm i of 6 with the default curves: pushed out by the radius 0.5
    // along z, then turned about x by -azimuth, azimuth = -pi + 2 pi i / 6.
    // Undo both and the point must lie on the arm's primitive.
    const uint32_t counts[] = {54, 20, 20};
    bool (*const onSurface[])(const Vector&) = {onBox, onSphere, onCone};
    uint32_t k = 0;
    for (int arm = 0; arm < 6; ++arm) {
        const double azimuth = -std::numbers::pi + 2.0 * std::numbers::pi * arm / 6.0;
        const double c = std::cos(azimuth), s = std::sin(azimuth);
        for (uint32_t j = 0; j < counts[arm % 3]; ++j, ++k) {
            const Vector p = mesh.getPoint(k);
            // p = q' x Rx(-azimuth), Rx(a) = rows (1,0,0), (0,cos a,sin a), (0,-sin a,cos a);
            // undone by Rx(azimuth).
            const Vector turned{p.x, p.y * c - p.z * s, p.y * s + p.z * c};
            const Vector q{turned.x, turned.y, turned.z - 0.5};
            ASSERT_TRUE(onSurface[arm % 3](q)) << "arm " << arm << " point " << j << ": " << q.x
                                                << ", " << q.y << ", " << q.z;
        }
    }
}

}  // namespace
}  // namespace sylvo::test
