#pragma once

#include "foundation/MersenneTwister.h"
#include "foundation/NoiseTable.h"

namespace sylvo {

// The generator behind "rnd": seeded with 4357 once, at load, and never
// again, so every rnd value depends on the rnd draws made since loading.
extern MersenneTwister rndGenerator;
// The table behind "noise": the first 256 draws of a second generator seeded
// with 4357, mapped onto [-1, 1]. Filled at load, then only read.
extern NoiseTable noiseTable;

// Seeds rndGenerator and fills noiseTable. It runs during the library's
// static initialisation; later calls (and calls from other static
// initialisers that run first) do nothing more, so the generator is seeded
// exactly once and before its first draw.
void initExpressionGlobals();

}  // namespace sylvo
