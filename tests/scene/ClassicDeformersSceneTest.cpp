// The classic deformers in the scene graph: an Attractor over a Box and an
// attractor primitive, a Hyperpatch over a Box.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "classic/Attractor.h"
#include "classic/ClassicHyperpatch.h"
#include "foundation/Angles.h"
#include "components/AttractorPrim.h"
#include "components/Box.h"
#include "foundation/MemoryMesh.h"
#include "foundation/PolygonStream.h"
#include "foundation/ProgressHolder.h"
#include "scene/GenerateState.h"
#include "scene/SceneFixture.h"
#include "scene/World.h"

namespace sylvo::test {
namespace {

// A box of edge 120 with 4 segments per edge: its points lie on the faces
// at ±60 with coordinates −60, −30, 0, 30 and 60.
Node* bigBox() {
    Node* box = shapedNode("Box", new Box());
    box->params().setInt(10003, 4);
    box->params().setVector(10600, {120, 120, 120});
    return box;
}

// The World with `top` under it, generated into a mesh.
MemoryMesh generated(const std::function<Node*()>& top) {
    MemoryMesh mesh;
    World world;
    EXPECT_TRUE(world.addChild(top(), ""));
    ProgressHolder holder;
    GenerateState root(&holder);
    PolygonStream stream(&mesh, 1);
    EXPECT_TRUE(world.generate(root, &stream));
    stream.flush();
    return mesh;
}

void expectSamePolygons(const MemoryMesh& a, const MemoryMesh& b) {
    ASSERT_EQ(a.polygonCount(), b.polygonCount());
    for (uint32_t i = 0; i < a.polygonCount(); ++i) EXPECT_EQ(a.getPolygon(i), b.getPolygon(i)) << i;
}

}  // namespace

// An attractor primitive placed at (60, 0, 0) with strength 0.1 pushes the
// points of the +x face within 50 of its centre away from it by
// 10·(cos(π·d/50) + 1)/2; the point on the centre and the faces beyond
// reach stay.
TEST(ClassicDeformersScene, AttractorMovesTheBoxPointsNearItsChild) {
    const MemoryMesh plain = generated(bigBox);
    const MemoryMesh attracted = generated([] {
        Node* attractor = shapedNode("Attractor", new Attractor());
        Node* prim = shapedNode("Pull", new AttractorPrim());
        prim->params().setReal(5001, 0.1);
        prim->params().setInt(5002, 0);
        // The node holds the inverse of its placement.
        prim->setMatrix(Matrix4::translation({-60, 0, 0}));
        EXPECT_TRUE(attractor->addChild(bigBox(), ""));
        EXPECT_TRUE(attractor->addChild(prim, ""));
        return attractor;
    });
    ASSERT_EQ(plain.pointCount(), attracted.pointCount());
    ASSERT_GT(plain.pointCount(), 0u);
    expectSamePolygons(plain, attracted);
    const Vector centre(60, 0, 0);
    uint32_t moved = 0;
    for (uint32_t i = 0; i < plain.pointCount(); ++i) {
        const Vector p = plain.getPoint(i);
        const Vector offset = p - centre;
        const double d = length(offset);
        Vector expected = p;
        if (d > 0 && d < 50) {
            expected = p + offset / d * (10 * (std::cos(kPi * d / 50) + 1) / 2);
            ++moved;
        }
        const Vector q = attracted.getPoint(i);
        EXPECT_NEAR(q.x, expected.x, 1e-5) << i;
        EXPECT_NEAR(q.y, expected.y, 1e-5) << i;
        EXPECT_NEAR(q.z, expected.z, 1e-5) << i;
    }
    // (60, ±30, 0), (60, 0, ±30) and (60, ±30, ±30), each once per face
    // patch it belongs to.
    EXPECT_GE(moved, 8u);
}

// The corner lattice with its top lifted to z = 2, over the unit-size box
// (edge 1, centred): the cube side is 1, so z becomes 2·z + 0.5 and x and
// y stay.
TEST(ClassicDeformersScene, HyperpatchStretchesTheBox) {
    auto box = [] {
        Node* node = shapedNode("Box", new Box());
        node->params().setInt(10003, 2);
        return node;
    };
    const MemoryMesh plain = generated(box);
    const MemoryMesh stretched = generated([&] {
        auto* patch = new ClassicHyperpatch();
        std::vector<Vector> lattice;
        for (int c = 0; c < 2; ++c) {
            for (int b = 0; b < 2; ++b) {
                for (int a = 0; a < 2; ++a) lattice.push_back({double(a), double(b), 2.0 * c});
            }
        }
        patch->setLattice(lattice);
        Node* node = shapedNode("Hyperpatch", patch);
        EXPECT_TRUE(node->addChild(box(), ""));
        return node;
    });
    ASSERT_EQ(plain.pointCount(), stretched.pointCount());
    ASSERT_GT(plain.pointCount(), 0u);
    expectSamePolygons(plain, stretched);
    for (uint32_t i = 0; i < plain.pointCount(); ++i) {
        const Vector p = plain.getPoint(i);
        const Vector q = stretched.getPoint(i);
        EXPECT_NEAR(q.x, p.x, 1e-12) << i;
        EXPECT_NEAR(q.y, p.y, 1e-12) << i;
        EXPECT_NEAR(q.z, 2 * p.z + 0.5, 1e-12) << i;
    }
}

}  // namespace sylvo::test
