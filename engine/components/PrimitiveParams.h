#pragma once

#include <cstdint>

namespace sylvo {

// Parameter ids of the primitives.
namespace PrimitiveParam {
inline constexpr int64_t SegmentsU = 10000;  // int: around the axis; across the plane
inline constexpr int64_t SegmentsV = 10001;  // int: along the axis; along the plane
inline constexpr int64_t BoxSegments = 10003;  // int: per box edge
inline constexpr int64_t SphereRadius = 10100;
inline constexpr int64_t ConeRadius = 10200;
inline constexpr int64_t ConeHeight = 10201;
inline constexpr int64_t CylinderRadius = 10300;
inline constexpr int64_t CylinderHeight = 10301;
inline constexpr int64_t PlaneSize = 10400;
inline constexpr int64_t PlaneOrientation = 10401;  // int: 2 and 3 turn the plane upright
inline constexpr int64_t DiskRadius = 10500;  // kept for the disk; nothing reads it
inline constexpr int64_t BoxSize = 10600;  // Vector
}  // namespace PrimitiveParam

}  // namespace sylvo
