#pragma once

#include <cstdint>

#include "c4d/BaseThread.h"

namespace host {

// A thread for tests: TestBreak answers true from its breakAt-th call on
// (never when breakAt is 0).
class HostThread final : public c4d::BaseThread {
public:
    explicit HostThread(int32_t breakAt = 0) : breakAt(breakAt) {}
    c4d::Bool TestBreak() override {
        ++calls;
        return breakAt > 0 && calls >= breakAt;
    }

    int32_t breakAt;
    int32_t calls = 0;
};

}  // namespace host
