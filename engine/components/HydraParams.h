#pragma once

#include <cstdint>

namespace sylvo {

// Parameter ids of the Hydra component.
namespace HydraParam {
inline constexpr int64_t Count = 1500;  // real; may be fractional
inline constexpr int64_t Radius = 1501;
inline constexpr int64_t PartialLast = 1105;  // bool: round a fractional count up
inline constexpr int64_t Azimuth = 1603;  // curve over the arm's place t
inline constexpr int64_t Elevation = 1601;  // curve over the arm's rank s
inline constexpr int64_t Mode = 1605;  // int: order of the placing transforms
inline constexpr int64_t Twist = 1602;  // curve over s
inline constexpr int64_t Scale = 1503;  // curve over s
inline constexpr int64_t UseNodeGrowth = 1323;  // bool
inline constexpr int64_t NodeGrowth = 1303;  // curve over s
}  // namespace HydraParam

}  // namespace sylvo
