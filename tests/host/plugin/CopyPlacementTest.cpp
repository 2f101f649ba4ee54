// Separate copies at Links: names, matrices, instance tags, progress steps
// and breaks.
#include "PlacementHost.h"

namespace {

using Placement = PlacementHost;

// Places copies of a clone at the Links of component outputs, separately or merged into one mesh,
// and checks the objects left under `result`. The placement functions take over the clone: it ends
// up under the result or is freed, so a test frees the result and any generator it made, but not
// the clone. Links carry engine transforms and an index, which reach the copies as host matrices
// and names. The fixture's progress object counts the steps, and markHierarchy is tested on a
// small tree of its own.
TEST_F(Placement, CopiesAreNamedByIndexAndChainedFromTheClone) {
    c4d::BaseObject* result = c4d::BaseObject::Alloc(c4d::Onull);
    c4d::BaseObject* clone = c4d::BaseObject::Alloc(c4d::Onull);
    clone->SetName("X");
    c4d::BaseObject::Alloc(c4d::Ocube)->InsertUnder(clone);
    const std::vector<sylvo::ComponentOutput> outputs{output(4, 3)};
    EXPECT_EQ(placeCopiesAtLinks(outputs, 4, clone, c4d::Matrix(), result, nullptr, 1.0), 3);
    EXPECT_EQ(childNames(result), (std::vector<std::string>{"X.0", "X.1", "X.2"}));
    EXPECT_EQ(result->GetDown(), clone);
    for (c4d::BaseObject* c = result->GetDown(); c; c = c->GetNext()) {
        ASSERT_NE(c->GetDown(), nullptr);  // each copy has the clone's child
        EXPECT_EQ(tagsOf(c, SylvoTag::ID), 1u);
    }
    c4d::BaseObject::Free(result);
    EXPECT_TRUE(clean());
}

// The expected values come from plain arrays and not from c4d::Matrix products, so a wrong order
// of the factors in the placement shows up as a difference. The separate and the merged path must
// both agree with them.
TEST_F(Placement, EveryCopyStandsAtHTimesCTimesS) {
    // An engine transform: x axis to engine y, y axis to -x, z doubled,
    // offset (1, 2, 3). Its host form, with y and z exchanged in every
    // vector and in the order of the axes, worked out by hand:
    // v1 (0, 0, 1), v2 (0, 2, 0), v3 (-1, 0, 0), offset (1, 3, 2).
    const double engine[4][3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 2}, {1, 2, 3}};
    const double H[4][3] = {{1, 3, 2}, {0, 0, 1}, {0, 2, 0}, {-1, 0, 0}};  // offset, v1, v2, v3
    // C: a quarter turn about host z and a move; S: scale 0.5.
    const double C[4][3] = {{4, 5, 6}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
    const double s = 0.5;
    // H . C . S as 3x4 arithmetic: a point goes through S, then C, then H.
    auto apply = [](const double (&m)[4][3], const double (&p)[3], bool direction, double (&out)[3]) {
        for (int k = 0; k < 3; ++k) {
            // A direction leaves out the offset, since axes are turned and scaled but not moved.
            out[k] = (direction ? 0.0 : m[0][k]) + m[1][k] * p[0] + m[2][k] * p[1] + m[3][k] * p[2];
        }
    };
    // Row 0 is the offset and rows 1 to 3 are the axes, the same order as in H and C.
    double expect[4][3];
    const double origin[3] = {0, 0, 0};
    double c[3], h[3];
    // The origin is unchanged by S, C takes it to (4, 5, 6) and H to (1 - 6, 3 + 2 * 5, 2 + 4) =
    // (-5, 13, 6).
    apply(C, origin, false, c);
    apply(H, c, false, h);
    std::copy(h, h + 3, expect[0]);
    for (int axis = 0; axis < 3; ++axis) {
        double unit[3] = {0, 0, 0};
        // S comes first, so the scale goes into the unit vector. The x axis (0.5, 0, 0) becomes
        // (0, 0.5, 0) through C and (0, 1, 0) through H.
        unit[axis] = s;
        apply(C, unit, true, c);
        apply(H, c, true, h);
        std::copy(h, h + 3, expect[axis + 1]);
    }
    auto vec = [](const double (&v)[3]) { return c4d::Vector(v[0], v[1], v[2]); };
    const c4d::Matrix cm(vec(C[0]), vec(C[1]), vec(C[2]), vec(C[3]));

    sylvo::ComponentOutput out = output(16, 3);
    for (sylvo::Link& l : out.links) l.transform = transform(engine);
    for (const bool merged : {false, true}) {
        SCOPED_TRACE(merged ? "merged" : "separate");
        c4d::BaseObject* result = c4d::BaseObject::Alloc(c4d::Onull);
        c4d::BaseObject* clone = quad("X");
        // C is on the clone and is passed as an argument as well, but it may enter the result only
        // once.
        clone->SetMl(cm);
        if (merged) {
            c4d::BaseObject* gen = c4d::BaseObject::Alloc(c4d::Onull);
            c4d::HierarchyHelp hh(nullptr, 1.0, nullptr);
            EXPECT_EQ(mergeCopiesAtLinks(gen, &hh, result, {out}, 16, s, clone, cm, c4d::Matrix(), nullptr), 3);
            // three quads joined into one polygon child; the last point of
            // each is (0, 1, 0) moved by H . C . S
            auto* poly = static_cast<c4d::PolygonObject*>(result->GetDown());
            ASSERT_NE(poly, nullptr);
            EXPECT_EQ(poly->GetNext(), nullptr);
            ASSERT_EQ(poly->GetPointCount(), 12);
            for (int k = 0; k < 3; ++k) {
                // Each quad has four points, so the last points are at indices 3, 7 and 11.
                const c4d::Vector p = poly->GetPointR()[4 * k + 3];
                // Moving (0, 1, 0) by a matrix gives its offset plus its second axis, rows 0 and 2
                // of `expect`.
                const c4d::Vector want = vec(expect[0]) + vec(expect[2]);
                EXPECT_NEAR(p.x, want.x, 1e-12);
                EXPECT_NEAR(p.y, want.y, 1e-12);
                EXPECT_NEAR(p.z, want.z, 1e-12);
            }
            // The generator is never put under the result, so it has to be freed separately.
            c4d::BaseObject::Free(gen);
        } else {
            EXPECT_EQ(placeCopiesAtLinks({out}, 16, clone, cm, result, nullptr, s), 3);
            for (c4d::BaseObject* copy = result->GetDown(); copy; copy = copy->GetNext()) {
                const c4d::Matrix m = copy->GetMl();
                const c4d::Vector got[4] = {m.off, m.v1, m.v2, m.v3};
                for (int r = 0; r < 4; ++r) {
                    EXPECT_NEAR(got[r].x, expect[r][0], 1e-12);
                    EXPECT_NEAR(got[r].y, expect[r][1], 1e-12);
                    EXPECT_NEAR(got[r].z, expect[r][2], 1e-12);
                }
            }
        }
        c4d::BaseObject::Free(result);
    }
    EXPECT_TRUE(clean());
}

TEST_F(Placement, InstanceTagsCountTheOutputsLinks) {
    sylvo::ComponentOutput out = output(4, 5);
    // The index differs from the position 3 in the list, so the name X.7 and the value 6001 are
    // seen to come from the Link's index.
    out.links[3].index = 7;
    out.links[3].thickness = 0.25;
    c4d::BaseObject* result = c4d::BaseObject::Alloc(c4d::Onull);
    c4d::BaseObject* clone = c4d::BaseObject::Alloc(c4d::Onull);
    clone->SetName("X");
    placeCopiesAtLinks({out}, 4, clone, c4d::Matrix(), result, nullptr, 1.0);
    c4d::BaseObject* fourth = result->GetDown()->GetNext()->GetNext()->GetNext();
    EXPECT_EQ(fourth->GetName().Bytes(), "X.7");
    c4d::BaseContainer* bc = fourth->GetTag(SylvoTag::ID)->GetDataInstance();
    EXPECT_EQ(bc->GetLong(6002), 5);  // not Link::count
    EXPECT_EQ(bc->GetLong(6001), 7);
    EXPECT_EQ(bc->GetReal(6000), 0.5);
    EXPECT_EQ(bc->GetReal(6003), 0.25);
    EXPECT_EQ(bc->GetReal(6004), 1.0);
    c4d::BaseObject::Free(result);
}

TEST_F(Placement, TenLinksGiveTenCopiesOfOneTagEach) {
    for (const bool instance : {true, false}) {
        SCOPED_TRACE(instance ? "with instance values" : "without");
        c4d::BaseObject* result = c4d::BaseObject::Alloc(c4d::Onull);
        c4d::BaseObject* clone = c4d::BaseObject::Alloc(c4d::Onull);
        EXPECT_EQ(placeCopiesAtLinks({output(4, 10, instance)}, 4, clone, c4d::Matrix(), result, nullptr, 1.0), 10);
        size_t copies = 0;
        for (c4d::BaseObject* c = result->GetDown(); c; c = c->GetNext(), ++copies) {
            // Holds for the clones too: a copy taken from an object that already has the tag must
            // not end up with two.
            EXPECT_EQ(tagsOf(c, SylvoTag::ID), instance ? 1u : 0u);
        }
        EXPECT_EQ(copies, 10u);
        // Counted over the whole host, so a tag left anywhere outside the ten copies would show as
        // well.
        EXPECT_EQ(host.liveNodes(host::NodeKind::Tag, SylvoTag::ID), instance ? 10u : 0u);
        c4d::BaseObject::Free(result);
    }
}

TEST_F(Placement, EmptyLinksStepWithoutACopy) {
    sylvo::ComponentOutput out = output(8, 3);
    out.links[1].transform = zero();
    for (int r = 0; r < 3; ++r) out.links[1].transform(r, r) = 1e-7;  // within 1e-6 of nothing
    sylvo::ComponentOutput other = output(4, 2);  // serves no role 8
    c4d::BaseObject* result = c4d::BaseObject::Alloc(c4d::Onull);
    c4d::BaseObject* clone = c4d::BaseObject::Alloc(c4d::Onull);
    clone->SetName("X");
    // The total is 3: all Links of the output that serves role 8, the empty one included, and none
    // of the two in `other`.
    progress.begin("p", placementSteps({out, other}, 8));
    EXPECT_EQ(progress.total, 3);
    EXPECT_EQ(placeCopiesAtLinks({out, other}, 8, clone, c4d::Matrix(), result, nullptr, 1.0), 2);
    // The empty Link steps as well, so the count reaches the total although only two copies were
    // made.
    EXPECT_EQ(progress.count, 3);
    progress.end();
    // Names follow the Link index, so the skipped Link leaves a gap and the copies are not
    // renumbered.
    EXPECT_EQ(childNames(result), (std::vector<std::string>{"X.0", "X.2"}));
    c4d::BaseObject::Free(result);
    // only empty Links: the clone is freed
    sylvo::ComponentOutput empty = output(8, 1);
    empty.links[0].transform = zero();
    c4d::BaseObject* holder = c4d::BaseObject::Alloc(c4d::Onull);
    EXPECT_EQ(placeCopiesAtLinks({empty}, 8, c4d::BaseObject::Alloc(c4d::Onull), c4d::Matrix(), holder, nullptr, 1.0), 0);
    c4d::BaseObject::Free(holder);
    EXPECT_TRUE(clean());
}

TEST_F(Placement, ABreakEndsTheOutputButEachLaterOutputPlacesOneCopy) {
    host::HostThread thread(1);
    c4d::BaseObject* result = c4d::BaseObject::Alloc(c4d::Onull);
    c4d::BaseObject* clone = c4d::BaseObject::Alloc(c4d::Onull);
    clone->SetName("X");
    sylvo::ComponentOutput second = output(4, 3);
    second.links[0].transform = zero();  // its first non-empty Link is index 1
    // The first output places Link 0, sees the break and leaves its other nine. The second passes
    // over its empty Link, places index 1 and stops in turn. That makes two copies and two calls
    // on the thread, because the break is asked for after a copy is placed and not for an empty
    // Link.
    EXPECT_EQ(placeCopiesAtLinks({output(4, 10), second}, 4, clone, c4d::Matrix(), result, &thread, 1.0), 2);
    EXPECT_EQ(childNames(result), (std::vector<std::string>{"X.0", "X.1"}));
    EXPECT_EQ(thread.calls, 2);
    c4d::BaseObject::Free(result);
    EXPECT_TRUE(clean());
}

TEST_F(Placement, AFailedCloneSkipsItsLinkAndPlacementGoesOn) {
    c4d::BaseObject* result = c4d::BaseObject::Alloc(c4d::Onull);
    c4d::BaseObject* clone = c4d::BaseObject::Alloc(c4d::Onull);
    clone->SetName("X");
    // Must come after the two allocations above, which would otherwise meet the failure. The first
    // Link uses the clone itself and allocates no object.
    host.allocator.failLabel("BaseObject");  // the clone for the second Link
    EXPECT_EQ(placeCopiesAtLinks({output(4, 3)}, 4, clone, c4d::Matrix(), result, nullptr, 1.0), 2);
    // X.2 follows X.0 directly, so the failure at index 1 does not break the chain of copies.
    EXPECT_EQ(childNames(result), (std::vector<std::string>{"X.0", "X.2"}));
    for (c4d::BaseObject* c = result->GetDown(); c; c = c->GetNext()) EXPECT_EQ(tagsOf(c, SylvoTag::ID), 1u);
    c4d::BaseObject::Free(result);
    EXPECT_TRUE(clean());
}

TEST_F(Placement, NoProgressObjectNoSteps) {
    // Placement reaches the progress object through this pointer, so null must be accepted. The
    // fixture's own `progress` still exists, and its count of 0 shows that nothing stepped it.
    statusProgress = nullptr;
    c4d::BaseObject* result = c4d::BaseObject::Alloc(c4d::Onull);
    EXPECT_EQ(placeCopiesAtLinks({output(4, 2)}, 4, c4d::BaseObject::Alloc(c4d::Onull), c4d::Matrix(), result, nullptr, 1.0), 2);
    c4d::BaseObject* gen = c4d::BaseObject::Alloc(c4d::Onull);
    // The hierarchy help is null here too, and merging still reports both copies.
    EXPECT_EQ(mergeCopiesAtLinks(gen, nullptr, result, {output(4, 2)}, 4, 1.0, quad("q"), c4d::Matrix(), c4d::Matrix(), nullptr), 2);
    EXPECT_EQ(progress.count, 0);
    c4d::BaseObject::Free(result);
    c4d::BaseObject::Free(gen);
    EXPECT_TRUE(clean());
}

// The copy itself is marked as well, then its direct Tropism child. A child that has a SylvoTag is
// left out, and so is the Branch with everything under it.
TEST_F(Placement, MarkHierarchyMarksModifierChildrenOnly) {
    c4d::BaseObject* copy = c4d::BaseObject::Alloc(c4d::Onull);
    c4d::BaseObject* tropism = c4d::BaseObject::Alloc(TropismObject::ID);
    c4d::BaseObject* tagged = c4d::BaseObject::Alloc(TropismObject::ID);
    c4d::BaseObject* branch = c4d::BaseObject::Alloc(BranchObject::ID);
    tropism->InsertUnderLast(copy);
    tagged->InsertUnderLast(copy);
    tagged->MakeTag(SylvoTag::ID);
    branch->InsertUnderLast(copy);
    c4d::BaseObject* inner = c4d::BaseObject::Alloc(TropismObject::ID);
    inner->InsertUnder(branch);  // below a Branch: not visited
    auto data = [](c4d::BaseObject* o) { return o->GetDirty(c4d::DIRTYFLAGS_DATA); };
    auto matrix = [](c4d::BaseObject* o) { return o->GetDirty(c4d::DIRTYFLAGS_MATRIX); };
    struct Seen {
        c4d::BaseObject* object;
        c4d::ULong data, matrix;
        bool marked;
    };
    std::vector<Seen> seen;
    // The dirty counts are read once the tree is complete, so building it does not enter the
    // differences checked below.
    for (auto [o, marked] : {std::pair{copy, true}, {tropism, true}, {tagged, false}, {branch, false}, {inner, false}}) {
        seen.push_back({o, data(o), matrix(o), marked});
    }
    markHierarchy(copy);
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.object->GetName().Bytes());
        // SetDirty(6) and message 5: data twice, matrix once
        EXPECT_EQ(data(s.object) - s.data, s.marked ? 2u : 0u);
        EXPECT_EQ(matrix(s.object) - s.matrix, s.marked ? 1u : 0u);
    }
    c4d::BaseObject::Free(copy);
    EXPECT_TRUE(clean());
}

}  // namespace
