// The engine's sinks on the host console and status bar.
#include <gtest/gtest.h>

#include <limits>

#include "CoreReporters.h"
#include "InProcessHost.h"
#include "foundation/Log.h"

namespace {

using host::StatusCall;

// Checks that log and progress calls come out as host console lines and status bar calls. SetUp
// installs the reporters as the engine's sinks, so a test can call hostLogger and hostProgress
// directly or go through the engine's own log functions. TearDown sets both sinks to null, because
// they outlive the fixture and would stay installed for later tests.
struct Reporters : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(installCoreReporters()); }
    void TearDown() override {
        sylvo::setLogSink(nullptr);
        sylvo::setProgressSink(nullptr);
    }
    InProcessHost in;
};

// The level is a pointer to member, so one loop can run all five logger methods on hostLogger.
struct LevelCase {
    void (C4dLogger::*level)(const std::string&);
    std::string text;
    std::string line;
};

TEST_F(Reporters, EachLevelPrintsOneLineWithItsPrefix) {
    const LevelCase cases[] = {
        {&C4dLogger::error, "x", "Sylvo Error: x"},
        {&C4dLogger::warning, "bent path", "Sylvo Warning: bent path"},
        {&C4dLogger::info, " a ", "Sylvo Info:  a "},
        {&C4dLogger::debug, "", "Sylvo Debug: "},
        {&C4dLogger::message, "plain", "plain"},
        {&C4dLogger::message, std::string("cut\0here", 8), "cut"},
        {&C4dLogger::warning, "caf\xc3\xa9", "Sylvo Warning: caf\xc3\xa9"},  // bytes pass unchanged
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.line);
        in.host.recorder.console.clear();
        (hostLogger.*c.level)(c.text);
        EXPECT_EQ(in.host.recorder.console, std::vector<std::string>{c.line});
    }
    // This covers the debug level too: its line goes to the console and not to the host's debug
    // output.
    EXPECT_TRUE(in.host.recorder.debug.empty());
}

TEST_F(Reporters, TheEngineForwardersReachTheConsole) {
    sylvo::logError("missing curve");
    sylvo::logMessage("listing");
    EXPECT_EQ(in.host.recorder.console, (std::vector<std::string>{"Sylvo Error: missing curve", "listing"}));
}

TEST_F(Reporters, ProgressBecomesAWholePercentage) {
    // The fraction times 100 is cut toward zero: 99.9 gives 99 and -0.5 gives 0. Negative values
    // are not raised to 0, NaN becomes 0, and a value too large for the bar stops at the int32_t
    // maximum.
    const std::pair<double, int32_t> cases[] = {
        {0.999, 99}, {0.5, 50}, {1.0, 100}, {0.0, 0}, {-0.005, 0}, {-0.5, -50},
        {std::numeric_limits<double>::quiet_NaN(), 0}, {1e12, std::numeric_limits<int32_t>::max()},
    };
    for (const auto& [fraction, bar] : cases) {
        SCOPED_TRACE(fraction);
        in.host.recorder.status.clear();
        hostProgress.setProgress(fraction);
        const std::vector<StatusCall> expected{StatusCall{StatusCall::Bar, bar, ""}};
        EXPECT_EQ(in.host.recorder.status, expected);
    }
}

TEST_F(Reporters, TheOtherProgressCallsMapToTheStatusBar) {
    hostProgress.start("ignored");
    hostProgress.spin();
    hostProgress.clear();
    EXPECT_FALSE(hostProgress.isCancelled());
    // start leaves no entry, so its text never reaches the status bar.
    EXPECT_EQ(in.host.recorder.status,
              (std::vector<StatusCall>{{StatusCall::Spin, 0, ""}, {StatusCall::Clear, 0, ""}}));
}

}  // namespace
