// The trunk cut where it leaves the pruning node's first solid child.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "classic/ClassicFixture.h"
#include "classic/TrunkPruning.h"
#include "components/Box.h"
#include "components/Disk.h"
#include "components/PrimitiveParams.h"
#include "components/Sphere.h"
#include "scene/Node.h"

using namespace sylvo;
using classic_test::FakeNode;

namespace {

// Eleven frames 0.1 apart up the z axis.
std::vector<PathFrame> trunk() {
    std::vector<PathFrame> frames;
    // Height and t are the same number, so a kept count of n means that the trunk ends at z = t =
    // (n − 1) / 10.
    for (int i = 0; i <= 10; ++i) frames.push_back({i / 10.0, Matrix4::translation({0, 0, i / 10.0})});
    return frames;
}

// The children lists below hold plain pointers, so the caller must keep the returned owner alive
// until pruneTrunk is done.
std::unique_ptr<FakeNode> sphere(double radius) {
    auto node = std::make_unique<FakeNode>(std::make_unique<Sphere>());
    node->params.setReal(PrimitiveParam::SphereRadius, radius);
    return node;
}

}  // namespace

TEST(PruneTrunk, FirstSolidChildCutsAfterTheFirstFrameOutside) {
    struct Case {
        const char* name;
        double radius;
        Matrix4 childLocal, pruningLocal, world;
        bool leadingDisk, leadingShapeless, box;
        // The index of the first frame outside plus one, as that frame stays: for a radius of 0.75
        // frame 8 is the first outside, which leaves 9. It is 11 when no frame is outside.
        size_t kept;
    };
    const Matrix4 I;
    const Case cases[] = {
        // Frames up to z = 0.7 lie inside, z = 0.8 is the first outside.
        {"sphere at the identity", 0.75, I, I, I, false, false, false, 9},
        {"a disk before it is no volume", 0.75, I, I, I, true, false, false, 9},
        {"nor is a child without shape", 0.75, I, I, I, false, true, false, 9},
        // The point test sees z + 0.2: z = 0.6 is the first outside.
        {"the child's local matrix moves the point", 0.75, Matrix4::translation({0, 0, 0.2}), I, I,
         false, false, false, 7},
        {"the pruning node's own placement plays no part", 0.75, Matrix4::translation({0, 0, 0.2}),
         Matrix4::translation({3, -4, 5}), I, false, false, false, 7},
        // z − 0.1 + 0.2: z = 0.7 is the first outside.
        {"the tree's world matrix is taken out", 0.75, Matrix4::translation({0, 0, 0.2}), I,
         Matrix4::translation({0, 0, 0.1}), false, false, false, 8},
        // Frame 0 is never tested: frame 1 is the first outside.
        {"outside from the second frame on", 0.05, I, I, I, false, false, false, 2},
        {"a sphere holding the whole trunk", 2.0, I, I, I, false, false, false, 11},
        // A unit box (|z| ≤ 0.5) comes before the sphere: z = 0.6 is outside.
        {"the first solid child wins", 0.75, I, I, I, false, false, true, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeNode pruning;
        pruning.local = c.pruningLocal;
        FakeNode disk(std::make_unique<Disk>()), shapeless;
        FakeNode box(std::make_unique<Box>());
        box.params.setVector(PrimitiveParam::BoxSize, {1, 1, 1});
        if (c.leadingDisk) pruning.children.push_back(&disk);
        if (c.leadingShapeless) pruning.children.push_back(&shapeless);
        // The sphere goes in last in every case, so whatever is switched on here is met before it.
        // With the box in front 7 frames stay; had the sphere decided, it would be 9.
        if (c.box) pruning.children.push_back(&box);
        std::unique_ptr<FakeNode> volume = sphere(c.radius);
        volume->local = c.childLocal;
        pruning.children.push_back(volume.get());

        std::vector<PathFrame> frames = trunk();
        pruneTrunk(frames, &pruning, c.world);
        ASSERT_EQ(frames.size(), c.kept);
        // Pruning only shortens the list from its end. The t values are not stretched to reach 1
        // again: a trunk of 9 frames ends at t = 0.8.
        for (size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(frames[i].t, i / 10.0);
    }
}

// Four links that offer no volume: none at all, a proxy that is not a node, a node whose only
// child is a disk, and a node without children. Each must leave all 11 frames.
TEST(PruneTrunk, NothingToPruneWithLeavesTheTrunkWhole) {
    FakeNode onlyDisk;
    FakeNode disk(std::make_unique<Disk>());
    onlyDisk.children.push_back(&disk);
    FakeNode noChildren;
    classic_test::ProfileProxy notANode;
    // The casts give the braced list a single element type, which the loop needs to deduce it from
    // pointers to different classes.
    for (ObjectProxy* link : {static_cast<ObjectProxy*>(nullptr), static_cast<ObjectProxy*>(&notANode),
                              static_cast<ObjectProxy*>(&onlyDisk), static_cast<ObjectProxy*>(&noChildren)}) {
        std::vector<PathFrame> frames = trunk();
        pruneTrunk(frames, link, Matrix4());
        EXPECT_EQ(frames.size(), 11u);
    }
    // Short trunks stay inside their lists.
    std::unique_ptr<FakeNode> tiny = sphere(0.0);
    FakeNode pruning;
    pruning.children.push_back(tiny.get());
    const std::vector<PathFrame> full = trunk();
    // Lists of 0 and 1 frames have no second frame to test, so nothing may be read past their end.
    // With 2, the frame at z = 0.1 is outside the sphere of radius 0 but is itself the one that
    // stays, so both remain.
    for (size_t n : {0u, 1u, 2u}) {
        std::vector<PathFrame> frames(full.begin(), full.begin() + static_cast<long>(n));
        pruneTrunk(frames, &pruning, Matrix4());
        EXPECT_EQ(frames.size(), n);
    }
}

// The same search as in the table, run on Node objects linked by addChild instead of on the fake
// ones.
TEST(PruneTrunk, ThroughARealSceneNode) {
    Node pruning;
    pruning.setName("prune");
    // This group has no shape and comes first, so the search must pass over it to reach the ball.
    Node* empty = new Node;
    empty->setName("group");
    Node* ball = new Node;
    ball->setName("ball");
    ball->setShape(new Sphere);
    ball->params().setReal(PrimitiveParam::SphereRadius, 0.75);
    // The ball's own matrix adds 0.2 to each height before the test: z = 0.5 gives 0.7, still
    // inside, and z = 0.6 gives 0.8, outside 0.75. Frame 6 is therefore the last one kept, which
    // makes 7.
    ball->setMatrix(Matrix4::translation({0, 0, 0.2}));
    ASSERT_TRUE(pruning.addChild(empty, ""));
    ASSERT_TRUE(pruning.addChild(ball, ""));
    std::vector<PathFrame> frames = trunk();
    pruneTrunk(frames, &pruning, Matrix4());
    EXPECT_EQ(frames.size(), 7u);
}
