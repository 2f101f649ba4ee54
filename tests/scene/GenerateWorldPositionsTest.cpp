#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "scene/GenerateFixture.h"

namespace sylvo::test {
namespace {

// A random placement: turns about the three axes, a scale and a translation.
Matrix4 randomPlacement(std::mt19937& random) {
    std::uniform_real_distribution<double> angle(-3.0, 3.0), size(0.5, 2.0), offset(-10.0, 10.0);
    Matrix4 m = Matrix4::multiply(Matrix4::rotateX(angle(random)), Matrix4::rotateY(angle(random)));
    m = Matrix4::multiply(m, Matrix4::rotateZ(angle(random)));
    m = Matrix4::multiply(m, Matrix4::scale(size(random)));
    return Matrix4::multiply(m, Matrix4::translation({offset(random), offset(random), offset(random)}));
}

// The test's own description of a node: its placement (forward), the
// Links its shape answers for every child, and its children.
struct Planned {
    Matrix4 placement;
    std::vector<Matrix4> links;
    std::vector<Planned> children;
};

Planned plan(std::mt19937& random, int levelsLeft) {
    Planned p;
    p.placement = randomPlacement(random);
    std::uniform_int_distribution<int> linkCount(1, 2), childCount(0, 3);
    const int links = linkCount(random);
    for (int i = 0; i < links; ++i) p.links.push_back(randomPlacement(random));
    const int children = levelsLeft > 0 ? childCount(random) : 0;
    for (int i = 0; i < children; ++i) p.children.push_back(plan(random, levelsLeft - 1));
    return p;
}

Node* build(const Planned& p, Scene& scene) {
    StubShape* stub = nullptr;
    Node* node = stubNode("n", &scene.seen, &stub);
    stub->useDefaultTypes = true;
    stub->quad = unitQuad();
    std::vector<Link> links;
    for (const Matrix4& m : p.links) links.push_back(placedAt(m));
    stub->answer = {outputOf(OutputType::Standard, links)};
    // The node keeps the inverse of its placement.
    node->setMatrix(Matrix4::inverse(p.placement));
    for (const Planned& child : p.children) EXPECT_TRUE(node->addChild(build(child, scene), ""));
    return node;
}

// Where the quad's corners land, in generation order: a node at
// placement × Link × parent, each child once per Link, composed forward.
void expectedPoints(const Planned& p, const Matrix4& parentWorld, std::vector<Vector>* points) {
    const Matrix4 world = Matrix4::multiply(p.placement, parentWorld);
    for (const Vector& q : unitQuad()) points->push_back(world.transformPoint(q));
    for (const Planned& child : p.children) {
        for (const Matrix4& link : p.links) {
            expectedPoints(child, Matrix4::multiply(link, world), points);
        }
    }
}

TEST(GenerateWorldPositions, EveryPointLandsAtObjectTimesLinkTimesParent) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        Scene scene;
        std::vector<Vector> expected;
        std::uniform_int_distribution<int> roots(1, 2);
        const int rootCount = roots(random);
        for (int i = 0; i < rootCount; ++i) {
            const Planned p = plan(random, 3);
            ASSERT_TRUE(scene.world.addChild(build(p, scene), ""));
            // The World places each child once, unchanged.
            expectedPoints(p, Matrix4(), &expected);
        }
        MemoryMesh mesh;
        ASSERT_TRUE(scene.mesh(&mesh));
        ASSERT_EQ(mesh.pointCount(), expected.size());
        for (uint32_t i = 0; i < expected.size(); ++i) {
            const Vector got = mesh.getPoint(i);
            const double scale = 1.0 + std::fabs(expected[i].x) + std::fabs(expected[i].y) +
                                 std::fabs(expected[i].z);
            ASSERT_TRUE(near(got, expected[i], 1e-9 * scale)) << "point " << i;
        }
    }
}

}  // namespace
}  // namespace sylvo::test
