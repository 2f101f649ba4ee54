/*
 * Builds small graphs of stub shapes under a World, generates them and compares what was
 * evaluated, written, reported and logged with values worked out by hand. A Scene owns the World,
 * the list of evaluations and the reporter, and the helper below ties each stub to that list, so
 * the order of evaluation can be read back after a run. A token recorder shows groups, names and
 * codes, while a mesh shows the final positions of points. The GenerateBounds tests cover depth,
 * cancelling and faults such as a null stream or a failed allocation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/CapturedLog.h"
#include "foundation/SplineCurve.h"
#include "scene/AllocationControl.h"
#include "scene/GenerateFixture.h"
#include "scene/StackThread.h"

namespace sylvo::test {
namespace {

Matrix4 translation(double x, double y, double z) { return Matrix4::translation({x, y, z}); }

// A stub that places each of its children once, unchanged, and draws a quad.
Node* placingNode(const std::string& name, Scene& scene, StubShape** shape = nullptr,
                  const std::string& shapeName = "") {
    // The node is given the address of the scene's own list of evaluations, so it belongs to that
    // scene alone. An empty shapeName falls back to the node's name, which lets most tests find a
    // node in evaluated() by the name they gave it.
    StubShape* stub = nullptr;
    Node* node = stubNode(name, &scene.seen, &stub, shapeName.empty() ? name : shapeName);
    stub->useDefaultTypes = true;
    // A single default Link places each child once where it stands. Tests that need other
    // placements overwrite answer through the shape pointer after this returns, which is why the
    // pointer is handed out.
    stub->answer = {outputOf(OutputType::Standard, {Link()})};
    stub->quad = unitQuad();
    if (shape) *shape = stub;
    return node;
}

// One case of a table whose cases each build their own scene.
struct NamedCheck {
    const char* what;
    std::function<void()> check;
};

TEST(Generate, EdgeCasesOfTheGraph) {
    const NamedCheck cases[] = {
        {"a hidden child and its subtree are never visited",
         [] {
             Scene scene;
             Node* shown = placingNode("Shown", scene);
             Node* hidden = placingNode("Hidden", scene);
             hidden->setHidden(true);
             ASSERT_TRUE(hidden->addChild(placingNode("Below", scene), ""));
             ASSERT_TRUE(scene.world.addChild(shown, ""));
             ASSERT_TRUE(scene.world.addChild(hidden, ""));
             MemoryMesh mesh;
             EXPECT_TRUE(scene.mesh(&mesh));
             EXPECT_EQ(scene.evaluated(), std::vector<std::string>{"Shown"});
             // The four points are the one quad of Shown. Hidden or Below would each have added
             // four more if either had been drawn.
             EXPECT_EQ(mesh.pointCount(), 4u);
             EXPECT_EQ(scene.lastNames.count("Hidden"), 0u);
         }},
        {"materials -1 and 0 below 3 are written as 3 and 0",
         [] {
             Scene scene;
             Node* three = placingNode("Three", scene);
             three->setMaterialIndex(3);
             Node* none = placingNode("None", scene);
             Node* zero = placingNode("Zero", scene);
             zero->setMaterialIndex(0);
             ASSERT_TRUE(scene.world.addChild(three, ""));
             ASSERT_TRUE(three->addChild(none, ""));
             ASSERT_TRUE(three->addChild(zero, ""));
             TokenRecorder out;
             scene.record(&out);
             const std::vector<Group> groups = groupsOf(out.tokens);
             // Groups come in the order the nodes are written: World, Three, None, Zero. None was
             // given no index and takes 3 from its parent, while the 0 of Zero counts as a real
             // index and replaces the 3.
             ASSERT_EQ(groups.size(), 4u);
             EXPECT_EQ(groups[0].material, -2);  // the World has none
             EXPECT_EQ(groups[1].material, 3);
             EXPECT_EQ(groups[2].material, 3);
             EXPECT_EQ(groups[3].material, 0);
         }},
        {"a repeated name gets one code and is added once",
         [] {
             Scene scene;
             ASSERT_TRUE(scene.world.addChild(placingNode("Twin", scene), ""));
             ASSERT_TRUE(scene.world.addChild(placingNode("Other", scene), ""));
             ASSERT_TRUE(scene.world.addChild(placingNode("Twin", scene), ""));
             TokenRecorder out;
             scene.record(&out);
             // The World takes code 0, so Twin gets 1 and Other 2. The second Twin still opens a
             // group of its own, which gives four groups but only three names.
             EXPECT_EQ(out.names(), (std::vector<std::string>{"World", "Twin", "Other"}));
             const std::vector<Group> groups = groupsOf(out.tokens);
             ASSERT_EQ(groups.size(), 4u);
             EXPECT_EQ(groups[1].nameCode, 1);
             EXPECT_EQ(groups[2].nameCode, 2);
             EXPECT_EQ(groups[3].nameCode, 1);
         }},
        {"a Link with a zero 3x3 part is neither generated nor counted",
         [] {
             Scene scene;
             StubShape* parent = nullptr;
             Node* node = placingNode("Parent", scene, &parent);
             // Scaling by zero clears the 3x3 part. The second, default Link in the answer is the
             // one that places the child, so the child must be evaluated once and not twice.
             Link flat = placedAt(Matrix4::scale(0.0));
             flat.transform(3, 0) = 5.0;  // a translation alone does not make it place
             parent->answer = {outputOf(OutputType::Standard, {flat, Link()})};
             ASSERT_TRUE(node->addChild(placingNode("Child", scene), ""));
             ASSERT_TRUE(scene.world.addChild(node, ""));
             TokenRecorder out;
             scene.record(&out);
             EXPECT_EQ(scene.evaluated(), (std::vector<std::string>{"Parent", "Child"}));
             // World 0; Parent at depth 1 with one placement; the child at
             // depth 2 in a share of 1 / (1/512 + 1) starting at 1/512.
             const double childBase = 1.0 / 512;
             // The share is 512/513, about 0.99805. At depth 2 the child therefore reports 1/512 +
             // 0.99805 * 2/512, which is about 0.00585. Counting the flat Link as a placement
             // would change the divisor and so this value.
             const double childRange = 1.0 / (1.0 / 512 + 1.0);
             ASSERT_EQ(scene.reporter.values.size(), 3u);
             EXPECT_DOUBLE_EQ(scene.reporter.values[1], 1.0 / 512);
             EXPECT_DOUBLE_EQ(scene.reporter.values[2], childBase + childRange * 2.0 / 512);
         }},
        {"three children share the World's range in thirds",
         [] {
             Scene scene;
             for (const char* name : {"A", "B", "C"}) {
                 ASSERT_TRUE(scene.world.addChild(placingNode(name, scene), ""));
             }
             TokenRecorder out;
             scene.record(&out);
             // Child i starts at i/3 and, being at depth 1, adds 1/512 of its own third. The
             // reports after the World's 0 are about 0.00065, 0.33398 and 0.66732.
             const double third = 1.0 / 3.0;
             ASSERT_EQ(scene.reporter.values.size(), 4u);
             EXPECT_EQ(scene.reporter.values[0], 0.0);
             EXPECT_DOUBLE_EQ(scene.reporter.values[1], 0.0 + third / 512);
             EXPECT_DOUBLE_EQ(scene.reporter.values[2], third + third / 512);
             EXPECT_DOUBLE_EQ(scene.reporter.values[3], 2 * third + third / 512);
         }},
        {"ClassicPrune is its own 1120 and its descendants' until a deeper one",
         [] {
             Scene scene;
             Node* outer = placingNode("Outer", scene, nullptr, "ClassicPrune");
             Node* between = placingNode("Between", scene);
             Node* inner = placingNode("Inner", scene, nullptr, "ClassicPrune");
             Node* leaf = placingNode("Leaf", scene);
             Node* beside = placingNode("Beside", scene);
             ASSERT_TRUE(scene.world.addChild(outer, ""));
             ASSERT_TRUE(outer->addChild(between, ""));
             ASSERT_TRUE(between->addChild(inner, ""));
             ASSERT_TRUE(inner->addChild(leaf, ""));
             ASSERT_TRUE(scene.world.addChild(beside, ""));
             TokenRecorder out;
             scene.record(&out);
             // Listed in order of evaluation: Outer, Between, Inner, Leaf, Beside. Inner replaces
             // the target for itself and Leaf, and the null for Beside shows that a target set in
             // one branch does not carry over to the next sibling.
             const ObjectProxy* expected[] = {outer, outer, inner, inner, nullptr};
             ASSERT_EQ(scene.seen.size(), 5u);
             for (size_t i = 0; i < 5; ++i) {
                 SCOPED_TRACE(i);
                 EXPECT_EQ(scene.seen[i].rayTarget, expected[i]);
                 // While the types are listed the copy still holds the node's own link.
                 EXPECT_EQ(scene.seen[i].rayTargetWhileListing, nullptr);
             }
         }},
        {"an empty kind-1 deformer writes an empty mesh with code -1 and material -1",
         [] {
             Scene scene;
             StubShape* deformer = nullptr;
             Node* node = placingNode("Deformer", scene, &deformer);
             deformer->kind = DeformerKind::CollectedGeometry;
             // With no outputs there is no Link to place the child, so nothing is collected. The
             // deformer is still run, on no points, and it is handed the node's own parameter set
             // rather than a copy.
             deformer->answer.clear();
             ASSERT_TRUE(node->addChild(placingNode("Unplaced", scene), ""));
             ASSERT_TRUE(scene.world.addChild(node, ""));
             TokenRecorder out;
             scene.record(&out);
             EXPECT_EQ(deformer->deformedWith, node->ownParams());
             EXPECT_TRUE(deformer->pointsSeen.empty());
             // After the World's group: the deformer's group around an empty mesh.
             std::string kinds;
             std::vector<int64_t> numbers;
             bool afterWorld = false;
             for (const TokenRecorder::Token& t : out.tokens) {
                 // The flag is tested before it is set further down, so the token that closes the
                 // World's group is itself left out and collecting starts with the deformer's
                 // opening 2.
                 if (afterWorld) {
                     kinds += t.kind;
                     numbers.push_back(t.number);
                 }
                 if (t.kind == 'b' && t.number == 3) afterWorld = true;
             }
             // The two lists run in step, one character and one number per token. The name code is
             // the -1 two tokens after the 8, the material is the -1 right after the 7, and the
             // group runs from the first 2 to the last 3.
             EXPECT_EQ(kinds, "bbbsibibimmmsmmsmb");
             EXPECT_EQ(numbers, (std::vector<int64_t>{2, 6, 8, 4, -1, 7, -1, 10, 0, '[', ']', '[', 1,
                                                     ']', '[', 2, ']', 3}));
         }},
    };
    for (const NamedCheck& c : cases) {
        SCOPED_TRACE(c.what);
        // A failed ASSERT returns only from the case's own lambda, so the remaining cases still
        // run. The trace above adds the case's description to each failure reported from inside
        // it.
        c.check();
    }
}

// The chain is World, Top, Mid, and below Mid the children GeoA, Placed and GeoB. Top's Link
// supplies the instance values Mid reads, and Mid's two Links then show what is passed on to
// Placed. The checks on Mid's own set must come after the run, as they prove that evaluating it
// changed nothing there.
TEST(Generate, TheCopyAnswersTheFixedFieldsAndLeavesTheNodesOwnSetAlone) {
    Scene scene;
    StubShape* outer = nullptr;
    Node* top = placingNode("Top", scene, &outer);
    Link carried = instanceLink(Matrix4(), 0.5, 4, 9);
    carried.growth = 0.7;
    carried.thickness = 0.6;
    carried.density = 0.5;
    outer->answer = {outputOf(OutputType::Standard, {carried})};

    StubShape* parent = nullptr;
    Node* mid = placingNode("Mid", scene, &parent);
    const Matrix4 midLocal = Matrix4::inverse(translation(1, 2, 3));
    mid->setMatrix(midLocal);
    ObjectProxy* path = &scene.world;
    mid->params().pathLink = path;
    mid->params().setReal(100, 42.0);
    Link plain = placedAt(Matrix4());
    Link instanced = instanceLink(Matrix4(), 0.25, 2, 5);
    instanced.growth = 0.3;
    instanced.thickness = 0.2;
    instanced.density = 0.1;
    parent->useDefaultTypes = false;
    // Entries match the children by position: GeoA 1, Placed 16, GeoB 1. The fourth entry has no
    // child, yet its 8 still shows up in the mask. The mask expected below is 16 | 8 = 24, so the
    // entries of 1 add nothing to it.
    parent->types = {1, 16, 1, 8};
    parent->answer = {outputOf(OutputType::Standard, {plain, instanced})};

    Node* geometryA = placingNode("GeoA", scene);
    Node* placed = placingNode("Placed", scene);
    Node* geometryB = placingNode("GeoB", scene);
    auto* profile = new SplineCurve();
    geometryB->setSpline(profile);
    ASSERT_TRUE(scene.world.addChild(top, ""));
    ASSERT_TRUE(top->addChild(mid, ""));
    for (Node* child : {geometryA, placed, geometryB}) ASSERT_TRUE(mid->addChild(child, ""));

    TokenRecorder out;
    scene.record(&out);
    // Placed appears twice because Mid answers with two Links. GeoA and GeoB are missing because
    // children of type 1 are not generated; they are only offered to the shape as geometry.
    ASSERT_EQ(scene.evaluated(), (std::vector<std::string>{"Top", "Mid", "Placed", "Placed"}));
    const Seen& m = scene.seen[1];
    // The World and Top both leave the frame unchanged, so Mid's global matrix equals its local
    // one.
    EXPECT_EQ(m.global, midLocal);
    EXPECT_EQ(m.local, midLocal);
    EXPECT_EQ(m.childCount, 3u);
    EXPECT_EQ(m.mask, 16 | 8);
    EXPECT_EQ(m.geometryLinkWhileListing, nullptr);
    // Of the two children with type 1 the later one wins, GeoB rather than GeoA, and the spline
    // comes from that same node. The link is still null while the types are listed, since that
    // list decides which child it will be.
    EXPECT_EQ(m.geometryLink, geometryB);
    EXPECT_EQ(m.geometrySpline, profile);
    EXPECT_EQ(m.pathLink, path);
    EXPECT_EQ(m.ownReal, 42.0);
    // Mid reads the values its own Link carried; below it a Link without
    // instance data hands the state's values on, one with them its own.
    const Seen instanceSeen[] = {scene.seen[1], scene.seen[2], scene.seen[3]};
    // Taking growth as the example, Mid reads 0.7 from Top's Link, Placed reads 0.7 again through
    // the plain Link, and then 0.3 through the instanced one. The entries follow the order of
    // instanceSeen.
    const Link expected[] = {carried, carried, instanced};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(instanceSeen[i].growth, expected[i].growth);
        EXPECT_EQ(instanceSeen[i].thickness, expected[i].thickness);
        EXPECT_EQ(instanceSeen[i].density, expected[i].density);
        EXPECT_EQ(instanceSeen[i].index, expected[i].index);
        EXPECT_EQ(instanceSeen[i].count, expected[i].count);
    }

    // The node's own set is as it was: the shape's write stayed in the copy
    // and the fixed fields keep their defaults.
    ParamSet& own = mid->params();
    EXPECT_EQ(own.getReal(100), 42.0);
    EXPECT_EQ(own.globalMatrix, Matrix4());
    EXPECT_EQ(own.localMatrix, Matrix4());
    EXPECT_EQ(own.growth, 1.0);
    EXPECT_EQ(own.instanceIndex, 0);
    EXPECT_EQ(own.instanceCount, 1);
    EXPECT_EQ(own.geometryLink, nullptr);
    EXPECT_EQ(own.rayTarget, nullptr);
    EXPECT_EQ(own.pathLink, path);
}

TEST(Generate, AKindOneDeformerSeesItsChildrenInItsOwnFrameAndWrapsTheResult) {
    // Deformer at (10, 0, 0) under the World; its child at (0, 0, 2) in the
    // deformer's frame, placed by a Link that the deformer's mesh ignores.
    auto build = [](Scene& scene, StubShape** deformer) {
        Node* node = placingNode("Deformer", scene, deformer);
        (*deformer)->kind = DeformerKind::CollectedGeometry;
        (*deformer)->offset = {0, 0, 100};
        (*deformer)->answer = {outputOf(OutputType::Standard, {placedAt(translation(0, 5, 0))})};
        // setMatrix takes the inverse of the placement wanted. To put the node at x = 10 the test
        // passes the inverse of that translation, and the mesh points then come out moved by +10.
        node->setMatrix(Matrix4::inverse(translation(10, 0, 0)));
        Node* child = placingNode("Child", scene);
        child->setMatrix(Matrix4::inverse(translation(0, 0, 2)));
        child->setMaterialIndex(5);
        EXPECT_TRUE(node->addChild(child, ""));
        EXPECT_TRUE(scene.world.addChild(node, ""));
    };

    Scene recorded;
    StubShape* deformer = nullptr;
    build(recorded, &deformer);
    TokenRecorder out;
    recorded.record(&out);
    std::vector<Vector> expectedSeen;
    // The deformer must see the child's own offset of 2 along z but not its own 10 along x,
    // because the geometry is collected in the deformer's frame.
    for (const Vector& q : unitQuad()) expectedSeen.push_back(q + Vector{0, 0, 2});
    ASSERT_EQ(deformer->pointsSeen.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(near(deformer->pointsSeen[i], expectedSeen[i]));
    // The child's name went to the local stream first; code 0 there is the
    // World's, so the outer stream lists it and the wrapper carries that code.
    EXPECT_EQ(out.names(), (std::vector<std::string>{"World", "Child"}));
    const std::vector<Group> groups = groupsOf(out.tokens);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[1].nameCode, 1);
    EXPECT_EQ(groups[1].material, 5);
    EXPECT_EQ(recorded.lastNames.at("Child"), 1);

    Scene meshed;
    // This points deformer at the stub of the second scene, so the checks on the first stub have
    // to come before it. A fresh scene keeps the recorded run and the meshed run apart.
    build(meshed, &deformer);
    MemoryMesh mesh;
    meshed.mesh(&mesh);
    ASSERT_EQ(mesh.pointCount(), 4u);
    for (uint32_t i = 0; i < 4; ++i) {
        // A corner q ends at q + (10, 0, 102): 2 from the child, 100 from the deformer's offset
        // and 10 from the node's placement. The Link's 5 along y leaves no trace.
        EXPECT_TRUE(near(mesh.getPoint(i), expectedSeen[i] + Vector{10, 0, 100}));
    }
    EXPECT_EQ(mesh.getPolygon(0).group, 5);
}

TEST(Generate, AKindFourDeformerReadsItsChildrenThroughTheNodeView) {
    Scene scene;
    StubShape* attractor = nullptr;
    Node* node = placingNode("Points", scene, &attractor);
    attractor->kind = DeformerKind::ChildPoints;
    attractor->offset = {0, 1, 0};
    node->setMatrix(Matrix4::inverse(translation(3, 0, 0)));
    Node* pull = placingNode("Pull", scene);
    pull->params().setReal(5001, 0.1);
    Node* push = placingNode("Push", scene);
    push->params().setReal(5001, -0.2);
    ASSERT_TRUE(node->addChild(pull, ""));
    ASSERT_TRUE(node->addChild(push, ""));
    ASSERT_TRUE(scene.world.addChild(node, ""));

    TokenRecorder out;
    scene.record(&out);
    EXPECT_EQ(attractor->owner, static_cast<SceneNode*>(node));
    EXPECT_EQ(attractor->deformedWith, node->ownParams());
    // The values come from the children's own parameters, in the order the children were added.
    // They are reached through the owner node, not through the points.
    EXPECT_EQ(attractor->childReals, (std::vector<double>{0.1, -0.2}));
    // Only the World's group reaches the outer stream; the mesh follows bare.
    const std::vector<Group> groups = groupsOf(out.tokens);
    ASSERT_EQ(groups.size(), 1u);
    size_t meshBlocks = 0;
    for (const TokenRecorder::Token& t : out.tokens) meshBlocks += t.kind == 'b' && t.number == 10;
    EXPECT_EQ(meshBlocks, 1u);

    // The mesh is written without the node's placement: the children's
    // points, moved by the deformer, stay in the node's frame.
    MemoryMesh mesh;
    scene.mesh(&mesh);
    // Two children with one quad each give eight points, and i % 4 picks the matching corner in
    // both. The node's placement of 3 along x is absent, and only the deformer's 1 along y is
    // added.
    ASSERT_EQ(mesh.pointCount(), 8u);
    for (uint32_t i = 0; i < 8; ++i) {
        EXPECT_TRUE(near(mesh.getPoint(i), unitQuad()[i % 4] + Vector{0, 1, 0}));
    }
}

TEST(Generate, ASharedNodeIsGeneratedOncePerPath) {
    Scene scene;
    Node* left = placingNode("Left", scene);
    Node* right = placingNode("Right", scene);
    Node* shared = placingNode("Shared", scene);
    ASSERT_TRUE(scene.world.addChild(left, ""));
    ASSERT_TRUE(scene.world.addChild(right, ""));
    ASSERT_TRUE(left->addChild(shared, ""));
    ASSERT_TRUE(right->addChild(shared, ""));
    TokenRecorder out;
    scene.record(&out);
    // Each path is followed to its end before the next begins, so the shared node comes directly
    // after each of its parents.
    EXPECT_EQ(scene.evaluated(),
              (std::vector<std::string>{"Left", "Shared", "Right", "Shared"}));
}

TEST(Generate, ASingularPlacementDrawsTheNodeUnscaledAndWithoutItsTranslation) {
    // Kept as stored plants may rely on it: the inverse of a singular matrix
    // is the identity.
    Scene scene;
    Node* flat = placingNode("Flat", scene);
    Matrix4 squashed = translation(4, 5, 6);
    // A zero on this diagonal makes the determinant 0. The translation of 4, 5, 6 stays in the
    // matrix, so the points would show it if the matrix were used in some partial way.
    squashed(2, 2) = 0.0;
    flat->setMatrix(squashed);
    ASSERT_TRUE(scene.world.addChild(flat, ""));
    MemoryMesh mesh;
    scene.mesh(&mesh);
    ASSERT_EQ(mesh.pointCount(), 4u);
    for (uint32_t i = 0; i < 4; ++i) EXPECT_TRUE(near(mesh.getPoint(i), unitQuad()[i]));
}

TEST(Generate, ANodeWithoutAShapeReportsProgressAndPlacesNothing) {
    Scene scene;
    auto* bare = new Node();
    bare->setName("Bare");
    ASSERT_TRUE(bare->addChild(placingNode("Never", scene), ""));
    ASSERT_TRUE(scene.world.addChild(bare, ""));
    TokenRecorder out;
    EXPECT_TRUE(scene.record(&out));
    EXPECT_TRUE(scene.seen.empty());
    // The first value is the World's and the second is Bare's at depth 1. The missing shape is not
    // a failure, so generate still answers true, but without a shape there are no Links and Never
    // is not reached.
    ASSERT_EQ(scene.reporter.values.size(), 2u);
    EXPECT_DOUBLE_EQ(scene.reporter.values[1], 1.0 / 512);
}

TEST(GenerateBounds, AChain600DeepStopsAt512WithOneWarning) {
    // The scene lives inside the callback, so building, generating and destroying the 600 levels
    // all happen on the stack requested here.
    ASSERT_TRUE(runWithStack(kTestStack, [] {
        CapturedLog log;
        Scene scene;
        Node* last = &scene.world;
        for (int i = 0; i < 600; ++i) {
            Node* next = placingNode("Level", scene);
            ASSERT_TRUE(last->addChild(next, ""));
            last = next;
        }
        TokenRecorder out;
        EXPECT_TRUE(scene.record(&out));
        // The World is depth 0; the chain's levels 1 to 511 are evaluated.
        EXPECT_EQ(scene.seen.size(), 511u);
        size_t warnings = 0;
        // rfind with position 0 matches only at the start of the line, so this counts lines that
        // begin with "W:". A single one shows that the limit is reported once for the run.
        for (const std::string& line : log.lines) warnings += line.rfind("W:", 0) == 0;
        EXPECT_EQ(warnings, 1u);
    }));
}

TEST(GenerateBounds, CancellingEndsAGraphOfAThousandMillionPaths) {
    Scene scene;
    Node* level = &scene.world;
    // Adding the same child twice doubles the paths at each level, so 30 nodes give 2^30, or
    // 1,073,741,824, paths to the last one. The run can only finish in reasonable time if
    // cancelling stops it.
    for (int i = 0; i < 30; ++i) {
        Node* next = placingNode("Level", scene);
        ASSERT_TRUE(level->addChild(next, ""));
        ASSERT_TRUE(level->addChild(next, ""));
        level = next;
    }
    scene.reporter.cancelAfter = 1000;
    TokenRecorder out;
    EXPECT_FALSE(scene.record(&out));
    // One question per evaluation; the World's is the first.
    EXPECT_EQ(scene.reporter.cancelQuestions, 1001u);
    // Of the 1001 questions one belongs to the World, which is not in seen, and the last one is
    // answered with cancel before its node is evaluated. That leaves 999. The exact count of
    // questions also shows that nothing asks again while the levels return.
    EXPECT_EQ(scene.seen.size(), 999u);
}

TEST(GenerateBounds, FaultsThatMustNotHurt) {
    const NamedCheck cases[] = {
        {"a types list shorter than the children places only the listed ones",
         [] {
             Scene scene;
             StubShape* parent = nullptr;
             Node* node = placingNode("Parent", scene, &parent);
             parent->useDefaultTypes = false;
             // One entry for three children. Second and Third have no type to go by and must be
             // passed over without reading beyond the end of the list.
             parent->types = {16};
             for (const char* name : {"First", "Second", "Third"}) {
                 ASSERT_TRUE(node->addChild(placingNode(name, scene), ""));
             }
             ASSERT_TRUE(scene.world.addChild(node, ""));
             TokenRecorder out;
             EXPECT_TRUE(scene.record(&out));
             EXPECT_EQ(scene.evaluated(), (std::vector<std::string>{"Parent", "First"}));
         }},
        {"a copied or assigned state never frees the table",
         [] {
             ProgressHolder holder;
             GenerateState root(&holder);
             ASSERT_NE(root.nameCodes, nullptr);
             EXPECT_TRUE(root.ownsNameCodes);
             {
                 // The inner scope ends the copies while root lives on. If either of them freed
                 // the shared table, the entry made after the scope would write to freed memory.
                 GenerateState copy(root);
                 EXPECT_FALSE(copy.ownsNameCodes);
                 GenerateState assigned;
                 assigned = root;
                 EXPECT_FALSE(assigned.ownsNameCodes);
                 EXPECT_EQ(assigned.nameCodes, root.nameCodes);
                 // The source holds the very table that root owns, so the assignment must neither
                 // free it nor give up ownership of it.
                 root = copy;  // taking back its own table keeps it
             }
             EXPECT_TRUE(root.ownsNameCodes);
             root.nameCodes->enter("still here", 1);
             EXPECT_EQ(root.nameCodes->entries().size(), 1u);
         }},
        {"a null stream answers false before anything runs",
         [] {
             Scene scene;
             ASSERT_TRUE(scene.world.addChild(placingNode("Child", scene), ""));
             GenerateState root(&scene.holder);
             EXPECT_FALSE(scene.world.generate(root, nullptr));
             EXPECT_TRUE(scene.seen.empty());
             EXPECT_TRUE(scene.reporter.values.empty());
         }},
        {"a null holder reports nothing and never cancels",
         [] {
             Scene scene;
             RecordingReporter global;
             // With a limit of 0 this reporter would cancel at the first question. A true result
             // therefore shows that a null holder does not fall back on the global sink.
             global.cancelAfter = 0;
             setProgressSink(&global);
             ASSERT_TRUE(scene.world.addChild(placingNode("Child", scene), ""));
             GenerateState root(nullptr);
             TokenRecorder out;
             EXPECT_TRUE(scene.world.generate(root, &out));
             // The sink points at a local reporter, so it is cleared before that reporter goes out
             // of scope.
             setProgressSink(nullptr);
             EXPECT_EQ(scene.evaluated(), std::vector<std::string>{"Child"});
             EXPECT_TRUE(global.values.empty());
             EXPECT_EQ(global.cancelQuestions, 0u);
         }},
        {"a failed local mesh skips the deformer with \"no localMesh!\"",
         [] {
             CapturedLog log;
             Scene scene;
             StubShape* deformer = nullptr;
             Node* node = placingNode("Deformer", scene, &deformer);
             deformer->kind = DeformerKind::CollectedGeometry;
             ASSERT_TRUE(node->addChild(placingNode("Below", scene), ""));
             ASSERT_TRUE(scene.world.addChild(node, ""));
             ASSERT_TRUE(scene.world.addChild(placingNode("After", scene), ""));
             GenerateState root(&scene.holder);
             TokenRecorder out;
             // Set only after the graph, the state and the recorder exist, and switched off
             // straight after the run, so that the failure falls within generate. The deformer and
             // its child are skipped, but the next sibling is still evaluated and the run answers
             // true.
             allocation::failNothrowAfter(0);
             EXPECT_TRUE(scene.world.generate(root, &out));
             allocation::failNothrowAfter(-1);
             EXPECT_EQ(scene.evaluated(), std::vector<std::string>{"After"});
             EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "D:no localMesh!"),
                       log.lines.end());
         }},
        {"a deformer without a name table remembers -1 and adds no name",
         [] {
             Scene scene;
             StubShape* deformer = nullptr;
             Node* node = placingNode("Deformer", scene, &deformer);
             deformer->kind = DeformerKind::CollectedGeometry;
             ASSERT_TRUE(node->addChild(placingNode("Below", scene), ""));
             ASSERT_TRUE(scene.world.addChild(node, ""));
             // A default state carries no name table. The wrapper still writes a code, and -1
             // differs from the -2 that a Group keeps when no code was written at all.
             GenerateState root;
             TokenRecorder out;
             scene.world.generate(root, &out);
             EXPECT_TRUE(out.names().empty());
             const std::vector<Group> groups = groupsOf(out.tokens);
             ASSERT_EQ(groups.size(), 2u);
             EXPECT_EQ(groups[1].nameCode, -1);
         }},
    };
    for (const NamedCheck& c : cases) {
        SCOPED_TRACE(c.what);
        c.check();
    }
}

}  // namespace
}  // namespace sylvo::test
