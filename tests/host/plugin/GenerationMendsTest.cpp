// Generation requests where the plain reading leaks, loops or miscounts,
// driven through a scripted component.
#include "GenerationHost.h"

namespace {

using generation::GenerationHost;
using generation::script;

struct Mends : GenerationHost {
    // A generator of the scripted component that keeps its copies apart.
    c4d::BaseObject* placer() {
        c4d::BaseObject* gen = add(generation::kPlacer, "placer");
        gen->GetDataInstance()->SetBool(1115, true);
        return gen;
    }
};

TEST_F(Mends, TheInputCheckFreesTheClonesItIsHanded) {
    script().roles = {4};
    script().outputs = {output(4, 2)};
    c4d::BaseObject* gen = placer();
    add(c4d::Onull, "leaf", gen);
    evaluate();
    evaluate();
    const size_t objects = host.liveNodes(host::NodeKind::Object);
    gen->GetDown()->SetMl(c4d::MatrixMove(c4d::Vector(1, 0, 0)));  // the check gets a clone, then a rebuild
    evaluate();
    evaluate();
    EXPECT_EQ(host.liveNodes(host::NodeKind::Object), objects);
    EXPECT_EQ(script().evaluations, 2);
    EXPECT_TRUE(cleanAfterFree());
}

TEST_F(Mends, ALineObjectIsNeverHandedToThePlacement) {
    script().roles = {1};
    script().outputs = {output(1, 2)};
    c4d::BaseObject* gen = placer();
    c4d::SplineObject* track = path("track", gen);
    evaluate();
    host::HostNode* line = host::HostNode::from(track)->state.line;
    ASSERT_NE(line, nullptr);
    const c4d::LLong serial = line->serial();
    const int32_t points = static_cast<c4d::PointObject*>(dynamic_cast<c4d::BaseObject*>(line->listNode()))->GetPointCount();
    c4d::BaseObject* cache = gen->GetCache();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(childNames(cache), (std::vector<std::string>{"track.0", "track.1"}));
    for (c4d::BaseObject* c = cache->GetDown(); c; c = c->GetNext()) EXPECT_EQ(c->GetType(), c4d::Ospline);
    // the host's line is where it was, untouched
    EXPECT_EQ(host::HostNode::from(track)->state.line, line);
    EXPECT_EQ(line->serial(), serial);
    EXPECT_FALSE(line->inserted());
    EXPECT_EQ(static_cast<c4d::PointObject*>(dynamic_cast<c4d::BaseObject*>(line->listNode()))->GetPointCount(), points);
    EXPECT_TRUE(cleanAfterFree());
}

TEST_F(Mends, MissingRolesCountAsNone) {
    script().roles = {4};  // three children, one code
    script().outputs = {output(4, 1), output(16, 3)};
    c4d::BaseObject* gen = placer();
    for (const char* name : {"a", "b", "c"}) add(c4d::Onull, name, gen);
    evaluate();
    ASSERT_NE(gen->GetCache(), nullptr);
    EXPECT_EQ(gen->GetCache()->GetName().Bytes(), "a.0");  // one copy is the result itself
    EXPECT_TRUE(cleanAfterFree());
}

TEST_F(Mends, WithExactlyOneCopyTheNullsNameAndTagsAreLost) {
    script().roles = {4};
    script().outputs = {output(4, 1)};
    c4d::BaseObject* gen = placer();
    gen->MakeTag(c4d::Tpolygonselection);
    add(c4d::Onull, "leaf", gen);
    evaluate();
    c4d::BaseObject* cache = gen->GetCache();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->GetName().Bytes(), "leaf.0");
    EXPECT_EQ(cache->GetTag(c4d::Tpolygonselection), nullptr);
    EXPECT_EQ(cache->GetUp(), nullptr);
    // two copies keep the Null with the generator's name and tags
    script().outputs = {output(4, 2)};
    gen->SetDirty(c4d::DIRTYFLAGS_DATA);
    evaluate();
    EXPECT_EQ(gen->GetCache()->GetName().Bytes(), "placer");
    EXPECT_NE(gen->GetCache()->GetTag(c4d::Tpolygonselection), nullptr);
}

TEST_F(Mends, WithoutAProgressObjectNothingIsCounted) {
    StatusProgress* kept = statusProgress;
    statusProgress = nullptr;
    script().roles = {4};
    script().outputs = {output(4, 3)};
    add(c4d::Onull, "leaf", placer());
    evaluate();
    statusProgress = kept;
    EXPECT_EQ(kept->count, 0);
    EXPECT_TRUE(cleanAfterFree());
}

TEST_F(Mends, AFailedNullEndsTheProgressOnceAndFreesTheClones) {
    script().roles = {4, 4};
    script().outputs = {output(4, 2)};
    c4d::BaseObject* gen = placer();
    add(c4d::Onull, "a", gen);
    add(c4d::Onull, "b", gen);
    statusProgress->begin("outer", 0);
    host.allocator.failLabel("BaseObject", 2);  // after the two hierarchy clones
    evaluate();
    host.allocator.clearFailures();
    EXPECT_EQ(gen->GetCache(), nullptr);
    EXPECT_EQ(statusProgress->depth, 1);  // begun and ended once inside
    statusProgress->end();
    EXPECT_TRUE(cleanAfterFree());
}

// A thread that moves the fake clock on by 600 ms at every break test.
struct Ticking final : c4d::BaseThread {
    explicit Ticking(host::Host& h) : host(h) {}
    c4d::Bool TestBreak() override {
        host.controls.clockMs = host.controls.clockMs.value_or(0) + 600;
        return false;
    }
    host::Host& host;
};

TEST_F(Mends, TheTotalCountsTheStepsThePlacementTakes) {
    // an output of type 12 serves the role-4 child without equalling it
    script().roles = {4};
    script().outputs = {output(12, 3)};
    add(c4d::Onull, "leaf", placer());
    Ticking thread(host);
    evaluate(&thread);
    EXPECT_EQ(statusProgress->total, 3);
    std::vector<int32_t> bars;
    for (const host::StatusCall& c : host.recorder.status) {
        if (c.kind == host::StatusCall::Bar) bars.push_back(c.bar);
    }
    EXPECT_EQ(bars, (std::vector<int32_t>{66, 100}));  // shown from the second step on
}

}  // namespace
