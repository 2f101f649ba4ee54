#pragma once

#include "c4d/Types.h"

namespace c4d {

// A host thread a plug-in runs on; it asks it whether to stop early.
class BaseThread {
public:
    BaseThread(const BaseThread&) = delete;
    BaseThread& operator=(const BaseThread&) = delete;
    // True once the host wants the work on this thread to end.
    virtual Bool TestBreak() = 0;

protected:
    BaseThread() = default;
    virtual ~BaseThread() = default;
};

}  // namespace c4d
