// The host's hierarchy of objects and its bookkeeping.
#include <gtest/gtest.h>

#include "Host.h"

namespace {

using c4d::BaseObject;

// Gives each test a host of its own, in which small trees of Nulls are built, rearranged and read
// back as a string of child names. Objects come from the host and go back through freeAtom, which
// takes a whole subtree with it. A test therefore frees its roots and any node it has detached,
// and can then compare the host's counts with zero.
struct Tree : ::testing::Test {
    BaseObject* make(const char* name) {
        BaseObject* o = host.allocObject(c4d::Onull);
        o->SetName(name);
        return o;
    }
    // The names below `o`, in order, as "a b c".
    static std::string children(BaseObject* o) {
        std::string out;
        // Walks one level only: GetDown gives the first child and GetNext its siblings, so
        // grandchildren do not show. The space goes before a name once out holds something, which
        // leaves no blank at either end.
        for (BaseObject* c = o->GetDown(); c; c = c->GetNext()) out += (out.empty() ? "" : " ") + c->GetName().Bytes();
        return out;
    }
    host::Host host;
};

TEST_F(Tree, TheHostsNullIsAPlainObject) {
    BaseObject* null = host.allocObject(c4d::Onull);
    ASSERT_NE(null, nullptr);
    EXPECT_EQ(null->GetType(), c4d::Onull);
    EXPECT_EQ(null->GetName().Bytes(), "Null");
    EXPECT_TRUE(null->IsInstanceOf(c4d::Obase));
    EXPECT_FALSE(null->IsInstanceOf(c4d::Tbase));
    EXPECT_EQ(null->GetNodeData(), nullptr);
    EXPECT_TRUE(null->Message(5));
    null->GetDataInstance()->SetLong(1, 2);
    EXPECT_EQ(null->GetData().GetLong(1), 2);
    EXPECT_EQ(host.liveNodes(host::NodeKind::Object), 1u);
    host.freeAtom(null);
    EXPECT_EQ(host.liveNodes(host::NodeKind::Object), 0u);
    EXPECT_EQ(host.allocator.liveBlocks(), 0u);
}

TEST_F(Tree, InsertionsPlaceChildrenAndSiblings) {
    BaseObject* root = make("root");
    BaseObject* a = make("a");
    BaseObject* b = make("b");
    BaseObject* c = make("c");
    BaseObject* d = make("d");
    a->InsertUnder(root);
    b->InsertUnderLast(root);
    c->InsertUnder(root);  // first
    // The row is "c a b" by now, so d has to land between a and b, not at an end.
    d->InsertBefore(b);
    EXPECT_EQ(children(root), "c a d b");
    EXPECT_EQ(b->GetPred(), d);
    EXPECT_EQ(c->GetPred(), nullptr);
    EXPECT_EQ(root->GetDownLast(), b);
    EXPECT_EQ(d->GetUp(), root);
    a->InsertAfter(b);  // a moves: taken out first
    EXPECT_EQ(children(root), "c d b a");
    d->Remove();
    EXPECT_EQ(children(root), "c b a");
    EXPECT_EQ(d->GetUp(), nullptr);
    EXPECT_EQ(d->GetNext(), nullptr);
    // Remove has cut d loose, so freeing root no longer reaches it and it needs its own call.
    host.freeAtom(d);
    host.freeAtom(root);
    EXPECT_EQ(host.liveNodes(host::NodeKind::Object), 0u);
}

TEST_F(Tree, AnInsertionThatWouldMakeACycleIsRefused) {
    BaseObject* a = make("a");
    BaseObject* b = make("b");
    BaseObject* c = make("c");
    BaseObject* x = make("x");
    b->InsertUnder(a);
    c->InsertUnder(b);
    x->InsertUnder(b);
    // The tree is a over b, and b over x and c. Both levels are kept as text, "b|x c", since a
    // refused insertion must change neither.
    const std::string before = children(a) + "|" + children(b);
    a->InsertUnder(c);      // below its own grandchild
    a->InsertUnder(a);      // below itself
    a->InsertBefore(c);     // beside its grandchild, so below itself
    b->InsertAfter(x);      // beside its own child
    // A null parent is refused too and leaves a where it was, at the top.
    a->InsertUnder(nullptr);
    EXPECT_EQ(children(a) + "|" + children(b), before);
    EXPECT_EQ(a->GetUp(), nullptr);
    EXPECT_EQ(b->GetUp(), a);
    host.freeAtom(a);
}

TEST_F(Tree, FreeingANodeTakesItOutWithEverythingBelow) {
    BaseObject* root = make("root");
    BaseObject* a = make("a");
    BaseObject* b = make("b");
    BaseObject* c = make("c");
    a->InsertUnderLast(root);
    b->InsertUnderLast(root);
    c->InsertUnderLast(root);
    make("under b")->InsertUnder(b);
    host.freeAtom(b);
    EXPECT_EQ(children(root), "a c");
    EXPECT_EQ(a->GetNext(), c);
    EXPECT_EQ(c->GetPred(), a);
    // Five objects were made; b and the one below it are gone, which leaves root, a and c.
    EXPECT_EQ(host.liveNodes(host::NodeKind::Object), 3u);
    host.freeAtom(root);
    EXPECT_EQ(host.liveNodes(host::NodeKind::Object), 0u);
    EXPECT_EQ(host.allocator.liveBlocks(), 0u);
}

TEST_F(Tree, AnObjectThatCannotBeMadeIsNull) {
    // An allocation that fails and a type the host does not know must both give null, with no
    // object counted and no block left behind.
    host.allocator.failLabel("BaseObject");
    EXPECT_EQ(host.allocObject(c4d::Onull), nullptr);
    EXPECT_EQ(host.allocObject(1234567), nullptr);  // unknown type
    EXPECT_EQ(host.liveNodes(host::NodeKind::Object), 0u);
    EXPECT_EQ(host.allocator.liveBlocks(), 0u);
}

}  // namespace
