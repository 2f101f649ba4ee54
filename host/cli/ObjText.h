#pragma once

#include <charconv>
#include <cstdint>
#include <string>

#include "c4d/Vector.h"

namespace host {

// Pieces of the OBJ and MTL texts: numbers in their shortest form that
// reads back to the same value, without the locale, and names with white
// space as '_'.

inline void appendObjNumber(std::string& out, double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

inline void appendObjIndex(std::string& out, uint64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

inline void appendObjName(std::string& out, const std::string& name) {
    for (char c : name) {
        const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
        out.push_back(space ? '_' : c);
    }
}

// `tag`, the three components separated by blanks, and a line end.
inline void appendObjTriple(std::string& out, const char* tag, const c4d::Vector& v) {
    out += tag;
    appendObjNumber(out, v.x);
    out.push_back(' ');
    appendObjNumber(out, v.y);
    out.push_back(' ');
    appendObjNumber(out, v.z);
    out.push_back('\n');
}

}  // namespace host
