/*
 * Checks the free logging and progress functions, which forward to a sink installed for the whole
 * program, or do nothing when there is none. Recording sinks write down each call as a string, so
 * a test can compare content and order at once. The sinks are shared state, so each test that
 * installs one also removes it.
 */
#include "foundation/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The letter in front tells which operation was reached, so a message sent to the wrong level
// shows up in the comparison.
struct RecordingLogger : sylvo::Logger {
    std::vector<std::string> lines;
    void error(const std::string& t) override { lines.push_back("E:" + t); }
    void warning(const std::string& t) override { lines.push_back("W:" + t); }
    void info(const std::string& t) override { lines.push_back("I:" + t); }
    void debug(const std::string& t) override { lines.push_back("D:" + t); }
    void message(const std::string& t) override { lines.push_back("M:" + t); }
};

struct RecordingProgress : sylvo::ProgressReporter {
    std::vector<std::string> calls;
    // Starts as true because the answer without a sink is false; a true result can then only come
    // from this object.
    bool cancelled = true;
    void start(const std::string& t) override { calls.push_back("start " + t); }
    void clear() override { calls.push_back("clear"); }
    void spin() override { calls.push_back("spin"); }
    void setProgress(double f) override { calls.push_back("set " + std::to_string(f)); }
    bool isCancelled() override { return cancelled; }
};

}  // namespace

TEST(Log, ForwardersDoNothingWithoutSink) {
    // Clears whatever sink may be installed, so the test does not depend on what ran before it.
    sylvo::setLogSink(nullptr);
    sylvo::setProgressSink(nullptr);
    sylvo::logError("x");
    sylvo::logWarning("x");
    sylvo::logDebug("x");
    sylvo::logMessage("x");
    sylvo::progressStart("x");
    sylvo::progressSet(0.5);
    sylvo::progressClear();
    EXPECT_FALSE(sylvo::progressCancelled());
}

TEST(Log, EachLevelReachesItsOperationUntilUninstalled) {
    RecordingLogger logger;
    sylvo::setLogSink(&logger);
    sylvo::logError("x");
    sylvo::logWarning("w");
    sylvo::logDebug("d");
    sylvo::logMessage("m");
    // The logger lives on this stack frame, so it has to be uninstalled before the test returns.
    // The message after it must leave no trace.
    sylvo::setLogSink(nullptr);
    sylvo::logError("silent");
    EXPECT_EQ(logger.lines, (std::vector<std::string>{"E:x", "W:w", "D:d", "M:m"}));
}

TEST(Log, ProgressForwardsAndAnswersCancel) {
    RecordingProgress progress;
    sylvo::setProgressSink(&progress);
    sylvo::progressStart("Import");
    sylvo::progressSet(0.25);
    sylvo::progressClear();
    EXPECT_TRUE(sylvo::progressCancelled());
    sylvo::setProgressSink(nullptr);
    EXPECT_FALSE(sylvo::progressCancelled());
    // std::to_string prints six decimals, hence 0.250000. Asking for cancellation is not recorded
    // as a call.
    EXPECT_EQ(progress.calls,
              (std::vector<std::string>{"start Import", "set 0.250000", "clear"}));
}
