#pragma once

#include <numbers>

namespace sylvo {

// π and π/2 as doubles (3.141592653589793 and 1.5707963267948966).
inline constexpr double kPi = std::numbers::pi;
inline constexpr double kHalfPi = std::numbers::pi / 2.0;

}  // namespace sylvo
