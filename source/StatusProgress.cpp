/*
 * Feeds the host's status bar from nested begin, step and end calls, keeping quiet for work that
 * finishes quickly. `depth` carries the nesting, and the other fields belong to the outermost run.
 */
#include "StatusProgress.h"

#include <limits>

#include "c4d/General.h"

void StatusProgress::begin(const c4d::String& label, int32_t steps) {
    if (depth == 0) {
        total = steps;
        text = label;
        count = 0;
        startTime = c4d::GeGetTimer();
        shown = false;
    }
    ++depth;
}

void StatusProgress::step() {
    if (depth != 1) return;
    // Stops at the largest value instead of overflowing.
    if (count < std::numeric_limits<int32_t>::max()) ++count;
    if (!shown && static_cast<int64_t>(c4d::GeGetTimer()) - startTime >= 501) {
        shown = true;
        c4d::StatusSetText(c4d::GeLoadString(10025, text));
    }
    if (shown && total != 0) {
        // In 64 bits: count * 100 overflows 32 bits above 21 million steps.
        const int64_t percent = static_cast<int64_t>(count) * 100 / total;
        // A small total can push the percentage past 32 bits: count 2147483647 with total 1 gives
        // 214748364700, cut to 2147483647.
        const int64_t lo = std::numeric_limits<int32_t>::min();
        const int64_t hi = std::numeric_limits<int32_t>::max();
        c4d::StatusSetBar(static_cast<int32_t>(percent < lo ? lo : percent > hi ? hi : percent));
    }
}

void StatusProgress::end() {
    if (depth == 0) return;
    --depth;
    if (depth == 0 && shown) c4d::StatusClear();
}
