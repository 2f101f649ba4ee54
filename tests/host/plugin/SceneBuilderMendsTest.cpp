// The scene builder where a plain reading would leak, loop or place an
// object twice: the document and parent tested before anything is made,
// cycles refused, role children checked, everything it made and never
// placed freed with it, every allocation failing in turn.
#include <functional>
#include <memory>

#include "../../scene/StackThread.h"
#include "LatticeFitting.h"
#include "SceneBuilderHost.h"
#include "foundation/MemoryMesh.h"
#include "foundation/ObjectProxy.h"
#include "foundation/SplineCurve.h"

namespace {

using scenebuilder::record;
using scenebuilder::rows;
using scenebuilder::SceneBuilderHost;

// Fixture that fills in the long argument lists of createPathFromPoints and createBranch with
// fixed values, so that a test states nothing but the names, the record and the two role children
// that matter to it. The builder, the document and the failing allocator come from the base
// fixture.
struct SceneMends : SceneBuilderHost {
    // Makes a line of two points one unit apart. It is registered but not placed, which leaves it
    // free to become the profile or path of a Branch.
    std::string path(C4dSceneBuilder& b, const std::string& name) {
        return b.createPathFromPoints(name, false, sylvo::Matrix4(), 0, false, 0, {{0, 0, 0}, {0, 1, 0}});
    }
    // Takes the builder as an argument because road is handed one. An empty profile is allowed and
    // gives the Branch a placeholder child in its place, while the track has to name an existing
    // free object.
    std::string branch(C4dSceneBuilder& b, const sylvo::ComponentInfo& info, const std::string& profile,
                       const std::string& track) {
        return b.createBranch(info, profile, track, false, false, false, flat, false, false, flat, false, flat, flat,
                              flat, flat, flat, false, flat, 0, 1.0, 3.0);
    }
    // Looks up the fixture's builder at the call, so it follows whatever builder is current after
    // a rebuild.
    std::string branch(const std::string& name, const std::string& profile, const std::string& track) {
        return branch(*builder, record(name), profile, track);
    }

    const sylvo::CurveParam flat{"id", 0.0, 1.0, 0.5, 0.5};
};

// Each refusal is checked twice, by its result and by the allocation count. An object made first
// and freed on the way out would return the same empty name but move the count.
TEST_F(SceneMends, WithoutADocumentNothingThatNeedsOneIsAllocated) {
    rebuild(nullptr);
    // Read after rebuild, so that nothing the rebuild itself allocates is counted against the four
    // calls below.
    const uint64_t before = allocations();
    EXPECT_EQ(builder->createNull(record("Group")), "");
    EXPECT_EQ(builder->createHydra(record("H"), false, flat, flat, 0, flat, flat, 3.0, 1.0), "");
    EXPECT_EQ(builder->createVariation("Switch_0", 3, 4357, 0), "");
    EXPECT_EQ(builder->createLattice(record("L"), std::vector<sylvo::Vector>(8)), "");
    EXPECT_EQ(allocations(), before);
    EXPECT_FALSE(builder->setFrames(90));
    const float rgb[] = {1.0f, 0.5f, 0.0f};
    // setBackground normally prints a line, so without a document it must both return false and
    // leave the console as long as it was.
    const size_t lines = host.recorder.console.size();
    EXPECT_FALSE(builder->setBackground(rgb));
    EXPECT_EQ(host.recorder.console.size(), lines);
    // primitives need no document, the top level does: the parent is
    // looked up before an Instance is made
    const std::string a = builder->createBox("A", sylvo::Matrix4(), 1, 1.0);
    const std::string b = builder->createBox("B", sylvo::Matrix4(), 1, 1.0);
    // The first placement moves the object itself and works between two free-standing objects.
    // From here on A has a parent, so any further placement of it would need an Instance, which is
    // the allocation the next checks watch for.
    ASSERT_TRUE(builder->insertUnder(a, b));
    const uint64_t placed = allocations();
    EXPECT_FALSE(builder->insertUnder(a, ""));
    EXPECT_FALSE(builder->insertUnder(a, "Nowhere"));
    EXPECT_EQ(allocations(), placed);
    EXPECT_TRUE(cleanAfterFree());
}

// Mixes one placed object with several kinds of unplaced ones, then destroys the builder and looks
// at what the document still holds.
TEST_F(SceneMends, WhatNeverReachedTheDocumentGoesWithTheBuilderOnce) {
    // a Hydra's primitive that is never placed, a subtree a failed walk
    // left behind, a Branch whose generator was never placed, a proxy's line
    const std::string box = builder->createBox("Hydra_Box", sylvo::Matrix4(), 1, 1.0);
    const std::string hydra = builder->createHydra(record("Hydra"), false, flat, flat, 0, flat, flat, 3.0, 1.0);
    ASSERT_TRUE(builder->insertUnder(hydra, ""));
    // Builds Left > Mid > Leaf with a root that is never placed. All three are in the registry,
    // yet Mid and Leaf also belong to their parents, so freeing every registered object in turn
    // would free them twice.
    const std::string top = builder->createNull(record("Left"));
    const std::string mid = builder->createNull(record("Mid"));
    ASSERT_TRUE(builder->insertUnder(builder->createNull(record("Leaf")), mid));
    ASSERT_TRUE(builder->insertUnder(mid, top));
    ASSERT_NE(branch("Stem", "", path(*builder, "Track")), "");
    std::unique_ptr<sylvo::ObjectProxy> proxy(builder->findSplineProxy(path(*builder, "Profile")));
    ASSERT_NE(proxy, nullptr);
    // The proxy belongs to the caller and goes first, while the builder still holds the line it
    // was made for.
    proxy.reset();
    ASSERT_FALSE(box.empty());

    // The builder is destroyed directly, not through cleanAfterFree, so that the document can
    // still be examined afterwards.
    builder.reset();
    EXPECT_TRUE(host.recorder.misuses.empty());
    // the Hydra stays in the document, nothing else is left
    EXPECT_EQ(topNames(doc), (std::vector<std::string>{"Hydra"}));
    // One more than before the test: the placed Hydra. Box, the Left chain, the Branch with its
    // children and the Profile line must all be gone.
    EXPECT_EQ(host.liveNodes(host::NodeKind::Object), objectsBefore + 1);
    EXPECT_TRUE(cleanAfterFree());
}

// Covers the two ways a placement can close a loop: moving a free object below itself, and making
// an Instance that would sit inside its own target, directly or through other Instances.
TEST_F(SceneMends, PlacementsThatWouldMakeACycleAreRefused) {
    const std::string b = builder->createNull(record("B"));
    const std::string c = builder->createNull(record("C"));
    ASSERT_TRUE(builder->insertUnder(b, c));
    // C has no parent yet, so this would be a real move. B already hangs under C, and the two
    // would then hold each other with no root left to free them from.
    EXPECT_FALSE(builder->insertUnder(c, b));
    EXPECT_FALSE(builder->insertUnder(c, c));
    EXPECT_EQ(object(b)->GetUp(), object(c));
    EXPECT_EQ(object(c)->GetUp(), nullptr);
    ASSERT_TRUE(builder->insertUnder(c, ""));

    // an Instance under its own target, or below it, would never end
    const uint64_t before = allocations();
    // B is placed by now, so the builder would make an Instance of it. Put under B, that Instance
    // would show B, which holds the Instance, and so on.
    EXPECT_FALSE(builder->insertUnder(b, b));
    EXPECT_FALSE(builder->insertUnder(c, b));
    // The count shows that the loop is found before the Instance is made, not after.
    EXPECT_EQ(allocations(), before);
    EXPECT_EQ(childNames(object(c)), (std::vector<std::string>{"B"}));
    EXPECT_TRUE(childNames(object(b)).empty());

    // nor through another Instance: X holds an Instance of Y, so Y may not
    // hold one of X
    const std::string x = builder->createNull(record("X"));
    const std::string y = builder->createNull(record("Y"));
    ASSERT_TRUE(builder->insertUnder(x, ""));
    ASSERT_TRUE(builder->insertUnder(y, ""));
    // Y already stands at the top level, so what arrives under X is an Instance of Y. Going up
    // through parents from Y would never meet X; the loop shows only when the Instance's link is
    // followed.
    ASSERT_TRUE(builder->insertUnder(y, x));
    EXPECT_EQ(object(x)->GetDown()->GetType(), c4d::Oinstance);
    // Would give X > Instance of Y, and Y > Instance of X, each unfolding the other without end.
    EXPECT_FALSE(builder->insertUnder(x, y));
    const std::string z = builder->createNull(record("Z"));
    ASSERT_TRUE(builder->insertUnder(z, y));
    // The same loop one level deeper: X shows Y, Y holds Z, and Z would hold an Instance of X.
    // Testing the named parent alone would miss it.
    EXPECT_FALSE(builder->insertUnder(x, z));
    EXPECT_TRUE(childNames(object(y)) == std::vector<std::string>{"Z"});
    // an Instance beside its target is fine
    EXPECT_TRUE(builder->insertUnder(b, ""));
    EXPECT_TRUE(cleanAfterFree());
}

// A Branch takes its profile and path as its own children, so each must be a different object
// without a parent and outside the document. Otherwise one object would have two owners.
TEST_F(SceneMends, RoleChildrenMustBeFreeAndDistinct) {
    const std::string track = path(*builder, "Track");
    const std::string shared = path(*builder, "Shared");
    // This Branch takes Shared as its profile and Other as its path, which makes Shared the child
    // of another generator for the rows below.
    ASSERT_NE(branch("First", shared, path(*builder, "Other")), "");
    const std::string placed = path(*builder, "Placed");
    ASSERT_TRUE(builder->insertUnder(placed, ""));
    const struct {
        std::string profile, path;
    } refused[] = {
        {track, track},     // one object for both roles
        {shared, track},    // the profile is another Branch's
        {placed, track},    // the profile is in the document
        {"", shared},       // the path is another Branch's
        {"", placed},       // the path is in the document
    };
    for (const auto& r : refused) {
        // Both counts are taken anew for each row. The registry must not keep the refused name,
        // and the live objects must not grow by a Branch or placeholder that was made before the
        // refusal.
        const size_t registered = builder->objects().size();
        const size_t objects = host.liveNodes(host::NodeKind::Object);
        EXPECT_EQ(branch("Stem", r.profile, r.path), "") << r.profile << " " << r.path;
        EXPECT_EQ(builder->objects().size(), registered);
        EXPECT_EQ(host.liveNodes(host::NodeKind::Object), objects);
    }
    // Track was offered in three of the refused rows and must come out of them still free, not
    // attached to a Branch that was given up.
    EXPECT_EQ(object(track)->GetUp(), nullptr);
    // The profile of a phyllotaxis is held to the same rule: neither another Branch's child nor an
    // object in the document will do.
    EXPECT_EQ(builder->createPhyllotaxis(record("Ball"), shared, flat, flat, false, false, flat, false, 5.0, 1.0), "");
    EXPECT_EQ(builder->createPhyllotaxis(record("Ball"), placed, flat, flat, false, false, flat, false, 5.0, 1.0), "");
    EXPECT_EQ(object("Ball"), nullptr);
    EXPECT_TRUE(cleanAfterFree());
}

// Fails allocation 1, then 2, and so on, until a run passes in which the chosen one is never
// reached. A refused Branch must not take the caller's path down with it.
TEST_F(SceneMends, AFailedPlaceholderFreesTheBranchAndKeepsThePath) {
    bool completed = false;
    int refusals = 0;
    // The limit of 100 merely keeps a broken run from looping for ever; the check of completed
    // after the loop tells the two endings apart.
    for (uint64_t n = 1; !completed && n < 100; ++n) {
        // Made before the failure is armed, so that the allocation which fails belongs to the
        // Branch and not to its path.
        const std::string track = path(*builder, "Track");
        const uint64_t failures = host.allocator.failures();
        host.allocator.failNth(n);
        const std::string name = branch("Stem", "", track);
        host.allocator.clearFailures();
        // An unchanged failure count means that the call needed fewer than n allocations, so every
        // one of them has had its turn.
        completed = host.allocator.failures() == failures;
        if (name.empty()) {
            ++refusals;
            EXPECT_EQ(object("Stem"), nullptr);
            EXPECT_EQ(object(track)->GetUp(), nullptr);
        } else {
            // Holds for any run that returns a name, even one in which an allocation failed: the
            // placeholder comes first, then the path, and neither may be lacking.
            EXPECT_EQ(childNames(object(name)), (std::vector<std::string>{"Stem_Undefined", "Track"}));
        }
        ASSERT_TRUE(cleanAfterFree()) << n;
    }
    EXPECT_TRUE(completed);
    EXPECT_GE(refusals, 2);  // at least the Branch and its placeholder
}

// Every operation of the builder once, placed as a walk would.
void road(C4dSceneBuilder& b, SceneMends& t) {
    const sylvo::Matrix4 m = rows({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 2, 3});
    sylvo::ComponentInfo smooth = record("Stem");
    smooth.smooth = true;
    // An existence range narrower than 0 to 1 adds a display tag and smooth adds a Phong tag, so
    // objects made from this record bring tag allocations into the run as well.
    smooth.existenceLow = 0.5;
    const std::string box = b.createBox("Box", m, 2, 1.0);
    b.createCone("Cone", m, 8, 1, 1, 2.0, 1.0);
    b.createCylinder("Cylinder", m, 8, 1.0, 2.0);
    b.createSphere("Sphere", m, 8, 1.0);
    b.createPlane("Plane", m, 2, 1, 1.0);
    b.createDisk("Disc", m, 6, 1.0);
    b.createArc("Arc", 1.0, 1.0, 0.0, 0.5);
    b.createAttractorPrim("Attractor", m, 0, 0.0, 1.0);
    const std::string ring = b.createCircle("Ring", m, 8, 1.0);
    const std::string stem = t.branch(b, smooth, ring, t.path(b, "Track"));
    const std::string bare = t.branch(b, record("Bare"), "", t.path(b, "Track"));
    sylvo::MemoryMesh mesh;
    uint32_t p0 = 0, f0 = 0;
    if (mesh.appendSize(3, 1, &p0, &f0)) {
        mesh.setPoint(1, {1, 0, 0});
        mesh.setPoint(2, {0, 1, 0});
        sylvo::CPolygon tri;
        // A triangle is written as a four-cornered polygon whose last corner repeats the third.
        tri.a = 0, tri.b = 1, tri.c = 2, tri.d = 2, tri.group = 1;
        mesh.setPolygon(0, tri);
    }
    const std::string revo = b.createMesh("Revo", false, m, &mesh, 1);
    const std::string ball = b.createPhyllotaxis(smooth, t.path(b, "Profile"), t.flat, t.flat, false, true, t.flat,
                                                 true, 9.0, 1.0);
    const std::string hydra = b.createHydra(smooth, false, t.flat, t.flat, 1, t.flat, t.flat, 4.0, 1.0);
    const std::string cs = b.createCurvatureSpline("Spine", false, t.flat, t.flat, t.flat, t.flat, t.flat, t.flat,
                                                   8.0, 1.0, 10.0);
    const std::string tropism = b.createTropism("Phototropism", 0, 1, t.flat);
    // The caller owns the proxy. When none could be made the pointer is null, and delete accepts
    // that.
    delete b.findSplineProxy(t.path(b, "Proxy"));
    delete b.findSplineProxy(ring);
    b.insertUnder(stem, "");
    b.insertUnder(hydra, stem);
    // The first placement moves Box itself; the two that follow each make an Instance, one under
    // Stem and one at the top level.
    b.insertUnder(box, hydra);
    b.insertUnder(box, stem);
    b.insertUnder(box, "");
    b.insertUnder(b.createVariation("Switch_0", 3, 4357, 0), bare);
    b.insertUnder(bare, stem);
    // This subtree is put together from the bottom while still free-standing, and enters the
    // document when Ball is placed. Stem above is placed first and filled afterwards, so both
    // orders are covered.
    b.insertUnder(tropism, cs);
    b.insertUnder(cs, ball);
    b.insertUnder(ball, "");
    b.insertUnder(revo, ball);
    // 27 points make a lattice of 3 × 3 × 3.
    const std::string lattice = b.createLattice(smooth, std::vector<sylvo::Vector>(27, sylvo::Vector(0.5, 0.5, 0.5)));
    b.insertUnder(b.createNull(record("Group")), lattice);
    b.insertUnder(lattice, stem);
    sylvo::MaterialRecord bark;
    bark.name = "Stem_Bark";
    bark.textureFile = "missing.tga";
    bark.emission = {0.5f, 0.0f, 0.0f};
    b.addMaterial(stem, bark, {1, 2, 1}, {0, 0.5, 0}, 1);
    b.addMaterial(box, bark, {1, 1, 1}, {0, 0, 0}, 1);
    const float rgb[] = {0.25f, 0.5f, 1.0f};
    b.setBackground(rgb);
    b.setFrames(90);
    // Fitting starts from each top-level object in turn, and belongs in the run because it works
    // on the lattice the steps above have placed.
    for (c4d::BaseObject* o = b.getDocument()->GetFirstObject(); o; o = o->GetNext()) fitLattices(b, o);
}

// Runs the whole of road once undisturbed and then once for each allocation it makes, with that
// one failing.
TEST_F(SceneMends, EveryAllocationFailingInTurnLeavesNothingBehind) {
    settings.SetBool(2005, true);
    road(*builder, *this);
    const size_t objectsMade = builder->objects().size();
    // Shows that the undisturbed run really makes objects. If road did nothing, the loop below
    // would pass without testing anything.
    EXPECT_GT(objectsMade, 15u);
    ASSERT_TRUE(cleanAfterFree());
    bool completed = false;
    uint64_t n = 1;
    for (; !completed && n < 2000; ++n) {
        // Road prints to the console in each pass, and there may be many passes, so the lines are
        // not left to pile up.
        host.recorder.console.clear();
        const uint64_t failures = host.allocator.failures();
        host.allocator.failNth(n);
        road(*builder, *this);
        host.allocator.clearFailures();
        completed = host.allocator.failures() == failures;
        ASSERT_TRUE(cleanAfterFree()) << "allocation " << n;
    }
    EXPECT_TRUE(completed);
    // n is raised once more after the last pass, so 51 stands for 50 passes: 49 with a failed
    // allocation and the final one without.
    EXPECT_GT(n, 50u);
}

// Depth is the point here: placing, cycle checks, fitting and freeing each have to cope with
// 100000 levels without using stack for each level.
TEST_F(SceneMends, AChainOfAHundredThousandIsBuiltAndFreedPlacedOrNot) {
    // On a small stack: neither the builder nor the host may recurse down.
    constexpr int kDepth = 100000;
    const bool ran = sylvo::test::runWithStack(sylvo::test::kTestStack, [&] {
        std::vector<std::string> names;
        names.reserve(kDepth);
        // All records ask for the same name. Trying the numbers from 1 for every object would take
        // about 100000 × 100000 / 2, or five thousand million, lookups.
        for (int i = 0; i < kDepth; ++i) names.push_back(builder->createNull(record("Link")));
        // The first object is plain Link and the second Link1, so the last one carries kDepth - 1,
        // which is 99999.
        ASSERT_EQ(names.back(), "Link" + std::to_string(kDepth - 1));
        // Goes from the bottom up, so each parent is still a root without children when it
        // receives the chain built so far.
        for (int i = kDepth - 1; i > 0; --i) ASSERT_TRUE(builder->insertUnder(names[i], names[i - 1]));
        ASSERT_TRUE(builder->insertUnder(names[0], ""));
        // The root is already placed, so this asks for an Instance of it at the very bottom. The
        // refusal has to find the root 99999 levels above the named parent.
        EXPECT_FALSE(builder->insertUnder(names[0], names[kDepth - 1]));
        // a lattice at the bottom, fitted around its box from the top
        const std::string lattice = builder->createLattice(record("Patch"), std::vector<sylvo::Vector>(8));
        ASSERT_TRUE(builder->insertUnder(builder->createBox("Box", sylvo::Matrix4(), 1, 2.0), lattice));
        ASSERT_TRUE(builder->insertUnder(lattice, names[kDepth - 1]));
        ASSERT_TRUE(fitLattices(*builder, doc->GetFirstObject()));
        const c4d::Vector size = object(lattice)->GetDataInstance()->GetVector(c4d::FFDOBJECT_SIZE);
        // The box has an edge of 2.0 and the fitted lattice is larger by 2e-4, which gives 2.0002.
        EXPECT_NEAR(size.x, 2.0 + 2e-4, 1e-12);
        c4d::BaseObject* deepest = object(names[kDepth - 1]);
        EXPECT_EQ(deepest->GetDown(), object(lattice));
        EXPECT_EQ(deepest->GetDocument(), doc);
        EXPECT_TRUE(cleanAfterFree());
        // never placed: the builder frees the chain from its root, once
        names.clear();
        for (int i = 0; i < kDepth; ++i) names.push_back(builder->createNull(record("Link")));
        for (int i = kDepth - 1; i > 0; --i) ASSERT_TRUE(builder->insertUnder(names[i], names[i - 1]));
        EXPECT_TRUE(cleanAfterFree());
    });
    EXPECT_TRUE(ran);
}

}  // namespace

namespace {

using scenebuilder::record;
using scenebuilder::SceneBuilderHost;

struct SceneResizes : SceneBuilderHost {};

// A spline or a lattice whose points cannot be had is freed and never
// registered; one that is made holds all its points.
TEST_F(SceneResizes, AFailedResizeFreesAndUnregistersTheObject) {
    sylvo::SplineCurve curve;
    curve.resize(4, 1);
    curve.setSegment(0, 4, true);
    const std::vector<sylvo::Vector> patch(64, sylvo::Vector(0.25, 0.5, 0.75));
    // Both makers share one signature so that a single loop serves them. They hold curve and patch
    // by reference, and both outlive the loop.
    const std::function<std::string(C4dSceneBuilder&)> makers[] = {
        [&](C4dSceneBuilder& b) { return b.createSpline("Path", false, sylvo::Matrix4(), 1, 2, &curve); },
        [&](C4dSceneBuilder& b) { return b.createLattice(record("Patch"), patch); },
    };
    for (const auto& make : makers) {
        bool completed = false;
        int refused = 0;
        for (uint64_t n = 1; !completed && n < 100; ++n) {
            const uint64_t failures = host.allocator.failures();
            host.allocator.failNth(n);
            const std::string name = make(*builder);
            host.allocator.clearFailures();
            completed = host.allocator.failures() == failures;
            if (name.empty()) {
                ++refused;
                // The registry must be empty, not just without this name. That also relies on the
                // previous pass having cleared away what it made.
                EXPECT_TRUE(builder->objects().empty()) << n;
            } else {
                auto* o = static_cast<c4d::PointObject*>(object(name));
                // The lattice must have its 4 × 4 × 4 = 64 points and the spline its 4, even in a
                // pass where some allocation failed and a name still came back.
                EXPECT_EQ(o->GetPointCount(), o->GetType() == c4d::Offd ? 64 : 4) << n;
            }
            ASSERT_TRUE(cleanAfterFree()) << n;
        }
        EXPECT_TRUE(completed);
        EXPECT_GE(refused, 2);  // the object and its points at least
    }
}

}  // namespace
