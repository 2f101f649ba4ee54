// c4d_main as the host calls it: the version check, the messages and the
// companion broadcast.
#include <gtest/gtest.h>

#include "PluginHarness.h"
#include "c4d/Ids.h"

namespace {

// Calls the library's entry point directly with actions and messages and checks the answers and
// what the host recorded. The first two tests walk kTables, preparing the host before each open;
// one takes every case, the other only the refused ones, to see that later calls leave no trace.
// The tests on Accepted start from a successful init and send messages through the harness. The
// last of them attaches peerEntry as a second plug-in, whose init must run first because it stores
// the table used for its replies.
struct TableCase {
    const char* name;
    void (*prepare)(PluginHarness&);
    int32_t answer;
};

// The two version cases sit on either side of the limit: 14000 is taken, 13999 is not. The short
// table reports a size one pointer less than HostApi.
const TableCase kTables[] = {
    {"API 14000", [](PluginHarness& h) { h.host.controls.apiVersion = 14000; }, 1},
    {"API 13999", [](PluginHarness& h) { h.host.controls.apiVersion = 13999; }, -1},
    {"null table", [](PluginHarness& h) { h.host.controls.nullTable = true; }, -1},
    {"short table",
     [](PluginHarness& h) { h.host.controls.tableSize = static_cast<uint32_t>(sizeof(c4d::HostApi) - sizeof(void*)); },
     -1},
};

TEST(Entry, ActionOneChecksVersionAndTable) {
    for (const TableCase& c : kTables) {
        SCOPED_TRACE(c.name);
        PluginHarness h;
        c.prepare(h);
        h.open();
        // The table pointer is an argument of the call, so the null case has to pass null here as
        // well as set the control.
        void* table = h.host.controls.nullTable ? nullptr : &h.library->table;
        EXPECT_EQ(h.call(c4d::C4DMAIN_INIT, table), c.answer);
    }
}

TEST(Entry, AfterARefusalEveryActionAnswersMinusOneAndDoesNothing) {
    for (const TableCase& c : kTables) {
        if (c.answer == 1) continue;
        SCOPED_TRACE(c.name);
        PluginHarness h;
        c.prepare(h);
        h.open();
        void* table = h.host.controls.nullTable ? nullptr : &h.library->table;
        ASSERT_EQ(h.call(c4d::C4DMAIN_INIT, table), -1);
        int32_t priority = 0;
        // A message id travels as the value of the first pointer argument, not as an address;
        // peerEntry reads it back the same way.
        EXPECT_EQ(h.call(c4d::C4DMAIN_MESSAGE, reinterpret_cast<void*>(intptr_t{0}), &priority), -1);
        EXPECT_EQ(h.call(c4d::C4DMAIN_MESSAGE, reinterpret_cast<void*>(intptr_t{1})), -1);
        EXPECT_EQ(h.call(c4d::C4DMAIN_START), -1);
        EXPECT_EQ(h.call(c4d::C4DMAIN_END), -1);
        EXPECT_EQ(h.call(4), -1);
        // An accepted library writes 110 here, so the untouched 0 shows that the refused one did
        // not handle the message.
        EXPECT_EQ(priority, 0);
        EXPECT_TRUE(h.host.recorder.console.empty());
        EXPECT_TRUE(h.host.recorder.debug.empty());
        EXPECT_TRUE(h.host.registry.log().empty());
        EXPECT_TRUE(h.host.allocator.stats().empty());
    }
}

struct Accepted : ::testing::Test {
    void SetUp() override {
        h.open();
        ASSERT_EQ(h.call(c4d::C4DMAIN_INIT, &h.library->table), 1);
        // Init was called directly, not through the loader's start, so the flag is set by hand, as
        // it is for the peer below.
        h.library->accepted = true;
    }
    PluginHarness h;
};

TEST_F(Accepted, MessageZeroWritesTheLoadPriority) {
    int32_t priority = 0;
    EXPECT_EQ(h.message(0, &priority), 1);
    EXPECT_EQ(priority, 110);
    EXPECT_EQ(h.message(0, nullptr), -1);
}

TEST_F(Accepted, MessagesWithoutAHandlerAnswerFalse) {
    EXPECT_EQ(h.message(7), -1);
    EXPECT_EQ(h.message(1001), 1);
    // Once accepted, an unknown action answers 0; after a refusal the same action 4 answers -1.
    EXPECT_EQ(h.call(4), 0);
    EXPECT_EQ(h.call(5), 0);
}

TEST_F(Accepted, CompanionQueryBroadcastsTheAnswerEveryTime) {
    EXPECT_EQ(h.message(1011616), 1);
    EXPECT_EQ(h.message(1011616), 1);
    const auto& b = h.host.recorder.broadcasts;
    ASSERT_EQ(b.size(), 2u);
    for (const host::Broadcast& one : b) {
        EXPECT_EQ(one.id, 1011618);
        EXPECT_EQ(one.data, nullptr);
        EXPECT_FALSE(one.refused);
        ASSERT_EQ(one.answers.size(), 1u);
        EXPECT_EQ(one.answers[0].second, -1);  // the plug-in's own answer to 1011618
    }
}

TEST_F(Accepted, ASecondResourceLoadReplacesTheTable) {
    ASSERT_EQ(h.message(1), 1);
    ASSERT_EQ(h.message(1), 1);
    // One live block after two loads: the second table does not pile up on the first.
    EXPECT_EQ(h.host.allocator.liveBlocks("StringTable"), 1u);
}

// A peer plug-in that answers the companion answer with a new query: the
// two would message each other for ever if the host let them.
const c4d::HostApi* peerTable = nullptr;
int32_t peerEntry(int32_t action, void* p1, void*, void*) {
    if (action == c4d::C4DMAIN_INIT) {
        peerTable = static_cast<const c4d::HostApi*>(p1);
        return 1;
    }
    if (action == c4d::C4DMAIN_MESSAGE && reinterpret_cast<intptr_t>(p1) == 1011618) {
        return peerTable->pluginMessage(peerTable->context, 1011616, nullptr) ? 1 : -1;
    }
    return -1;
}

TEST_F(Accepted, ABroadcastOfAnIdBeingDeliveredIsRefused) {
    c4d::HostContext* peer = h.loader.attach(peerEntry, "peer", ".");
    ASSERT_EQ(peer->entry(c4d::C4DMAIN_INIT, &peer->table, nullptr, nullptr), 1);
    peer->accepted = true;
    EXPECT_EQ(h.message(1011616), 1);
    const auto& b = h.host.recorder.broadcasts;
    // The query makes the plug-in broadcast 1011618 (b[0]). The peer answers that with a broadcast
    // of 1011616 (b[1]), which reaches the plug-in and makes it broadcast 1011618 again (b[2]).
    // The first 1011618 is still being delivered, so the host refuses the third and the chain
    // ends.
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0].id, 1011618);
    EXPECT_FALSE(b[0].refused);
    EXPECT_EQ(b[0].answers, (std::vector<std::pair<std::string, int32_t>>{{"Sylvo_R14.so", -1}, {"peer", 1}}));
    EXPECT_EQ(b[1].id, 1011616);
    EXPECT_FALSE(b[1].refused);
    EXPECT_EQ(b[2].id, 1011618);
    EXPECT_TRUE(b[2].refused);
    h.loader.close(peer);
}

}  // namespace
