#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace sylvo {

// The one conversion from a real to an integer count or index: truncates
// towards zero, NaN gives 0 and values beyond the type's range give its end.
template <class Int>
Int saturatingCast(double value) {
    static_assert(std::numeric_limits<Int>::is_integer);
    constexpr Int lo = std::numeric_limits<Int>::min();
    constexpr Int hi = std::numeric_limits<Int>::max();
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(lo)) return lo;
    // static_cast<double>(hi) may round up to hi + 1; anything at or above it saturates.
    if (value >= static_cast<double>(hi)) return hi;
    return static_cast<Int>(value);
}

// The most elements a count read from a parameter or a file may ask for.
inline constexpr int32_t kMaxElementCount = 1000000;

// A count from a parameter or a file: saturating, at least 0 and at most
// kMaxElementCount. When the cap bites a warning names `what`.
int32_t cappedCount(double value, const char* what);
int32_t cappedCount(int64_t value, const char* what);

}  // namespace sylvo
