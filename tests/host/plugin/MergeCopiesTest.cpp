// Merged copies: joining by tags and modes, selections, the tag test and
// the failures of growth, tag copies and translators.
#include <functional>

#include "PlacementHost.h"

namespace {

// Checks how copies of a generator's clone are merged into polygon objects, which copies share an
// object and what is left after a failure. The broad cases go through merge(), which places one
// clone at a number of links; the others call copyPolygonTags, tagsCompatible or mergeHierarchy
// directly. The fixture owns two materials and the generator, while each test drops its own
// result, which takes the children made under it along. A quad brings 4 points and 1 polygon, the
// unit behind the counts.
struct Merge : PlacementHost {
    Merge() {
        red = c4d::BaseMaterial::Alloc(c4d::Mmaterial);
        blue = c4d::BaseMaterial::Alloc(c4d::Mmaterial);
        gen = c4d::BaseObject::Alloc(c4d::Onull);
    }
    ~Merge() override {
        c4d::BaseMaterial::Free(red);
        c4d::BaseMaterial::Free(blue);
        drop(gen);
    }
    static c4d::TextureTag* texture(c4d::BaseObject* o, c4d::BaseMaterial* m) {
        auto* t = static_cast<c4d::TextureTag*>(o->MakeTag(c4d::Ttexture));
        t->SetMaterial(m);
        return t;
    }
    c4d::PolygonObject* textured(const char* name, c4d::BaseMaterial* m) {
        c4d::PolygonObject* p = quad(name);
        texture(p, m);
        return p;
    }
    // Gives the clone up to mergeCopiesAtLinks: callers never drop it, and the object counts in
    // the failure tests show that it is gone even when nothing was merged. The answer is the
    // number of links dealt with, which need not mean that points were added.
    int32_t merge(c4d::BaseObject* result, c4d::BaseObject* clone, int32_t links) {
        c4d::HierarchyHelp hh(nullptr, 1.0, nullptr);
        return mergeCopiesAtLinks(gen, &hh, result, {output(4, links)}, 4, 1.0, clone, c4d::Matrix(), c4d::Matrix(),
                                  nullptr);
    }
    static c4d::Long points(c4d::BaseObject* o) { return static_cast<c4d::PolygonObject*>(o)->GetPointCount(); }

    c4d::BaseMaterial* red = nullptr;
    c4d::BaseMaterial* blue = nullptr;
    c4d::BaseObject* gen = nullptr;
};

TEST_F(Merge, CopiesJoinTheObjectWhoseTagsTheyShare) {
    c4d::PolygonObject* result = textured("result", red);
    // Two links add two quads to the one already there: 4 + 2 * 4 = 12 points and 1 + 2 = 3
    // polygons.
    EXPECT_EQ(merge(result, textured("same", red), 2), 2);
    EXPECT_EQ(points(result), 12);
    EXPECT_EQ(result->GetPolygonCount(), 3);
    // Point indices are shifted by the points already present: the second copy starts at 4 + 4 =
    // 8, so its polygon 0, 1, 2, 3 becomes 8, 9, 10, 11.
    EXPECT_EQ(result->GetPolygonR()[2], c4d::CPolygon(8, 9, 10, 11));
    // Point 9 is point 1 of the second copy, so its own x of 1 is added to the link's.
    EXPECT_EQ(result->GetPointR()[9], c4d::Vector(2, 0, 0));  // Link 1 stands at x = 1
    EXPECT_EQ(result->GetDown(), nullptr);
    // another material: a new child, which the next copy of that kind joins
    EXPECT_EQ(merge(result, textured("other", blue), 1), 1);
    EXPECT_EQ(merge(result, textured("other", blue), 1), 1);
    ASSERT_NE(result->GetDown(), nullptr);
    EXPECT_EQ(result->GetDown()->GetNext(), nullptr);
    EXPECT_EQ(points(result->GetDown()), 8);
    // Copies are marked with a SylvoTag during the merge, but the child made for them must not
    // carry one.
    EXPECT_EQ(result->GetDown()->GetTag(SylvoTag::ID), nullptr);
    EXPECT_EQ(points(result), 12);
    drop(result);
}

TEST_F(Merge, DifferentModesOpenAnotherObject) {
    c4d::PolygonObject* result = quad("result");
    // The generator's editor mode counts for its copies, so the copy is off while the result still
    // has its default mode; the tags alone would have let them join.
    gen->SetEditorMode(c4d::MODE_OFF);
    merge(result, quad("copy"), 1);
    ASSERT_NE(result->GetDown(), nullptr);
    EXPECT_EQ(result->GetDown()->GetEditorMode(), c4d::MODE_OFF);
    EXPECT_EQ(result->GetDown()->GetRenderMode(), c4d::MODE_UNDEF);
    drop(result);
}

TEST_F(Merge, InheritedTagsGoOnTheNewObject) {
    // a Null with a red texture over a quad: the quad's polygons land in a
    // new object that carries a clone of the inherited tag
    c4d::BaseObject* result = c4d::BaseObject::Alloc(c4d::Onull);
    c4d::BaseObject* holder = c4d::BaseObject::Alloc(c4d::Onull);
    texture(holder, red);
    quad("leaf")->InsertUnder(holder);
    EXPECT_EQ(merge(result, holder, 2), 2);
    c4d::BaseObject* poly = result->GetDown();
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(poly->GetNext(), nullptr);
    // Both links end up in the one new object, 2 * 4 points, as the second finds the inherited tag
    // already there.
    EXPECT_EQ(points(poly), 8);
    auto* t = static_cast<c4d::TextureTag*>(poly->GetTag(c4d::Ttexture));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetMaterial(), red);
    // The exact list shows a single translator for two links: the tag is cloned when the new
    // object is made and not again for the copy that joins it.
    EXPECT_EQ(host.recorder.aliasTrans, (std::vector<std::string>{"Alloc", "Init", "Translate", "Free"}));
    drop(result);
}

TEST_F(Merge, ASelectionMergedTwiceIsOneTag) {
    c4d::PolygonObject* target = quad("target");
    c4d::PolygonObject* source = quad("source");
    auto* sel = static_cast<c4d::SelectionTag*>(source->MakeTag(c4d::Tpolygonselection));
    sel->SetName("leaves");
    // Polygon 0 of the source becomes polygon 1 of the target in the first merge and polygon 2 in
    // the second, since each merge appends behind what is there.
    sel->GetBaseSelect()->Select(0);
    ASSERT_TRUE(copyPolygonTags(source, target, c4d::Matrix()));
    // The second merge has to extend the selection that the first one made on the target.
    ASSERT_TRUE(copyPolygonTags(source, target, c4d::Matrix()));
    EXPECT_EQ(tagsOf(target, c4d::Tpolygonselection), 1u);
    c4d::BaseSelect* s = static_cast<c4d::SelectionTag*>(target->GetTag(c4d::Tpolygonselection))->GetBaseSelect();
    EXPECT_FALSE(s->IsSelected(0));  // the target's own polygon keeps its state
    EXPECT_TRUE(s->IsSelected(1));
    EXPECT_TRUE(s->IsSelected(2));
    drop(target);
    drop(source);
}

TEST_F(Merge, UvwsFollowTheirPolygons) {
    c4d::PolygonObject* target = quad("target");
    c4d::PolygonObject* source = quad("source");
    auto* uvw = static_cast<c4d::UVWTag*>(source->MakeVariableTag(c4d::Tuvw, 1));
    c4d::UVWStruct u;
    u.a = c4d::Vector(0.5, 0.25, 0);
    uvw->Set(0, u);
    // The matrix applies to the appended points: the source's point 0 becomes the target's point 4
    // and moves to z = 3.
    ASSERT_TRUE(copyPolygonTags(source, target, c4d::MatrixMove(c4d::Vector(0, 0, 3))));
    auto* made = static_cast<c4d::UVWTag*>(target->GetTag(c4d::Tuvw));
    ASSERT_NE(made, nullptr);
    // The target had no UVW tag, so the new one must also cover its own polygon: entry 0 is the
    // target's, entry 1 the source's.
    EXPECT_EQ(made->GetDataCount(), 2);
    EXPECT_EQ(made->Get(1).a, c4d::Vector(0.5, 0.25, 0));
    EXPECT_EQ(target->GetPointR()[4], c4d::Vector(0, 0, 3));
    drop(target);
    drop(source);
}

TEST_F(Merge, TagTestIsOrderSensitiveAndMatchesEveryInheritedTag) {
    c4d::PolygonObject* object = quad("o");
    c4d::PolygonObject* target = quad("t");
    c4d::BaseObject* holder = c4d::BaseObject::Alloc(c4d::Onull);
    c4d::BaseTag* inherited = texture(holder, blue);
    struct Case {
        const char* setup;
        std::function<void()> apply;
        std::vector<c4d::BaseTag*> tags;
        bool compatible;
    };
    // The rows run in order on the same two objects, so each starts from the tags left by those
    // before it. The blue texture set in the third row is still there in the fourth, where one tag
    // on the target cannot answer for two entries in the list.
    const Case cases[] = {
        {"both bare", [] {}, {}, true},
        {"inherited tag missing on the target", [] {}, {inherited}, false},
        {"inherited tag on the target", [&] { texture(target, blue); }, {inherited}, true},
        {"the same inherited tag counted twice", [] {}, {inherited, inherited}, false},
        {"a SylvoTag on the target only",
         [&] {
             // Takes away the blue texture of the earlier row, so that the SylvoTag is the only
             // difference and is seen to be skipped.
             target->KillTag(c4d::Ttexture);
             target->MakeTag(SylvoTag::ID);
         },
         {},
         true},
        {"Phong on the object, then red on both",
         [&] {
             // MakeTag puts a new tag in front, so making the same two kinds in opposite order
             // gives the two objects opposite tag lists.
             object->MakeTag(c4d::Tphong);
             texture(object, red);
             texture(target, red);
             target->MakeTag(c4d::Tphong);
         },
         {},
         false},  // object: red, Phong; target: Phong, red, SylvoTag
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setup);
        c.apply();
        EXPECT_EQ(tagsCompatible(object, target, c.tags), c.compatible);
    }
    // target tags left after the object's ran out: even SylvoTags alone
    c4d::PolygonObject* bare = quad("bare");
    c4d::PolygonObject* tagged = quad("tagged");
    // Point and polygon data are tags as well; with both gone, bare has no tag left to compare.
    bare->KillTag(c4d::Tpolygon);
    bare->KillTag(c4d::Tpoint);
    tagged->KillTag(c4d::Tpolygon);
    tagged->KillTag(c4d::Tpoint);
    tagged->MakeTag(SylvoTag::ID);
    EXPECT_FALSE(tagsCompatible(bare, tagged, {}));
    for (c4d::BaseObject* o : {static_cast<c4d::BaseObject*>(object), static_cast<c4d::BaseObject*>(target), holder,
                               static_cast<c4d::BaseObject*>(bare), static_cast<c4d::BaseObject*>(tagged)}) {
        drop(o);
    }
}

TEST_F(Merge, FailuresAddNothingAndLeakNothing) {
    struct Case {
        const char* failure;
        std::function<void(host::Host&)> arm;
        bool inherited;  // the copy gets its texture from a parent
    };
    const Case cases[] = {
        {"resize", [](host::Host& h) { h.allocator.failLabel("VariableTagData"); }, false},
        {"translator allocation", [](host::Host& h) { h.allocator.failLabel("AliasTrans"); }, true},
        {"translator init", [](host::Host& h) { h.controls.aliasTransInitFails = true; }, true},
    };
    c4d::BaseObject* holder = c4d::BaseObject::Alloc(c4d::Onull);
    c4d::BaseTag* inherited = texture(holder, red);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure);
        c4d::PolygonObject* result = quad("result");
        c4d::PolygonObject* leaf = quad("leaf");
        std::vector<c4d::BaseTag*> tags;
        // An inherited tag has to be cloned onto a new object, which is what brings in the
        // translator. Without one the leaf joins the result directly and the resize is what can
        // fail.
        if (c.inherited) tags.push_back(inherited);
        // Armed only after both quads exist, so the failure strikes the merge and not the setup.
        c.arm(host);
        EXPECT_FALSE(mergeHierarchy(nullptr, leaf, result, tags, c4d::MODE_UNDEF, c4d::Matrix(), c4d::MODE_UNDEF));
        host.allocator.clearFailures();
        host.controls.aliasTransInitFails = false;
        EXPECT_EQ(points(result), 4);
        EXPECT_EQ(result->GetDown(), nullptr);
        drop(result);
        // Unlike the clone given to merge(), the leaf passed to mergeHierarchy stays with the
        // caller.
        drop(leaf);
    }
    drop(holder);
    EXPECT_EQ(host.liveNodes(host::NodeKind::Object), 1u);  // the generator
}

TEST_F(Merge, ACopyThatCannotBeTaggedStopsTheChild) {
    c4d::PolygonObject* result = quad("result");
    host.allocator.failLabel("SylvoTag");
    // The first copy already fails, so none of the three links counts as done.
    EXPECT_EQ(merge(result, quad("copy"), 3), 0);
    host.allocator.clearFailures();
    EXPECT_EQ(host.recorder.console.back(), "Sylvo Error: Data Tag insertion failed!");
    EXPECT_EQ(points(result), 4);
    drop(result);
    EXPECT_EQ(host.liveNodes(host::NodeKind::Object), 1u);
}

TEST_F(Merge, AFailedConversionAddsNothingForItsLink) {
    c4d::PolygonObject* result = quad("result");
    host.controls.modelingCommandsFail = true;
    // A failed conversion is not an error for the link: both are still counted, although no points
    // arrive.
    EXPECT_EQ(merge(result, quad("copy"), 2), 2);
    EXPECT_EQ(points(result), 4);
    drop(result);
    EXPECT_EQ(host.liveNodes(host::NodeKind::Object), 1u);
}

}  // namespace
