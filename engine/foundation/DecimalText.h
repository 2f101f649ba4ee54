#pragma once

#include <string>
#include <string_view>

namespace sylvo {

// The value of the longest leading decimal number of `text` (digits with at
// most one '.'), independent of the locale: "1.2.3" reads 1.2, "." and ""
// read 0.0, a number too large for a double reads +infinity and one too small
// reads 0.0.
double readLeadingDecimal(std::string_view text);

// Appends `value` in plain decimal notation, never in exponent form, with the
// fewest digits that read back to the same double through readLeadingDecimal
// (a leading '-' for negative values). Infinity is written as a 1 followed by
// 309 zeros, the shortest power of ten that reads back as infinity.
void appendDecimal(std::string& out, double value);

// Appends `value` with six significant digits, as a text stream writes a
// double by default ("0.1", "1e+06", "3.14159"), independent of the locale.
void appendShortDecimal(std::string& out, double value);

}  // namespace sylvo
