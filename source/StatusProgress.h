#pragma once

#include <cstdint>

#include "c4d/String.h"

// Progress of copy placement on the status bar. Only the outermost of nested
// begin/end pairs counts steps; the text shows once the work has taken at
// least 501 ms, and from then on every step sets the bar.
class StatusProgress {
public:
    // The outermost begin (depth 0) stores the text and the total and starts
    // the clock; every begin goes one level deeper.
    void begin(const c4d::String& text, int32_t total);
    // Counts at depth 1 only. With a total of 0 it counts and may show the
    // text, but sets no bar.
    void step();
    // One level up; back at depth 0 a shown status is cleared. An end at
    // depth 0 changes nothing.
    void end();

    int32_t total = 0;
    int32_t count = 0;
    int32_t depth = 0;
    int32_t startTime = 0;
    c4d::String text;
    bool shown = false;
};
