/*
 * Turns a copy's instance index into the number of one child, then lists one output type per child
 * with Standard at that number only. The choice is signed and may lie outside the children, in
 * which case the whole list is None. Only the random mode uses the stored draws; the others depend
 * on the parameters alone.
 */
#include "components/Variation.h"

#include "components/VariationParams.h"
#include "foundation/Count.h"
#include "foundation/Log.h"
#include "foundation/ParameterSource.h"

namespace sylvo {

namespace {

enum Mode : int32_t { ByIndex = 0, Proportional = 1, Random = 2, Comparison = 3 };

}  // namespace

bool Variation::initParams(ParameterSource* params, double size) {
    if (!params || !Simple::initParams(params, size)) return false;
    params->setInt(9003, 0);
    params->setReal(9004, 0.0);
    params->setReal(9005, 100.0);
    params->setInt(VariationParam::Mode, Random);
    params->setInt(VariationParam::Seed, 4357);
    params->setInt(VariationParam::CompareIndex, 0);
    return true;
}

std::string Variation::getName() const { return "Variation"; }

int64_t Variation::childForDraw(double r, uint32_t childCount) {
    // With 4 children a draw of 0.6 gives 0.6 / 0.25 = 2.4, so child 2.
    return saturatingCast<int64_t>(r / (1.0 / childCount));
}

int64_t Variation::chooseChild(ParameterSource* params, uint32_t childCount) {
    if (!params || childCount == 0) return -1;
    const int32_t mode = params->getInt(VariationParam::Mode);
    const int32_t index = params->getInt(ParamId::InstanceIndex);
    const int32_t count = params->getInt(ParamId::InstanceCount);
    switch (mode) {
    case Comparison:
        if (childCount < 2) return 0;
        // A match picks the second child and anything else the first; further children are never
        // chosen in this mode.
        return index == params->getInt(VariationParam::CompareIndex) ? 1 : 0;
    case Random: {
        const uint32_t seed = static_cast<uint32_t>(params->getInt(VariationParam::Seed));
        // Widened before adding 1, so the largest index cannot overflow. Negative indices use a
        // draw of 0, and the cap makes all indices from 999999 on share one draw.
        const int64_t drawCount = static_cast<int64_t>(index) + 1;
        const double r =
            drawCount <= 0 ? 0.0 : draws_.draw(seed, cappedCount(drawCount, "Variation draws"));
        return childForDraw(r, childCount);
    }
    case Proportional:
        if (count == 0) return -1;
        // Index 3 of 6 with 3 children gives 3 * 0.5 = 1.5, so child 1. An index equal to the
        // count gives childCount, which chooses none.
        return saturatingCast<int64_t>(childCount *
                                       (static_cast<double>(index) / static_cast<double>(count)));
    default:
        // The unsigned remainder stays in range even for a negative index: -1 with 4 children
        // gives child 3.
        return static_cast<uint32_t>(index) % childCount;
    }
}

bool Variation::listOutputTypes(ParameterSource* params, std::vector<int32_t>* types,
                                uint32_t childCount) {
    if (!types) return false;
    if (childCount == 0) return true;
    if (params && params->getLink(VariationParam::DistanceReference)) {
        logDebug("Distance Reference found...");
    }
    const int64_t chosen = chooseChild(params, childCount);
    if (types->capacity() - types->size() < childCount) types->reserve(types->size() + childCount);
    for (uint32_t j = 0; j < childCount; ++j) {
        types->push_back(j == chosen ? OutputType::Standard : OutputType::None);
    }
    return true;
}

}  // namespace sylvo
