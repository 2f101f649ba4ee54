// The plug-in's process-wide values and its end, in process.
#include <gtest/gtest.h>

#include "InProcessHost.h"
#include "Main.h"

namespace {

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

}  // namespace
