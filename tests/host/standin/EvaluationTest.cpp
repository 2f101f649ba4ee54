// The evaluation pass: generator caches, dirty counters, hierarchy clones,
// line caches with their modifiers and spline generators.
#include <functional>

#include "PassFixture.h"

namespace {

using pass::PassTest;

// Each row makes one change to a new object and compares how far each counter moved.
TEST_F(PassTest, CountersFollowTheChangesTheySelect) {
    struct Case {
        const char* change;
        std::function<void(c4d::BaseObject*)> apply;
        host::DirtyCounters expect;  // matrix, data, children, tags
    };
    // The expected values are increments. Writing straight into the container moves no counter,
    // while SetParameter or the update message counts as a data change. The mask 6 joins 2 for the
    // matrix and 4 for the data, so it raises both.
    const Case cases[] = {
        {"SetMl", [](c4d::BaseObject* o) { o->SetMl(c4d::MatrixMove(c4d::Vector(1, 0, 0))); }, {1, 0, 0, 0}},
        {"SetMg", [](c4d::BaseObject* o) { o->SetMg(c4d::MatrixMove(c4d::Vector(1, 0, 0))); }, {1, 0, 0, 0}},
        {"SetParameter",
         [](c4d::BaseObject* o) { o->SetParameter(c4d::DescID(pass::kFlag), c4d::GeData(2.0), c4d::DESCFLAGS_SET_0); },
         {0, 1, 0, 0}},
        {"SetDirty 4", [](c4d::BaseObject* o) { o->SetDirty(c4d::DIRTYFLAGS_DATA); }, {0, 1, 0, 0}},
        {"SetDirty 6", [](c4d::BaseObject* o) { o->SetDirty(6); }, {1, 1, 0, 0}},
        {"message 5", [](c4d::BaseObject* o) { o->Message(c4d::MSG_UPDATE); }, {0, 1, 0, 0}},
        {"other message", [](c4d::BaseObject* o) { o->Message(17); }, {0, 0, 0, 0}},
        {"container written", [](c4d::BaseObject* o) { o->GetDataInstance()->SetReal(pass::kFlag, 3.0); }, {0, 0, 0, 0}},
        {"child added", [](c4d::BaseObject* o) { c4d::BaseObject::Alloc(c4d::Onull)->InsertUnder(o); }, {0, 0, 1, 0}},
        {"tag made", [](c4d::BaseObject* o) { o->MakeTag(c4d::Tphong); }, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // A new object for each row keeps the changes from adding up.
        c4d::BaseObject* o = c4d::BaseObject::Alloc(c4d::Onull);
        // Copied by value before the change. Only differences are compared, so it does not matter
        // what Alloc left in the counters.
        const host::DirtyCounters before = host::HostNode::from(o)->state.dirty;
        c.apply(o);
        const host::DirtyCounters after = host::HostNode::from(o)->state.dirty;
        EXPECT_EQ(after.matrix - before.matrix, c.expect.matrix);
        EXPECT_EQ(after.data - before.data, c.expect.data);
        EXPECT_EQ(after.children - before.children, c.expect.children);
        EXPECT_EQ(after.tags - before.tags, c.expect.tags);
        // GetDirty returns the sum of the counters its mask selects, here matrix and data. In the
        // row "SetDirty 6" the sum therefore grows by 1 + 1 = 2.
        EXPECT_EQ(o->GetDirty(6) - (before.matrix + before.data), c.expect.matrix + c.expect.data);
        c4d::BaseObject::Free(o);
    }
}

TEST_F(PassTest, IsDirtyComparesWithTheLastPass) {
    c4d::BaseObject* o = add(c4d::Onull, "o");
    EXPECT_TRUE(o->IsDirty(c4d::DIRTYFLAGS_DATA));  // no pass has seen it
    evaluate();
    EXPECT_FALSE(o->IsDirty(c4d::DIRTYFLAGS_DATA));
    // A move touches the matrix counter alone, so the question about data still answers no until
    // the message arrives.
    o->SetMl(c4d::MatrixMove(c4d::Vector(0, 1, 0)));
    EXPECT_FALSE(o->IsDirty(c4d::DIRTYFLAGS_DATA));
    EXPECT_TRUE(o->IsDirty(c4d::DIRTYFLAGS_MATRIX));
    o->Message(c4d::MSG_UPDATE);
    EXPECT_TRUE(o->IsDirty(c4d::DIRTYFLAGS_DATA));
    // The pass takes the present counters as its new reference, which turns both answers back to
    // no without resetting the counters' owner by hand.
    evaluate();
    EXPECT_FALSE(o->IsDirty(c4d::DIRTYFLAGS_DATA | c4d::DIRTYFLAGS_MATRIX));
}

TEST_F(PassTest, APassInstallsTheAnswerAndKeepsTheSameCache) {
    c4d::BaseObject* gen = add(pass::kGenerator, "gen");
    add(c4d::Ocube, "cube", gen);
    evaluate();
    c4d::BaseObject* cache = gen->GetCache();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->GetName().Bytes(), "gen cache");
    EXPECT_EQ(cache->GetCacheParent(), gen);
    ASSERT_NE(cache->GetDown(), nullptr);
    EXPECT_EQ(cache->GetDown()->GetCacheParent(), nullptr);  // only the root has one
    EXPECT_EQ(cache->GetDocument(), doc);
    // Taken after the first pass. An equal count after the second one shows that no extra copy was
    // left behind.
    const size_t objects = host.liveNodes(host::NodeKind::Object);
    evaluate();
    EXPECT_EQ(gen->GetCache(), cache);
    EXPECT_EQ(host.liveNodes(host::NodeKind::Object), objects);
    // The host asks the generator in both passes. An unchanged cache thus does not mean that the
    // call was skipped.
    EXPECT_EQ(calls("GetVirtualObjects", "gen"), 2u);
    // There is one entry for two passes, so the pass that kept the cache added no touch.
    EXPECT_EQ(host.recorder.touches, std::vector<std::string>{"list gen"});
    EXPECT_TRUE(host.recorder.misuses.empty());
}

// Shows which changes make a generator build a new cache. The comparison is by pointer, against
// the cache that was there before the change.
TEST_F(PassTest, ChangesThatRebuildAndChangesThatDoNot) {
    struct Case {
        const char* change;
        std::function<void(PassTest&, c4d::BaseObject* gen, c4d::BaseObject* cube)> apply;
        bool rebuilds;
    };
    // The generator's own matrix does not count, but a child's does, and changes below a child
    // count too. The container row and the parameter row write the same entry; only SetParameter
    // is noticed, because the direct write moves no counter.
    const Case cases[] = {
        {"nothing", [](PassTest&, c4d::BaseObject*, c4d::BaseObject*) {}, false},
        {"document time",
         [](PassTest& t, c4d::BaseObject*, c4d::BaseObject*) { t.host.controls.timeNumerator = 12.0; }, false},
        {"generator moved",
         [](PassTest&, c4d::BaseObject* g, c4d::BaseObject*) { g->SetMl(c4d::MatrixMove(c4d::Vector(5, 0, 0))); },
         false},
        {"container written only",
         [](PassTest&, c4d::BaseObject* g, c4d::BaseObject*) { g->GetDataInstance()->SetReal(pass::kFlag, 1.0); },
         false},
        {"parameter",
         [](PassTest&, c4d::BaseObject* g, c4d::BaseObject*) {
             g->SetParameter(c4d::DescID(pass::kFlag), c4d::GeData(1.0), c4d::DESCFLAGS_SET_0);
         },
         true},
        {"child moved",
         [](PassTest&, c4d::BaseObject*, c4d::BaseObject* c) { c->SetMl(c4d::MatrixMove(c4d::Vector(0, 0, 1))); },
         true},
        {"grandchild changed",
         [](PassTest&, c4d::BaseObject*, c4d::BaseObject* c) { c->GetDown()->Message(c4d::MSG_UPDATE); }, true},
        {"tag on a child",
         [](PassTest&, c4d::BaseObject*, c4d::BaseObject* c) { c->MakeTag(c4d::Tphong); }, true},
        {"child added",
         [](PassTest&, c4d::BaseObject* g, c4d::BaseObject*) { c4d::BaseObject::Alloc(c4d::Onull)->InsertUnderLast(g); },
         true},
        {"child removed",
         [](PassTest&, c4d::BaseObject*, c4d::BaseObject* c) {
             // Out of the hierarchy first, as freeing an inserted object is recorded as a misuse.
             // The cube pointer must not be used after this row's change.
             c->Remove();
             c4d::BaseObject::Free(c);
         },
         true},
        {"tag on the generator", [](PassTest&, c4d::BaseObject* g, c4d::BaseObject*) { g->MakeTag(c4d::Tphong); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c4d::BaseObject* gen = add(pass::kGenerator, "gen");
        c4d::BaseObject* cube = add(c4d::Ocube, "cube", gen);
        // Needed by the grandchild row, which reaches it through the cube's GetDown.
        add(c4d::Onull, "inner", cube);
        // The first pass builds the cache and the second runs with nothing changed, so the cache
        // remembered below is a settled one.
        evaluate();
        evaluate();
        c4d::BaseObject* cache = gen->GetCache();
        c.apply(*this, gen, cube);
        evaluate();
        EXPECT_EQ(gen->GetCache() != cache, c.rebuilds);
        // and the pass after that keeps what it made
        c4d::BaseObject* kept = gen->GetCache();
        // One rebuild must use up the change. If the generator stayed dirty, this pass would make
        // yet another cache.
        evaluate();
        EXPECT_EQ(gen->GetCache(), kept);
        gen->Remove();
        c4d::BaseObject::Free(gen);
        // The time row leaves 12 in the controls, which outlive the generator. Without this reset
        // the later rows would start at another time.
        host.controls.timeNumerator = 0.0;
    }
}

TEST_F(PassTest, CheckCacheAnswers) {
    c4d::BaseObject* gen = add(pass::kGenerator, "gen");
    // The two requests differ only in the second argument, 1.0 against 0.5.
    c4d::HierarchyHelp same(doc, 1.0, nullptr), coarser(doc, 0.5, nullptr);
    EXPECT_TRUE(gen->CheckCache(&same));  // no cache yet
    evaluate();
    EXPECT_FALSE(gen->CheckCache(&same));
    // The cache was made for 1.0, so a request with 0.5 finds it out of date although no object
    // has changed.
    EXPECT_TRUE(gen->CheckCache(&coarser));
    // A pass at 0.5 brings the cache in line with that request, and the answer turns to no.
    host.evaluate(doc, 0.5, nullptr);
    EXPECT_FALSE(gen->CheckCache(&coarser));
}

// Asks for clones of the same child again and again. The steps share one generator and one child,
// so their order matters: each answer depends on what the step before has already seen.
TEST_F(PassTest, HierarchyCloneAnswers) {
    c4d::BaseObject* gen = add(pass::kGenerator, "gen");
    c4d::BaseObject* child = add(c4d::Onull, "child", gen);
    // The tag gives a later step something to change two levels down, inside the hierarchy that is
    // cloned.
    add(c4d::Ocube, "inner", child)->MakeTag(c4d::Tphong);
    c4d::HierarchyHelp hh(doc, 1.0, nullptr);
    struct Step {
        const char* change;
        std::function<void()> apply;
        bool withFlag;
        bool flagBefore;
        bool flagAfter;
        bool clone;
    };
    // With a flag pointer a clone is made only if something changed, and the flag is then set to
    // true. Otherwise the answer is null and the flag keeps its value, so a true from an earlier
    // child survives. Without a pointer the clone is made in any case.
    const Step steps[] = {
        {"first ask", [] {}, true, false, true, true},
        {"unchanged", [] {}, true, false, false, false},
        {"unchanged, flag already set", [] {}, true, true, true, false},
        {"unchanged, no flag", [] {}, false, false, false, true},
        {"moved", [&] { child->SetMl(c4d::MatrixMove(c4d::Vector(1, 1, 1))); }, true, false, true, true},
        {"inner tag data", [&] { child->GetDown()->GetFirstTag()->SetParameter(c4d::DescID(1001), c4d::GeData(1), c4d::DESCFLAGS_SET_0); },
         true, false, true, true},
        {"asked again", [] {}, true, false, false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.change);
        s.apply();
        c4d::Bool flag = s.flagBefore;
        // The flag is handed over only in steps that ask for it. In the step without it the local
        // variable must keep its false.
        c4d::BaseObject* clone = gen->GetHierarchyClone(&hh, child, 1, s.withFlag ? &flag : nullptr, nullptr);
        EXPECT_EQ(flag, s.flagAfter);
        EXPECT_EQ(clone != nullptr, s.clone);
        if (clone) {
            EXPECT_NE(clone, child);
            // The clone hangs under nothing, neither the generator nor the child's old parent, and
            // the test has to free it.
            EXPECT_EQ(clone->GetUp(), nullptr);
            ASSERT_NE(clone->GetDown(), nullptr);
            EXPECT_EQ(clone->GetDown()->GetName().Bytes(), "inner");
            EXPECT_NE(clone->GetDown()->GetTag(c4d::Tphong), nullptr);
        }
        // Also reached with null in the steps that give no clone.
        c4d::BaseObject::Free(clone);
    }
}

TEST_F(PassTest, ACacheIsNeverCloned) {
    c4d::BaseObject* outer = add(pass::kGenerator, "outer");
    c4d::BaseObject* inner = add(pass::kGenerator, "inner", outer);
    add(c4d::Ocube, "cube", inner);
    evaluate();
    // the copy of inner inside outer's cache is a generator that got its own
    // cache; the clone of inner carries none
    c4d::BaseObject* copy = outer->GetCache()->GetDown();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetCache(), nullptr);
    c4d::HierarchyHelp hh(doc, 1.0, nullptr);
    // Without a flag pointer the clone is made whether or not copy has changed, so the test does
    // not depend on earlier requests.
    c4d::BaseObject* clone = outer->GetHierarchyClone(&hh, copy, 1, nullptr, nullptr);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetCache(), nullptr);
    c4d::BaseObject::Free(clone);
}

TEST_F(PassTest, NestedGeneratorsInCachesAreEvaluatedOncePerPass) {
    c4d::BaseObject* outer = add(pass::kGenerator, "outer");
    c4d::BaseObject* inner = add(pass::kGenerator, "inner", outer);
    add(c4d::Ocube, "cube", inner);
    // With both the original and its copy walked, inner would be called 2, 4 and 6 times instead
    // of 1, 2 and 3.
    for (int k = 1; k <= 3; ++k) {
        evaluate();
        // the original inner is an input and is not walked; its copy is
        EXPECT_EQ(calls("GetVirtualObjects", "inner"), size_t(k));
        EXPECT_EQ(calls("GetVirtualObjects", "outer"), size_t(k));
    }
    // Fetched after three passes. That it still has the same cache after a fourth shows that the
    // nested generator keeps its result just like the outer one.
    c4d::BaseObject* copy = outer->GetCache()->GetDown();
    c4d::BaseObject* innerCache = copy->GetCache();
    evaluate();
    EXPECT_EQ(copy->GetCache(), innerCache);
}

TEST_F(PassTest, ExpressionsRunFirstInHierarchyAndTagOrder) {
    c4d::BaseObject* a = add(c4d::Onull, "a");
    c4d::BaseObject* b = add(c4d::Onull, "b", a);
    c4d::BaseObject* c = add(c4d::Onull, "c");  // first in the document
    for (c4d::BaseObject* o : {a, b, c}) o->MakeTag(pass::kExpression);
    a->MakeTag(pass::kExpression);
    evaluate();
    // New top-level objects go in front, so c precedes a. Both tags of a run before the tag of its
    // child b: a parent is finished before the walk goes down.
    EXPECT_EQ(pass::LoggingExpression::log(), (std::vector<std::string>{"c", "a", "a", "b"}));
}

// Follows a spline with two modifiers through a generator's cache and checks the call order, the
// matrices handed over and the resulting points.
TEST_F(PassTest, LineCacheRunsCheckDirtyThenModifiersInChildOrder) {
    // gen sits at x = 10 and its cache holds the copy of a null that holds
    // the spline; the spline's world matrix goes through the cache parent
    c4d::BaseObject* gen = add(pass::kGenerator, "gen");
    gen->SetMl(c4d::MatrixMove(c4d::Vector(10, 0, 0)));
    c4d::BaseObject* holder = add(c4d::Onull, "holder", gen);
    holder->SetMl(c4d::MatrixMove(c4d::Vector(0, 2, 0)));
    c4d::SplineObject* spline = addSpline("path", holder);
    c4d::BaseObject* m1 = add(pass::kModifier, "m1", spline);
    c4d::BaseObject* m2 = add(pass::kModifier, "m2", spline);
    // The two amounts differ, so that the sum at the end shows that both modifiers worked on the
    // line.
    m1->GetDataInstance()->SetReal(pass::kFlag, 1.0);
    m2->GetDataInstance()->SetReal(pass::kFlag, 0.5);
    m2->SetMl(c4d::MatrixMove(c4d::Vector(0, 0, 3)));
    evaluate();
    std::vector<std::string> order;
    // The generator's own calls are left out, since only the order of the modifier calls is of
    // interest.
    for (const host::PassCall& c : host.recorder.passCalls) {
        if (c.call == "GetVirtualObjects") continue;
        order.push_back(c.call + " " + c.object);
    }
    // All checks come before the first change to the line: both modifiers are asked whether they
    // are dirty, and only then does each one modify.
    EXPECT_EQ(order, (std::vector<std::string>{"CheckDirty m1", "CheckDirty m2", "ModifyObject m1", "ModifyObject m2"}));
    const host::PassCall& last = host.recorder.passCalls.back();
    // The spline's world position adds the generator's 10 in x to the holder's 2 in y. The last
    // call belongs to m2, which adds its own 3 in z and so stands at (10, 2, 3).
    EXPECT_EQ(last.opMg.off, c4d::Vector(10, 2, 0));
    EXPECT_EQ(last.modMg.off, c4d::Vector(10, 2, 3));
    // the modifiers' shifts sum on the host's line of the copied spline
    c4d::BaseObject* copy = gen->GetCache()->GetDown()->GetDown();
    host::HostNode* line = host::HostNode::from(copy)->state.line;
    ASSERT_NE(line, nullptr);
    // The first point has moved by 1.0 from m1 and 0.5 from m2, which makes 1.5 in x.
    EXPECT_EQ(static_cast<c4d::PointObject*>(static_cast<c4d::BaseObject*>(dynamic_cast<c4d::LineObject*>(line->listNode())))
                  ->GetPointR()[0],
              c4d::Vector(1.5, 0, 0));
}

// Requests the line directly, without a pass, and checks two separate answers: whether it is
// reported dirty and whether it is still the same line.
TEST_F(PassTest, VirtualLineDirtyAnswers) {
    c4d::BaseObject* gen = add(pass::kGenerator, "gen");
    c4d::SplineObject* path = addSpline("path", gen);
    c4d::BaseObject* mod = add(pass::kModifier, "mod", path);
    c4d::HierarchyHelp hh(doc, 1.0, nullptr);
    struct Step {
        const char* change;
        std::function<void()> apply;
        bool dirty;
        bool sameLine;
    };
    // The steps build on one another. A moved spline is reported dirty but keeps its line, as its
    // points stay the same. Points written directly go unnoticed until the message follows. A
    // modifier's move does not count, while its parameter, its CheckDirty answer or a further
    // modifier leads to a new line.
    const Step steps[] = {
        {"first ask builds the line", [] {}, true, false},
        {"unchanged", [] {}, false, true},
        {"spline moved", [&] { path->SetMl(c4d::MatrixMove(c4d::Vector(0, 1, 0))); }, true, true},
        {"points written only", [&] { path->GetPointW()[2] = c4d::Vector(2, 2, 0); }, false, true},
        {"then message 5", [&] { path->Message(c4d::MSG_UPDATE); }, true, false},
        {"modifier parameter", [&] { mod->SetParameter(c4d::DescID(pass::kFlag), c4d::GeData(1.0), c4d::DESCFLAGS_SET_0); },
         true, false},
        {"modifier dirty by CheckDirty", [&] { mod->GetDataInstance()->SetLong(7002, 1); }, true, false},
        {"modifier calm again", [&] { mod->GetDataInstance()->SetLong(7002, 0); }, false, true},
        {"modifier moved", [&] { mod->SetMl(c4d::MatrixMove(c4d::Vector(0, 1, 0))); }, false, true},
        {"second modifier", [&] { add(pass::kModifier, "mod2", path); }, true, false},
    };
    c4d::LLong before = 0;  // by serial: a new line may take the old one's block
    for (const Step& s : steps) {
        SCOPED_TRACE(s.change);
        s.apply();
        c4d::Matrix mres;
        c4d::Bool dirty = false;
        // Read after the change, so the step that moves the spline passes the new matrix. The
        // request must hand it back unchanged in mres.
        const c4d::Matrix mloc = path->GetMl();
        c4d::LineObject* line = gen->GetVirtualLineObject(path, &hh, mloc, false, false, &mres, &dirty);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(dirty, s.dirty);
        EXPECT_EQ(mres, mloc);
        // The first step has no earlier line to compare with, so its sameLine value is not
        // checked.
        if (before) EXPECT_EQ(line->GetLinkSerial() == before, s.sameLine);
        before = line->GetLinkSerial();
    }
    // each line was made once and modified once per modifier
    EXPECT_EQ(calls("ModifyObject", "mod"), 5u);
    EXPECT_EQ(calls("ModifyObject", "mod2"), 1u);
}

TEST_F(PassTest, ASplineGeneratorIsAskedAgainOnlyAfterItsDataChanged) {
    c4d::BaseObject* seg = add(pass::kSplineGenerator, "seg");
    // Written directly, which is enough here because no pass has asked for the contour yet. Later
    // changes go through SetParameter, so that they are noticed.
    seg->GetDataInstance()->SetReal(pass::kFlag, 2.0);
    c4d::BaseObject* gen = add(pass::kGenerator, "gen");
    c4d::BaseObject* input = add(pass::kSplineGenerator, "input", gen);
    input->GetDataInstance()->SetReal(pass::kFlag, 4.0);
    evaluate();
    evaluate();
    EXPECT_EQ(calls("GetContour", "seg"), 1u);
    EXPECT_EQ(calls("GetContour", "input"), 1u);  // through the generator's line request
    // The parameter and the move both come before the next pass. Together they lead to one further
    // call, and the second pass adds none.
    seg->SetParameter(c4d::DescID(pass::kFlag), c4d::GeData(3.0), c4d::DESCFLAGS_SET_0);
    seg->SetMl(c4d::MatrixMove(c4d::Vector(1, 0, 0)));
    evaluate();
    evaluate();
    EXPECT_EQ(calls("GetContour", "seg"), 2u);
    auto* line = dynamic_cast<c4d::LineObject*>(host::HostNode::from(seg)->state.line->listNode());
    // The end point follows the new parameter 3. The move by 1 in x is not in it, because the
    // line's points are in the object's own space.
    EXPECT_EQ(line->GetPointR()[line->GetPointCount() - 1], c4d::Vector(3, 0, 0));
}

TEST_F(PassTest, FreeingTheDocumentFreesCachesLinesAndContours) {
    c4d::BaseObject* gen = add(pass::kGenerator, "gen");
    add(pass::kSplineGenerator, "input", gen);
    add(c4d::Ocube, "cube", gen);
    // This spline stands outside any generator, so its line hangs on the original object and not
    // on a copy in a cache.
    c4d::SplineObject* path = addSpline("path", add(c4d::Onull, "holder"));
    add(pass::kModifier, "mod", path);
    evaluate();
    evaluate();
    // One call must also release what the passes attached to the objects, besides the objects
    // themselves.
    c4d::BaseDocument::Free(doc);
    EXPECT_TRUE(clean());
}

TEST_F(PassTest, CurrentStateOfAPluginGeneratorInADocumentOrInNone) {
    // The command has to work on an object no pass has evaluated as well as on one that already
    // has a cache.
    for (const bool inDocument : {false, true}) {
        SCOPED_TRACE(inDocument ? "in a document" : "in none");
        c4d::BaseObject* gen = c4d::BaseObject::Alloc(pass::kGenerator);
        gen->SetName("gen");
        gen->SetMl(c4d::MatrixMove(c4d::Vector(0, 7, 0)));
        gen->MakeTag(c4d::Tphong);
        c4d::BaseObject* inner = c4d::BaseObject::Alloc(pass::kGenerator);
        inner->SetName("inner");
        inner->InsertUnder(gen);
        c4d::BaseObject::Alloc(c4d::Ocube)->InsertUnder(inner);
        // Stays null outside a document, where no pass runs. The later comparison then shows that
        // the command leaves no cache on the generator.
        c4d::BaseObject* cached = nullptr;
        if (inDocument) {
            doc->InsertObject(gen, nullptr, nullptr);
            evaluate();
            cached = gen->GetCache();
        }
        // Counted before the command. Once the result is freed the number must be the same again,
        // or temporary objects were left behind.
        const size_t objects = host.liveNodes(host::NodeKind::Object);
        c4d::ModelingCommandData data;
        data.doc = inDocument ? doc : nullptr;
        data.op = gen;
        ASSERT_TRUE(c4d::SendModelingCommand(c4d::MCOMMAND_CURRENTSTATETOOBJECT, data));
        auto* root = static_cast<c4d::BaseObject*>(data.result->GetIndex(0));
        // gen's answer is a Null holding the copy of inner, which is
        // replaced by its own converted answer: a Null holding a polygon cube
        EXPECT_EQ(root->GetType(), c4d::Onull);
        EXPECT_EQ(root->GetName().Bytes(), "gen cache");
        // The answer's root takes over the generator's matrix, so the result stands where the
        // generator stood. Its phong tag comes along too.
        EXPECT_EQ(root->GetMl().off, c4d::Vector(0, 7, 0));
        EXPECT_EQ(tagTypes(root), "5612");
        EXPECT_EQ(root->GetCacheParent(), nullptr);
        EXPECT_EQ(root->GetDocument(), nullptr);
        ASSERT_NE(root->GetDown(), nullptr);
        EXPECT_EQ(root->GetDown()->GetName().Bytes(), "inner cache");
        ASSERT_NE(root->GetDown()->GetDown(), nullptr);
        EXPECT_EQ(root->GetDown()->GetDown()->GetType(), c4d::Opolygon);
        EXPECT_EQ(gen->GetCache(), cached);
        // The result belongs to the caller, and nothing else holds it: it has no document and no
        // cache parent.
        c4d::BaseObject::Free(root);
        EXPECT_EQ(host.liveNodes(host::NodeKind::Object), objects);
        if (inDocument) {
            evaluate();
            EXPECT_EQ(gen->GetCache(), cached);  // the command changed nothing the pass sees
            // Only this round inserted the generator, so only here must it be taken out before the
            // free.
            gen->Remove();
        }
        c4d::BaseObject::Free(gen);
    }
    // The fixture's document is freed by hand so that clean() can be asked within the test.
    c4d::BaseDocument::Free(doc);
    EXPECT_TRUE(clean());
}

TEST_F(PassTest, AliasTranslatorsAreRecordedAndCanFail) {
    c4d::AliasTrans* t = c4d::AliasTrans::Alloc();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->Init(doc));
    t->Translate(true);
    c4d::AliasTrans::Free(t);
    EXPECT_EQ(t, nullptr);
    // Only Init fails now. Alloc still succeeds, so the translator has to be freed all the same.
    host.controls.aliasTransInitFails = true;
    t = c4d::AliasTrans::Alloc();
    EXPECT_FALSE(t->Init(doc));
    c4d::AliasTrans::Free(t);
    host.allocator.failLabel("AliasTrans");
    EXPECT_EQ(c4d::AliasTrans::Alloc(), nullptr);
    // The last entry is the Alloc that returned null: a call is recorded even if it fails.
    EXPECT_EQ(host.recorder.aliasTrans,
              (std::vector<std::string>{"Alloc", "Init", "Translate", "Free", "Alloc", "Init", "Free", "Alloc"}));
}

TEST_F(PassTest, AThreadBreaksFromItsNthTestOn) {
    // The number is the test at which the break begins: the first two answer false, and all from
    // the third on true. A thread made without a number does not break.
    host::HostThread never, third(3);
    std::vector<bool> answers;
    for (int k = 0; k < 5; ++k) answers.push_back(third.TestBreak());
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true, true, true}));
    for (int k = 0; k < 5; ++k) EXPECT_FALSE(never.TestBreak());
}

}  // namespace
