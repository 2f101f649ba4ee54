// The status bar as the jobs show it, on the stand-in's clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Host.h"
#include "ProgressLines.h"

namespace {

using host::StatusCall;

StatusCall bar(int32_t percent) { return {StatusCall::Bar, percent, ""}; }
const StatusCall kClear{StatusCall::Clear, 0, ""};
const StatusCall kText{StatusCall::Text, 0, "Loading..."};

struct Shown {
    host::Host host;
    std::string text;

    // The calls after the job's start, the clock starting at 1000 ms and
    // moving on by `stepMs` at each read.
    std::string run(bool terminal, int32_t stepMs, const std::vector<StatusCall>& calls) {
        host.controls.clockMs = 1000;
        host.controls.clockStepMs = stepMs;
        host::ProgressLines lines(host, terminal, [this](const std::string& t) { text += t; });
        lines.begin();
        for (const StatusCall& c : calls) lines.status(c);
        return text;
    }
};

TEST(ProgressLines, AfterHalfASecondALinePerTenPercentUntilTheBarClears) {
    // Each read of the clock moves it on by 200 ms: the start reads 1000,
    // the bars read 1200, 1400, 1600, ... so the third bar is the first past
    // 500 ms.
    const std::vector<StatusCall> calls = {kText,   bar(5),  bar(12), bar(13), bar(19), bar(20),
                                           bar(20), bar(55), bar(57), bar(100), kClear,  bar(40)};
    Shown shown;
    EXPECT_EQ(shown.run(false, 200, calls),
              "sylvo: importing 13%\n"
              "sylvo: importing 20%\n"
              "sylvo: importing 55%\n"
              "sylvo: importing 100%\n"
              // A bar after the clear starts the tens again.
              "sylvo: importing 40%\n");
}

TEST(ProgressLines, OnATerminalOneLineIsRewrittenAndBlankedAtTheEnd) {
    const std::vector<StatusCall> calls = {bar(5), bar(12), bar(100), bar(100), bar(7), kClear, kClear};
    Shown shown;
    EXPECT_EQ(shown.run(true, 300, calls),
              "\rsylvo: importing 12%"
              "\rsylvo: importing 100%"
              "\rsylvo: importing 7%  "
              // The length of the last text, "sylvo: importing 7%", blanked.
              "\r" + std::string(19, ' ') + "\r");
}

TEST(ProgressLines, AShortJobShowsNothing) {
    const std::vector<StatusCall> calls = {bar(0), bar(50), bar(90), bar(100), kClear};
    for (bool terminal : {false, true}) {
        Shown shown;
        // A still clock and one that stays just at 500 ms.
        EXPECT_EQ(shown.run(terminal, 0, calls), "");
        Shown edge;
        EXPECT_EQ(edge.run(terminal, 125, calls), "") << "the fourth read is at 500 ms, not past it";
    }
}

TEST(ProgressLines, TheSetClockMovesOnByItsStepAndStopsAtItsLimit) {
    host::Host host;
    host.controls.clockMs = 2147483000;
    host.controls.clockStepMs = 600;
    EXPECT_EQ(host.timer(), 2147483000);
    EXPECT_EQ(host.timer(), 2147483600);
    EXPECT_EQ(host.timer(), 2147483647);
    EXPECT_EQ(host.timer(), 2147483647);
}

}  // namespace
