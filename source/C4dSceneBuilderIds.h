#pragma once

#include "c4d/Types.h"

// Host types and values the scene builder makes that the host interface
// does not name yet.
namespace scene_ids {

inline constexpr c4d::Long Offd = 5108;
inline constexpr c4d::Long Oinstance = 5126;
inline constexpr c4d::Long Ocone = 5162;
inline constexpr c4d::Long Odisc = 5164;
inline constexpr c4d::Long Ocylinder = 5170;
inline constexpr c4d::Long Osinglepoly = 5174;
inline constexpr c4d::Long Osplinenside = 5179;
inline constexpr c4d::Long Tdisplay = 5613;

}  // namespace scene_ids

namespace scene_values {

// 89 degrees, the Phong angle of the objects the builder smooths.
inline constexpr c4d::Real kPhongAngle = 1.5533430342749535;

}  // namespace scene_values
