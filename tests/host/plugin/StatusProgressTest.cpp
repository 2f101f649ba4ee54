// Copy-placement progress: counted by the outermost begin, shown after half
// a second.
#include <gtest/gtest.h>

#include "InProcessHost.h"
#include "StatusProgress.h"

namespace {

using host::StatusCall;
using Calls = std::vector<StatusCall>;

StatusCall bar(int32_t percent) { return {StatusCall::Bar, percent, ""}; }
StatusCall text(const std::string& t) { return {StatusCall::Text, 0, t}; }
// These three build the expected calls. The Bar entry carries only a percentage and the Text entry
// only a string, so a whole call list can be compared in one go.
const StatusCall kClear{StatusCall::Clear, 0, ""};

struct Progress : ::testing::Test {
    // The # is where the name given to begin goes, so "Branch" turns this into "Placing copies of
    // Branch".
    void SetUp() override { in.host.controls.stringOverrides[10025] = "Placing copies of #"; }
    const Calls& calls() const { return in.host.recorder.status; }
    InProcessHost in;
    StatusProgress progress;
};

TEST_F(Progress, WorkWithinHalfASecondLeavesTheStatusBarAlone) {
    progress.begin("Branch", 4);
    // The last step falls exactly 500 ms after the start, which is still too early to show
    // anything. The steps are counted all the same.
    for (int32_t t : {100, 200, 300, 500}) {
        in.setClock(t);
        progress.step();
    }
    progress.end();
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(progress.count, 4);
    EXPECT_EQ(progress.depth, 0);
}

TEST_F(Progress, SlowWorkShowsTheTextAndTheBarFromThenOn) {
    progress.begin("Branch", 4);
    progress.step();
    in.setClock(600);
    progress.step();
    progress.step();
    progress.step();
    progress.end();
    // The step before 600 ms shows nothing. The second sends the text and its bar together, 2 *
    // 100 / 4 = 50, and later steps send only the bar.
    EXPECT_EQ(calls(), (Calls{text("Placing copies of Branch"), bar(50), bar(75), bar(100), kClear}));
}

TEST_F(Progress, TheTextShowsFrom501Milliseconds) {
    const std::pair<int32_t, bool> cases[] = {{500, false}, {501, true}};
    for (const auto& [elapsed, shows] : cases) {
        SCOPED_TRACE(elapsed);
        in.host.recorder.status.clear();
        // A start other than zero proves that the time is measured from begin and not read
        // straight off the clock.
        in.setClock(1000);
        progress.begin("Hydra", 2);
        in.setClock(1000 + elapsed);
        progress.step();
        progress.end();
        EXPECT_EQ(progress.shown, shows);
        EXPECT_EQ(calls().empty(), !shows);
    }
}

TEST_F(Progress, OnlyTheOutermostBeginCounts) {
    progress.begin("Outer", 4);
    progress.step();
    progress.begin("Inner", 100);
    in.setClock(1000);
    progress.step();
    progress.step();
    // The clock is well past the limit here, yet steps at depth 2 neither count nor show.
    EXPECT_EQ(progress.count, 1);
    EXPECT_TRUE(calls().empty());
    // This closes only Inner. Depth falls to 1, so no Clear is sent and the next step counts for
    // Outer.
    progress.end();
    progress.step();
    EXPECT_EQ(progress.count, 2);
    EXPECT_EQ(progress.text, c4d::String("Outer"));
    EXPECT_EQ(progress.total, 4);
    EXPECT_EQ(calls(), (Calls{text("Placing copies of Outer"), bar(50)}));
}

TEST_F(Progress, ANewOutermostBeginStartsAfresh) {
    progress.begin("A", 2);
    in.setClock(700);
    progress.step();
    progress.end();
    progress.begin("B", 3);
    EXPECT_FALSE(progress.shown);
    EXPECT_EQ(progress.count, 0);
    EXPECT_EQ(progress.startTime, 700);
}

TEST_F(Progress, AZeroTotalCountsAndShowsButSetsNoBar) {
    progress.begin("Variation", 0);
    in.setClock(900);
    progress.step();
    progress.step();
    progress.end();
    EXPECT_EQ(progress.count, 2);
    // With a total of 0 there is no percentage to divide out, so only the text and the final clear
    // are sent.
    EXPECT_EQ(calls(), (Calls{text("Placing copies of Variation"), kClear}));
}

TEST_F(Progress, AnEndWithoutABeginChangesNothing) {
    // The depth has to stay at 0, because the begin below must still be taken for the outermost
    // one.
    progress.end();
    EXPECT_EQ(progress.depth, 0);
    progress.begin("Branch", 2);
    in.setClock(600);
    progress.step();
    EXPECT_EQ(progress.count, 1);
    EXPECT_EQ(calls().size(), 2u);
}

TEST_F(Progress, TheBarIsComputedWithoutOverflow) {
    // 25,000,000 * 100 does not fit 32 bits.
    progress.begin("Branch", 25000000);
    // Setting the fields directly saves running 24,999,999 steps, and shown = true keeps the text
    // out of the expected calls.
    progress.count = 24999999;
    progress.shown = true;
    progress.step();
    EXPECT_EQ(calls(), Calls{bar(100)});
}

}  // namespace
