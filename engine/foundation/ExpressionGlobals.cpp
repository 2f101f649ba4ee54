#include "foundation/ExpressionGlobals.h"

namespace sylvo {

// Both are constant-initialised, so they exist before any dynamic
// initialiser of any translation unit runs.
MersenneTwister rndGenerator;
NoiseTable noiseTable;

namespace {
bool initialised = false;
}  // namespace

void initExpressionGlobals() {
    if (initialised) return;
    initialised = true;
    rndGenerator.sgenrand(MersenneTwister::kDefaultSeed);
    MersenneTwister tableGenerator;
    tableGenerator.sgenrand(MersenneTwister::kDefaultSeed);
    for (double& value : noiseTable.values) value = tableGenerator.genrand() * -2.0 + 1.0;
}

namespace {
// Load-time set-up. The function nodes that read the globals call
// initExpressionGlobals as they are made, which also keeps this translation
// unit in every link that can evaluate rnd or noise.
[[maybe_unused]] const bool initialisedAtLoad = (initExpressionGlobals(), true);
}  // namespace

}  // namespace sylvo
