// The plug-in's process-wide values and its end, in process.
#include <gtest/gtest.h>

#include "InProcessHost.h"
#include "Main.h"
#include "c4d/BaseObject.h"
#include "c4d/BaseTag.h"
#include "c4d/General.h"
#include "foundation/Log.h"

namespace {

// Drives the plug-in's entry points in the test's own process and watches the process-wide
// companionPresent and statusProgress. Each case makes its own InProcessHost first; where the
// plug-in is started, message 1 goes out before PluginStart, and PluginEnd releases what the start
// made. The host's allocator and recorder then show what was freed, logged or sent to the status
// bar.
TEST(Main, TheCompanionFlagIsSetByTheQueryAndStays) {
    InProcessHost in;
    EXPECT_FALSE(companionPresent);
    EXPECT_TRUE(PluginMessage(1011616, nullptr));
    EXPECT_TRUE(companionPresent);
    EXPECT_FALSE(PluginMessage(7, nullptr));
    EXPECT_TRUE(companionPresent);
}

TEST(Main, AnEndWithoutAProgressObjectDoesNothing) {
    InProcessHost in;
    ASSERT_EQ(statusProgress, nullptr);
    PluginEnd();
    // With no object to free, the end must not reach the allocator's release at all.
    EXPECT_EQ(in.host.allocator.releases(), 0u);
}

TEST(Main, StartMakesTheProgressObjectAndEndFreesIt) {
    InProcessHost in;
    ASSERT_TRUE(PluginMessage(1, nullptr));
    EXPECT_TRUE(PluginStart());
    ASSERT_NE(statusProgress, nullptr);
    EXPECT_EQ(statusProgress->depth, 0);
    EXPECT_FALSE(statusProgress->text.Content());
    PluginEnd();
    EXPECT_EQ(statusProgress, nullptr);
    EXPECT_EQ(in.host.allocator.liveBlocks("StatusProgress"), 0u);
}

TEST(Main, StartHandsTheEngineTheHostSinks) {
    InProcessHost in;
    ASSERT_TRUE(PluginMessage(1, nullptr));
    // The sinks are global to the engine, so both are emptied first; only PluginStart can then
    // have set the ones used below.
    sylvo::setLogSink(nullptr);
    sylvo::setProgressSink(nullptr);
    ASSERT_TRUE(PluginStart());
    in.host.recorder.console.clear();
    sylvo::logWarning("bent");
    sylvo::progressSet(0.25);
    EXPECT_EQ(in.host.recorder.console, std::vector<std::string>{"Sylvo Warning: bent"});
    // The fraction 0.25 arrives as 25 in the status bar.
    EXPECT_EQ(in.host.recorder.status, (std::vector<host::StatusCall>{{host::StatusCall::Bar, 25, ""}}));
    PluginEnd();
    sylvo::setLogSink(nullptr);
    sylvo::setProgressSink(nullptr);
}

TEST(Main, TheShippedStatusTextTakesTheGeneratorsName) {
    InProcessHost in;
    ASSERT_TRUE(PluginMessage(1, nullptr));
    const std::string text = c4d::GeLoadString(10025, c4d::String("Hydra")).Bytes();
    EXPECT_NE(text.find("Hydra"), std::string::npos) << text;
    EXPECT_EQ(text.find('#'), std::string::npos) << text;
}

TEST(Main, ThePluginMakesItsOwnObjectsThroughTheTable) {
    InProcessHost in;
    ASSERT_TRUE(PluginMessage(1, nullptr));
    ASSERT_TRUE(PluginStart());
    // Taken after the start, so the progress object counts on both sides of the comparisons.
    const auto before = in.host.allocator.liveByLabel();
    c4d::BaseObject* branch = c4d::BaseObject::Alloc(1009761);
    c4d::BaseTag* tag = c4d::BaseTag::Alloc(1011272);
    ASSERT_NE(branch, nullptr);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(branch->GetType(), 1009761);
    EXPECT_EQ(tag->GetType(), 1011272);
    c4d::BaseObject::Free(branch);
    c4d::BaseTag::Free(tag);
    EXPECT_EQ(branch, nullptr);
    EXPECT_EQ(tag, nullptr);
    EXPECT_EQ(in.host.allocator.liveByLabel(), before);
    // A refused BranchObject block must make Alloc answer null and give back whatever it had
    // already taken.
    in.host.allocator.failLabel("BranchObject");
    EXPECT_EQ(c4d::BaseObject::Alloc(1009761), nullptr);
    EXPECT_EQ(in.host.allocator.liveByLabel(), before);
    PluginEnd();
}

}  // namespace
