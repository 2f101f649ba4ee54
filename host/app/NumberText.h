#pragma once

#include <charconv>
#include <string>

namespace host {

// The shortest text that reads back as the same double, without the locale;
// the host's printouts of gadgets and drawing commands use it.
inline std::string numberText(double v) {
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, r.ptr);
}

}  // namespace host
