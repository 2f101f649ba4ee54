/*
 * Checks how nodes form a graph: adding children by name, printing the tree, and freeing nodes and
 * their shapes. Nodes are reference counted and may have several parents, so deleting the World
 * releases everything below it and a shared node goes with its last parent. Very deep and heavily
 * shared graphs test the limits of printing, searching and destruction. The last tests cover
 * replacing a shape, objects owned by the World and the read-only parameter view.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/CapturedLog.h"
#include "scene/Node.h"
#include "scene/SceneFixture.h"
#include "scene/StackThread.h"
#include "scene/World.h"

namespace sylvo::test {
namespace {

// Counts how often shapes of this kind are destroyed.
class CountedShape : public Simple {
public:
    // The counter belongs to the test and must outlive the shape, whose destructor writes to it.
    explicit CountedShape(int* destroyed) : destroyed_(destroyed) {}
    ~CountedShape() override { ++*destroyed_; }
    bool initParams(ParameterSource* params, double size) override {
        params->setReal(7, size);
        // Counts the initialisations since the parameters were last cleared. It reads 1 after a
        // replacement only if the old values were removed first.
        params->setInt(8, params->getInt(8) + 1);
        return true;
    }

private:
    int* destroyed_;
};

// Every case gets a graph of its own, because an accepted child changes the graph. The refusals
// guard against cycles, which reference counts could not free.
TEST(NodeAddChild, CasesOfTheSearchAndTheRefusals) {
    // World -> A -> B, World -> C; each case adds one node and states where
    // it must land and the counts afterwards.
    enum Pick { Fresh, Null, WorldNode, A, B, C };
    // For a refused case, landsUnder names a node whose child count must stay the same.
    struct Case {
        const char* what;
        Pick target;      // node addChild is called on
        Pick child;       // node added
        std::string parentName;
        bool accepted;
        Pick landsUnder;  // checked when accepted
    };
    const Case cases[] = {
        {"empty name appends to the node itself", A, Fresh, "", true, A},
        {"own name appends to the node itself", A, Fresh, "A", true, A},
        {"a name below is found depth first", WorldNode, Fresh, "B", true, B},
        {"a name no node has is refused", WorldNode, Fresh, "Nowhere", false, WorldNode},
        {"a null child is refused", WorldNode, Null, "", false, WorldNode},
        {"the node itself is refused", A, A, "", false, A},
        {"an ancestor below the child is refused", B, A, "", false, B},
        {"the root under its own descendant is refused", WorldNode, WorldNode, "B", false, B},
        {"a second parent for a shared node", C, B, "", true, C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* world = new World();
        Node* a = stubNode("A", nullptr);
        Node* b = stubNode("B", nullptr);
        Node* cNode = stubNode("C", nullptr);
        ASSERT_TRUE(world->addChild(a, ""));
        ASSERT_TRUE(a->addChild(b, ""));
        ASSERT_TRUE(world->addChild(cNode, ""));
        Node* fresh = stubNode("Fresh", nullptr);
        // Indexed by Pick, so the order must match the enum, with a null pointer in the place of
        // Null.
        Node* nodes[] = {fresh, nullptr, world, a, b, cNode};

        Node* child = nodes[c.child];
        // Taken before the call since the child may already have a parent: B starts with the count
        // A gave it, and C adds one more.
        const uint32_t countBefore = child ? child->refCount() : 0;
        const uint32_t childrenBefore = nodes[c.landsUnder]->childCount();
        EXPECT_EQ(nodes[c.target]->addChild(child, c.parentName), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(child->refCount(), countBefore + 1);
            const std::vector<Node*> children = nodes[c.landsUnder]->getChildren();
            ASSERT_EQ(children.size(), childrenBefore + 1);
            EXPECT_EQ(children.back(), child);
        } else {
            if (child) {
                EXPECT_EQ(child->refCount(), countBefore);
            }
            EXPECT_EQ(nodes[c.landsUnder]->childCount(), childrenBefore);
        }
        // A refused child is not taken over by the graph, so the test still owns it. Once
        // accepted, it is freed along with the World and must not be deleted here.
        if (fresh->refCount() == 0) delete fresh;
        delete world;
    }
}

// Node names need not be unique. The search goes down through holder before it reaches the World's
// second child, so deep receives the new node although late lies nearer to the root.
TEST(NodeAddChild, ARepeatedNameReceivesAtItsFirstDepthFirstOccurrence) {
    World world;
    Node* first = stubNode("Branch", nullptr);
    Node* holder = stubNode("Holder", nullptr);
    Node* deep = stubNode("Branch", nullptr);
    Node* late = stubNode("Branch", nullptr);
    ASSERT_TRUE(world.addChild(holder, ""));
    ASSERT_TRUE(holder->addChild(deep, ""));
    ASSERT_TRUE(world.addChild(late, ""));
    // holder's child comes before the World's second child in a depth-first search.
    EXPECT_TRUE(world.addChild(first, "Branch"));
    EXPECT_EQ(deep->childCount(), 1u);
    EXPECT_EQ(late->childCount(), 0u);
}

// Each depth indents by four spaces, and the shape's name follows in brackets. The leaf has no
// shape, so its line ends after the name.
TEST(NodePrint, WorldTrunkLeafGivesThreeLines) {
    CapturedLog log;
    World world;
    Node* trunk = stubNode("Trunk", nullptr, nullptr, "Horn");
    auto* leaf = new Node();
    leaf->setName("Leaf");
    ASSERT_TRUE(world.addChild(trunk, ""));
    ASSERT_TRUE(trunk->addChild(leaf, ""));
    world.print(0);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"M:World [Simple]", "M:    Trunk [Horn]", "M:        Leaf"}));
    log.lines.clear();
    // The argument is the depth to start from, so the trunk printed alone keeps the indentation it
    // had below the World.
    trunk->print(1);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"M:    Trunk [Horn]", "M:        Leaf"}));
}

// A chain `length` long below a World, built without recursion.
Node* chainBelow(Node* top, int length) {
    Node* last = top;
    for (int i = 0; i < length; ++i) {
        auto* next = new Node();
        next->setName(std::string("n").append(std::to_string(i)));
        // The empty name attaches straight to last, without searching the chain built so far.
        last->addChild(next, "");
        last = next;
    }
    return last;
}

// Everything runs on a stack of fixed size, so neither the search nor the destruction may outgrow
// it at a depth of 100000.
TEST(NodeDepth, AChainOfAHundredThousandPrintsWithinTheBoundsAndIsDestroyed) {
    ASSERT_TRUE(runWithStack(kTestStack, [] {
        CapturedLog log;
        auto* world = new World();
        chainBelow(world, 100000);
        world->print(0);
        // Depths 0 to 511 print; one warning for what lies deeper.
        ASSERT_EQ(log.lines.size(), 513u);
        // The World is at depth 0 and n0 at depth 1, so the last line printed, at depth 511,
        // belongs to n510.
        EXPECT_EQ(log.lines[511], "M:" + std::string(4 * 511, ' ') + "n510");
        EXPECT_EQ(log.lines[512].rfind("W:", 0), 0u);
        // The name search of addChild walks the whole chain.
        auto* tail = new Node();
        // The target is the deepest node of the chain, so finding it takes the full descent.
        EXPECT_TRUE(world->addChild(tail, "n99999"));
        delete world;
    }));
}

// A limit on depth alone would not help here: the graph is only 30 levels deep, but the lines
// would double with each level.
TEST(NodePrint, AGraphOfManyPathsStopsAtTheLineBound) {
    CapturedLog log;
    World world;
    // Each level holds the next node twice: 2^30 paths to the bottom.
    Node* level = &world;
    for (int i = 0; i < 30; ++i) {
        auto* next = new Node();
        next->setName(std::string("L").append(std::to_string(i)));
        ASSERT_TRUE(level->addChild(next, ""));
        // Adding the same child to the same parent again is accepted and makes a second entry.
        ASSERT_TRUE(level->addChild(next, ""));
        level = next;
    }
    world.print(0);
    // One line more than the bound, for the warning that ends the output.
    ASSERT_EQ(log.lines.size(), Node::kMaxPrintLines + 1);
    EXPECT_EQ(log.lines.back().rfind("W:", 0), 0u);
}

TEST(NodeOwnership, ASharedNodeIsFreedOnceByItsLastParent) {
    int destroyed = 0;
    auto* world = new World();
    auto* left = new Node();
    auto* right = new Node();
    auto* shared = new Node();
    shared->setShape(new CountedShape(&destroyed));
    ASSERT_TRUE(world->addChild(left, ""));
    ASSERT_TRUE(world->addChild(right, ""));
    ASSERT_TRUE(left->addChild(shared, ""));
    ASSERT_TRUE(right->addChild(shared, ""));
    EXPECT_EQ(shared->refCount(), 2u);
    // Left and right each give up one reference, taking the count from 2 to 0. The shape is
    // destroyed with its node, so the counter shows that this happened exactly once.
    delete world;
    EXPECT_EQ(destroyed, 1);
}

// Parameters set before the first shape survive it, while replacing a shape clears them and then
// writes the new defaults.
TEST(NodeOwnership, SetShapeInitialisesOnceAndClearsOnlyWhenReplacing) {
    int destroyed = 0;
    Node node;
    node.params().setReal(50, 3.0);
    node.setShape(new CountedShape(&destroyed));
    // The first shape keeps what was there and writes its defaults at size 1.
    EXPECT_EQ(node.params().getReal(50), 3.0);
    EXPECT_EQ(node.params().getReal(7), 1.0);
    EXPECT_EQ(node.params().getInt(8), 1);
    node.setShape(new CountedShape(&destroyed));
    EXPECT_EQ(destroyed, 1);
    // Setting the shape that is already there must do nothing. Destroying it first would leave the
    // node with a dangling pointer, and the counter in parameter 8 below would show a second
    // initialisation.
    node.setShape(node.getShape());
    EXPECT_EQ(destroyed, 1);
    // Starts as true so that the check passes only if the getter itself reports the value as
    // missing.
    bool found = true;
    node.params().getReal(50, &found);
    EXPECT_FALSE(found);
    EXPECT_EQ(node.params().getInt(8), 1);
    // Null removes the shape and destroys it at once, without waiting for the node to go.
    node.setShape(nullptr);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(node.getShape(), nullptr);
}

TEST(NodeOwnership, WorldDeletesItsOwnedObjects) {
    struct Counted : OwnedObject {
        explicit Counted(int* n) : n(n) {}
        ~Counted() override { ++*n; }
        int* n;
    };
    int destroyed = 0;
    {
        // The inner block ends the World's life before the count is checked. A null object is
        // refused and adds nothing to it.
        World world;
        EXPECT_FALSE(world.addOwned(nullptr));
        EXPECT_TRUE(world.addOwned(new Counted(&destroyed)));
        EXPECT_TRUE(world.addOwned(new Counted(&destroyed)));
    }
    EXPECT_EQ(destroyed, 2);
}

// The view reads the node's current values but answers each write with false. A refused write must
// neither change an existing value nor leave a new entry behind, which is why 5002 is looked up in
// the node itself.
TEST(NodeView, ParametersReadThroughTheViewCannotBeWritten) {
    Node node;
    node.params().setReal(5001, 0.25);
    ParameterSource* view = node.ownParams();
    EXPECT_EQ(view->getReal(5001), 0.25);
    EXPECT_FALSE(view->setReal(5001, 9.0));
    EXPECT_FALSE(view->setInt(5002, 1));
    EXPECT_EQ(node.params().getReal(5001), 0.25);
    bool found = true;
    node.params().getInt(5002, &found);
    EXPECT_FALSE(found);
}

}  // namespace
}  // namespace sylvo::test
