// A classic tree under a pruning node: the trunk ends where it leaves the volume.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "classic/ClassicPrune.h"
#include "classic/ClassicTree.h"
#include "classic/TreeFixture.h"
#include "components/PrimitiveParams.h"
#include "components/Sphere.h"
#include "components/TokenRecorder.h"
#include "foundation/SplineCurve.h"
#include "scene/GenerateState.h"
#include "scene/Node.h"
#include "scene/World.h"

using namespace sylvo;
using classic_test::expectNear;
using classic_test::FakeNode;
using classic_test::TreeRig;

namespace {

// No branches (knots 0 and 1) and ten trunk samples: frame i at t = z = i / 9.
void plainTrunk(ParameterSource& params) {
    params.setReal(20105, 0.0);
    params.setReal(TreeParam::BranchCount, 0);
    params.setReal(TreeParam::Segments, 10);
}

struct PrunedRig : TreeRig {
    FakeNode pruning;
    FakeNode ball{std::make_unique<Sphere>()};

    explicit PrunedRig(double radius) {
        plainTrunk(params);
        ball.params.setReal(PrimitiveParam::SphereRadius, radius);
        pruning.children.push_back(&ball);
        params.rayTarget = &pruning;
    }
};

}  // namespace

TEST(ClassicTreePruning, TrunkEndsOnTheFirstFrameOutside) {
    struct Case {
        const char* name;
        double radius, growth;
        size_t rings;
        double tipT;         // the tip's t and height
        double tipPosition;  // the Link's position: the t of frame k
    };
    const Case cases[] = {
        // z = 7/9 is the first frame outside a sphere of 0.75; it stays.
        {"full grown: the tip is the last frame kept", 0.75, 1.0, 8, 7.0 / 9, 7.0 / 9},
        {"half grown: the tip inside what is kept", 0.75, 0.5, 0, 0.5, 5.0 / 9},
        // No frame from the second on reaches s = 0.9: the last one kept.
        {"grown past the cut", 0.75, 0.9, 8, 7.0 / 9, 7.0 / 9},
        {"cut after the second frame", 0.05, 0.5, 2, 1.0 / 9, 1.0 / 9},
        {"a volume holding the trunk", 5.0, 1.0, 10, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrunedRig rig(c.radius);
        rig.params.growth = c.growth;
        EXPECT_EQ(rig.run(), 28);
        EXPECT_TRUE(rig.branches().empty());
        if (c.rings) {
            EXPECT_EQ(rig.rings().size(), c.rings);
        }
        const Link& tip = rig.tip();
        expectNear(tip.transform.row(3), {0, 0, c.tipT}, 1e-6);
        EXPECT_NEAR(tip.position, c.tipPosition, 1e-12);
    }
}

TEST(ClassicTreePruning, ThroughTheSceneGraph) {
    // World → ClassicPrune → {ball, tree → profile}: the graph hands the tree
    // the pruning node as link 1120 and places only the tree, the last child.
    World world;
    Node* prune = new Node;
    prune->setName("prune");
    prune->setShape(new ClassicPrune);
    Node* ball = new Node;
    ball->setName("ball");
    ball->setShape(new Sphere);
    ball->params().setReal(PrimitiveParam::SphereRadius, 0.75);
    Node* tree = new Node;
    tree->setName("tree");
    tree->setShape(new ClassicTree);
    plainTrunk(tree->params());
    Node* profile = new Node;
    profile->setName("profile");
    auto* outline = new SplineCurve;
    outline->resize(2, 1);
    outline->setSegment(0, 2, false);
    outline->setPoint(0, {0.1, 0, 0}, 0.0);
    outline->setPoint(1, {0.2, 0, 0}, 1.0);
    profile->setSpline(outline);
    ASSERT_TRUE(world.addChild(prune, ""));
    ASSERT_TRUE(prune->addChild(ball, ""));
    ASSERT_TRUE(prune->addChild(tree, ""));
    ASSERT_TRUE(tree->addChild(profile, ""));

    test::TokenRecorder stream;
    GenerateState root(nullptr);
    ASSERT_TRUE(world.generate(root, &stream));
    const std::vector<std::vector<Vector>> patches = stream.patchPoints();
    ASSERT_EQ(patches.size(), 1u);
    EXPECT_EQ(patches[0].size(), 2u * 8u);  // 8 rings of 2 points
}
