/*
 * Converts between doubles and decimal text with the standard character conversions, which ignore
 * the locale.
 */
#include "foundation/DecimalText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace sylvo {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

double readLeadingDecimal(std::string_view text) {
    size_t end = 0;
    bool point = false;
    bool nonZeroBeforePoint = false;
    // Passing on only digits and one point keeps from_chars from accepting words such as "inf" or
    // "nan".
    for (; end < text.size(); ++end) {
        const char c = text[end];
        if (c == '.' && !point) {
            point = true;
        } else if (isDigit(c)) {
            if (!point && c != '0') nonZeroBeforePoint = true;
        } else {
            break;
        }
    }
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + end, value, std::chars_format::fixed);
    (void)ptr;
    // Overflow and underflow give the same error; a nonzero digit before the point means at least
    // 1, so too large.
    if (ec == std::errc::result_out_of_range) return nonZeroBeforePoint ? HUGE_VAL : 0.0;
    // No digit at all, as in "." or an empty text.
    if (ec != std::errc()) return 0.0;
    return value;
}

void appendDecimal(std::string& out, double value) {
    // to_chars would write "inf", which readLeadingDecimal reads as 0.0.
    if (std::isinf(value)) {
        if (value < 0) out += '-';
        out += '1';
        out.append(309, '0');
        return;
    }
    // The longest plain forms are the subnormals: "0." and 324 more digits.
    char buffer[400];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc()) return;
    out.append(buffer, ptr);
}

void appendShortDecimal(std::string& out, double value) {
    // The longest results, such as "-1.23457e-308", take 13 characters.
    char buffer[32];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    if (ec != std::errc()) return;
    out.append(buffer, ptr);
}

}  // namespace sylvo
