// The road of a library through the host, and what it leaves behind.
#include <gtest/gtest.h>

#include "PluginHarness.h"

namespace {

using Steps = std::vector<std::string>;

TEST(LoadOrder, TheLoaderDrivesTheLibraryInTheHostsOrder) {
    PluginHarness h;
    ASSERT_TRUE(h.openAndStart());
    h.close();
    // Actions 1, 2 and 3 are init, start and end, with messages 0 and 1 between the first two. The
    // registered objects are destroyed before dlclose because their code lives in the library.
    EXPECT_EQ(h.host.recorder.loadSteps, (Steps{"dlopen", "dlsym c4d_main", "action 1 = 1", "message 0 = 1",
                                                "message 1 = 1", "action 2 = 1", "action 3 = 1", "destroy objects",
                                                "dlclose"}));
}

TEST(LoadOrder, OpeningAndClosingWithoutAnActionCallsNothing) {
    PluginHarness h;
    h.open();
    h.close();
    const host::Recorder& r = h.host.recorder;
    EXPECT_TRUE(r.console.empty());
    EXPECT_TRUE(r.debug.empty());
    EXPECT_TRUE(r.status.empty());
    EXPECT_TRUE(r.broadcasts.empty());
    EXPECT_TRUE(h.host.registry.log().empty());
    // Merely opening the library must not allocate through the host; that has to wait for an
    // action.
    EXPECT_TRUE(h.host.allocator.stats().empty());
}

// Whatever the road, nothing of the library stays behind in the host.
struct Road {
    const char* name;
    void (*prepare)(PluginHarness&);
    bool started;
};

// The roads stop at different steps: the refused version at action 1, the failed resources at
// message 1 and the failed start at action 2.
const Road kRoads[] = {
    {"normal", [](PluginHarness&) {}, true},
    {"refused version", [](PluginHarness& h) { h.host.controls.apiVersion = 13999; }, false},
    {"failed start", [](PluginHarness& h) { h.host.controls.stringOverrides[10009] = ""; }, false},
    {"failed resources", [](PluginHarness& h) { h.host.allocator.failLabel("StringTable"); }, false},
};

TEST(LoadOrder, EveryRoadGivesBackWhatTheLibraryHeld) {
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.name);
        PluginHarness h;
        road.prepare(h);
        h.open();
        // The result is checked but does not end the round, since the library has to be closed
        // after a failure too.
        EXPECT_EQ(h.start(), road.started);
        h.close();
        EXPECT_EQ(h.host.allocator.liveBlocks(), 0u);
        EXPECT_TRUE(h.host.registry.entries().empty());
        EXPECT_EQ(h.host.liveNodes(host::NodeKind::Object), 0u);
        EXPECT_EQ(h.host.liveNodes(host::NodeKind::Tag), 0u);
        EXPECT_EQ(h.host.liveBitmaps(), 0u);
    }
}

TEST(LoadOrder, AFailedStartIsStillEnded) {
    PluginHarness h;
    h.host.controls.stringOverrides[10009] = "";
    EXPECT_FALSE(h.openAndStart());
    h.close();
    const Steps& steps = h.host.recorder.loadSteps;
    // Action 2 answers -1 because the loader's name is blank, yet action 3 must still follow, as
    // the progress object made during the start is released there.
    EXPECT_NE(std::find(steps.begin(), steps.end(), "action 2 = -1"), steps.end());
    EXPECT_NE(std::find(steps.begin(), steps.end(), "action 3 = 1"), steps.end());
    EXPECT_EQ(h.host.allocator.liveBlocks("StatusProgress"), 0u);
}

}  // namespace
