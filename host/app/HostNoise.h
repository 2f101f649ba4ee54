#pragma once

#include "c4d/Vector.h"

namespace host {

// The shader noise behind the table (HostNoise.cpp): deterministic gradient
// noise in [-1, 1], 0 at every lattice point.
double gradientNoise(const c4d::Vector& p);

}  // namespace host
