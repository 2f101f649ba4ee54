#pragma once

#include <cstdint>

namespace c4d {

// The scalar names of the host interface.
using Bool = bool;
using Long = int32_t;
using ULong = uint32_t;
using LLong = int64_t;
using Real = double;
using SReal = float;
using UChar = unsigned char;

inline constexpr Long NOTOK = -1;

}  // namespace c4d
