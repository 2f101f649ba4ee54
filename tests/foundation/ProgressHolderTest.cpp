/*
 * A reporter that records its calls as text shows where progress messages end up: in the sink
 * behind the global holder, or in the reporter a holder was built with. Both tests set the global
 * sink back to null before their reporter goes out of scope, as the holder keeps only its address.
 */
#include "foundation/ProgressHolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Log.h"

namespace {

struct RecordingProgress : sylvo::ProgressReporter {
    std::vector<std::string> calls;
    void start(const std::string& t) override { calls.push_back("start " + t); }
    void clear() override { calls.push_back("clear"); }
    void spin() override { calls.push_back("spin"); }
    void setProgress(double f) override { calls.push_back("set " + std::to_string(f)); }
    // Since this is true, a false from cancelled() has to come from a holder without a reporter.
    bool isCancelled() override { return true; }
};

TEST(ProgressHolder, TheSinkFillsTheGlobalHolderThatTheFreeFunctionsUse) {
    RecordingProgress progress;
    sylvo::setProgressSink(&progress);
    sylvo::ProgressHolder* global = sylvo::globalProgressHolder();
    EXPECT_EQ(global->reporter(), &progress);
    global->start("Import");
    sylvo::progressSet(0.5);
    EXPECT_TRUE(global->cancelled());
    sylvo::setProgressSink(nullptr);
    EXPECT_EQ(global->reporter(), nullptr);
    EXPECT_FALSE(global->cancelled());
    // With no sink set the call is dropped, so it is missing from the list below.
    global->set(1.0);
    EXPECT_EQ(progress.calls, (std::vector<std::string>{"start Import", "set 0.500000"}));
}

TEST(ProgressHolder, AHolderOfItsOwnIsIndependentOfTheGlobalOne) {
    RecordingProgress mine, global;
    sylvo::setProgressSink(&global);
    sylvo::ProgressHolder holder(&mine);
    holder.set(0.25);
    holder.clear();
    sylvo::ProgressHolder empty;
    empty.start("nothing");
    empty.set(0.75);
    EXPECT_FALSE(empty.cancelled());
    sylvo::setProgressSink(nullptr);
    EXPECT_EQ(mine.calls, (std::vector<std::string>{"set 0.250000", "clear"}));
    EXPECT_TRUE(global.calls.empty());
}

}  // namespace
