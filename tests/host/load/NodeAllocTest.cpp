// The host makes the plug-in's objects and tags by their ids.
#include <gtest/gtest.h>

#include "PluginHarness.h"

namespace {

// The kind picks the host call, and the label must be the text the allocator counts the type's
// block under.
struct Kind {
    host::NodeKind kind;
    int32_t id;
    const char* label;
};
const Kind kKinds[] = {
    {host::NodeKind::Object, 1009761, "BranchObject"},    {host::NodeKind::Object, 1009762, "PhyllotaxisObject"},
    {host::NodeKind::Object, 1011514, "VariationObject"}, {host::NodeKind::Object, 1010598, "HydraObject"},
    {host::NodeKind::Object, 1011291, "C4dCurvatureSpline"}, {host::NodeKind::Object, 1011500, "TropismObject"},
    {host::NodeKind::Object, 1015132, "DeviationObject"}, {host::NodeKind::Tag, 1011272, "SylvoTag"},
    {host::NodeKind::Tag, 1019021, "SGrassTag"},
};

struct Started : ::testing::Test {
    // A fatal failure here makes gtest skip the test body, so no test runs against a library that
    // did not start.
    void SetUp() override { ASSERT_TRUE(h.openAndStart()); }
    c4d::BaseList2D* make(const Kind& k) {
        if (k.kind == host::NodeKind::Object) return h.host.allocObject(k.id);
        return h.host.allocTag(k.id);
    }
    PluginHarness h;
};

TEST_F(Started, EveryRegisteredTypeCanBeMadeAndFreed) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.label);
        // Taken per label before the node exists, so the comparison after freeAtom shows a
        // leftover block under whichever label it sits, not just k.label.
        const auto before = h.host.allocator.liveByLabel();
        c4d::BaseList2D* node = make(k);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->GetType(), k.id);
        EXPECT_NE(node->GetNodeData(), nullptr);
        EXPECT_EQ(h.host.liveNodes(k.kind, k.id), 1u);
        EXPECT_EQ(h.host.allocator.liveBlocks(k.label), 1u);
        h.host.freeAtom(node);
        EXPECT_EQ(h.host.liveNodes(k.kind, k.id), 0u);
        EXPECT_EQ(h.host.allocator.liveByLabel(), before);
    }
}

TEST_F(Started, AnObjectTakesItsNameFromTheRegistration) {
    c4d::BaseObject* branch = h.host.allocObject(1009761);
    ASSERT_NE(branch, nullptr);
    // The registered name starts with "#$09", which must not reach the object's own name.
    EXPECT_EQ(branch->GetName(), c4d::String("Branch"));
    EXPECT_TRUE(branch->IsInstanceOf(c4d::Obase));
    h.host.freeAtom(branch);
}

TEST_F(Started, AFailedAllocationGivesNullAndLeavesNothing) {
    // A Branch needs blocks under both labels, so each is refused in turn, and whatever was
    // allocated before the refusal must be given back.
    for (const char* label : {"BaseObject", "BranchObject"}) {
        SCOPED_TRACE(label);
        const auto before = h.host.allocator.liveByLabel();
        h.host.allocator.failLabel(label);
        EXPECT_EQ(h.host.allocObject(1009761), nullptr);
        EXPECT_EQ(h.host.liveNodes(host::NodeKind::Object), 0u);
        EXPECT_EQ(h.host.allocator.liveByLabel(), before);
    }
}

TEST_F(Started, ATagCannotJoinTheObjectTree) {
    c4d::BaseObject* branch = h.host.allocObject(1009761);
    c4d::BaseTag* tag = h.host.allocTag(1011272);
    ASSERT_TRUE(branch && tag);
    // The insert leaves both sides unlinked, so neither node owns the other and each is freed on
    // its own.
    tag->InsertUnder(branch);
    EXPECT_EQ(tag->GetUp(), nullptr);
    EXPECT_EQ(branch->GetDown(), nullptr);
    h.host.freeAtom(tag);
    h.host.freeAtom(branch);
}

TEST_F(Started, UnknownTypesAreNotMade) {
    // Ids count only within their kind: 1011272 is registered, but as a tag.
    EXPECT_EQ(h.host.allocObject(1011272), nullptr);  // a tag id
    EXPECT_EQ(h.host.allocTag(1009761), nullptr);     // an object id
    EXPECT_EQ(h.host.allocObject(424242), nullptr);
}

TEST_F(Started, UnloadingDestroysThePluginsNodes) {
    c4d::BaseObject* null = h.host.allocObject(c4d::Onull);
    c4d::BaseObject* branch = h.host.allocObject(1009761);
    ASSERT_NE(null, nullptr);
    ASSERT_NE(branch, nullptr);
    branch->InsertUnder(null);
    // Closing destroys the Branch, so its pointer dangles from here on, while the host's null
    // object lives on and is still freed by hand. The child must also be unlinked, or null would
    // keep a pointer to it.
    h.close();
    EXPECT_EQ(h.host.liveNodes(host::NodeKind::Object, 1009761), 0u);
    EXPECT_EQ(h.host.allocator.liveBlocks("BranchObject"), 0u);
    EXPECT_EQ(null->GetDown(), nullptr);
    h.host.freeAtom(null);
    EXPECT_EQ(h.host.allocator.liveBlocks(), 0u);
}

}  // namespace
