/*
 * Turns status bar calls into text: status() drops those that come too early, and show() drops
 * those that would repeat what is already out. begin() and end() both reset the display, but only
 * begin() restarts the clock.
 */
#include "ProgressLines.h"

#include <algorithm>

#include "Host.h"
#include "Recorder.h"

namespace host {

namespace {

constexpr int32_t kQuietMs = 500;

}  // namespace

ProgressLines::ProgressLines(Host& host, bool terminal, std::function<void(const std::string&)> write)
    : host_(host), terminal_(terminal), write_(std::move(write)) {}

void ProgressLines::begin() {
    start_ = host_.timer();
    shownTenth_ = -1;
    shownPercent_ = -1;
    lineLength_ = 0;
}

void ProgressLines::status(const StatusCall& call) {
    if (call.kind == StatusCall::Clear) {
        end();
    } else if (call.kind == StatusCall::Bar) {
        // The clock is 32 bits of milliseconds; the difference is taken wide.
        const int64_t elapsed = static_cast<int64_t>(host_.timer()) - start_;
        if (elapsed > kQuietMs) show(std::clamp(call.bar, 0, 100));
    }
}

void ProgressLines::show(int32_t percent) {
    const std::string text = "sylvo: importing " + std::to_string(percent) + "%";
    if (terminal_) {
        if (percent == shownPercent_) return;
        shownPercent_ = percent;
        std::string line(1, '\r');
        line += text;
        // Spaces cover the rest of a longer text: going from "100%" to "7%" adds two.
        if (text.size() < lineLength_) line.append(lineLength_ - text.size(), ' ');
        lineLength_ = text.size();
        write_(line);
        return;
    }
    // Whole division: 30 to 39 all give 3, so only the first of them prints, and a bar moving back
    // prints nothing.
    const int32_t tenth = percent / 10;
    if (tenth <= shownTenth_) return;
    shownTenth_ = tenth;
    write_(text + "\n");
}

void ProgressLines::end() {
    // The terminal line is blanked so that the next output starts clean.
    if (terminal_ && lineLength_ > 0) {
        // Two more than the text, for the "\r" at each end.
        std::string blank(lineLength_ + 2, ' ');
        blank.front() = '\r';
        blank.back() = '\r';
        write_(blank);
    }
    shownTenth_ = -1;
    shownPercent_ = -1;
    lineLength_ = 0;
}

}  // namespace host
