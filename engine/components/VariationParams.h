#pragma once

#include <cstdint>

namespace sylvo {

// Parameter ids of the Variation component.
namespace VariationParam {
inline constexpr int64_t Mode = 1000;  // int: 0 by index, 1 proportional, 2 random, 3 comparison
inline constexpr int64_t Seed = 1001;  // int, taken as unsigned
inline constexpr int64_t CompareIndex = 1002;  // int
inline constexpr int64_t DistanceReference = 9006;  // link, only reported
}  // namespace VariationParam

}  // namespace sylvo
