/*
 * Limits requested element counts to a usable range, with both overloads sharing the integer
 * version's checks.
 */
#include "foundation/Count.h"

#include <string>

#include "foundation/Log.h"

namespace sylvo {

int32_t cappedCount(int64_t value, const char* what) {
    if (value <= 0) return 0;
    if (value > kMaxElementCount) {
        logWarning(std::string(what ? what : "count") + " capped at " +
                   std::to_string(kMaxElementCount));
        return kMaxElementCount;
    }
    return static_cast<int32_t>(value);
}

int32_t cappedCount(double value, const char* what) {
    // Saturating first turns NaN into 0 and 1e30 into the largest int64_t, which is then capped.
    return cappedCount(saturatingCast<int64_t>(value), what);
}

}  // namespace sylvo
