#pragma once

#include <cstdint>

namespace sylvo {

// Parameter ids that every classic component shares.
namespace ClassicParam {
inline constexpr int64_t Stored20100 = 20100;  // real, stored only
inline constexpr int64_t Stored20101 = 20101;  // real, stored only
inline constexpr int64_t Size = 20102;         // real: the component's unit size
inline constexpr int64_t AlignAxis = 20103;    // int: 0 x, 1 y, 2 z
inline constexpr int64_t AlignMode = 20104;    // int: 1 projects the target off the axis
inline constexpr int64_t AlignAmount = 20105;  // real: how far the axis turns up
inline constexpr int64_t Stored20106 = 20106;  // bool, stored only
inline constexpr int64_t Displacement = 20107; // curve over the profile's u
inline constexpr int64_t PruneMethod = 20800;  // int, stored by the builder only
}  // namespace ClassicParam

}  // namespace sylvo
