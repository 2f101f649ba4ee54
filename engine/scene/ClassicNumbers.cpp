#include "scene/ClassicNumbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace sylvo {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Skips white space and one sign; returns whether the sign was a minus.
bool skipToDigits(std::string_view text, size_t& at) {
    while (at < text.size() && isBlank(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    return negative;
}

}  // namespace

int32_t parseInteger(std::string_view text) {
    size_t at = 0;
    const bool negative = skipToDigits(text, at);
    // One past the largest magnitude, so the negative end is reachable.
    constexpr int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        magnitude = magnitude * 10 + (text[at] - '0');
        if (magnitude > limit) magnitude = limit;
    }
    if (negative) return static_cast<int32_t>(-magnitude);
    if (magnitude >= limit) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(magnitude);
}

double parseReal(std::string_view text) {
    size_t at = 0;
    const bool negative = skipToDigits(text, at);
    // Only a digit or a point may start the number; this keeps "inf", "nan"
    // and a second sign out, which std::from_chars would otherwise take.
    if (at >= text.size() || !(isDigit(text[at]) || text[at] == '.')) return 0.0;
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(text.data() + at, text.data() + text.size(), value, std::chars_format::general);
    (void)end;
    if (error != std::errc() || !std::isfinite(value)) return 0.0;
    return negative ? -value : value;
}

}  // namespace sylvo
