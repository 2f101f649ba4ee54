#pragma once

#include <cstdint>
#include <string_view>

// Numbers of the classic file. Both readers take the longest leading part of
// the text that forms a decimal number after optional white space and one
// sign, ignore the rest and give 0 when there is none. They never look at the
// process locale: "0.5" is one half on every host.
namespace sylvo {

// A decimal integer, saturated to the 32-bit range.
int32_t parseInteger(std::string_view text);

// A decimal real with optional fraction and exponent. Hexadecimal floats,
// "inf" and "nan" are not numbers here, and a value beyond the double range
// reads 0, so no infinity or NaN ever comes out of a file.
double parseReal(std::string_view text);

}  // namespace sylvo
