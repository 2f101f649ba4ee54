#pragma once

#include "components/SeededDraws.h"
#include "components/Simple.h"

namespace sylvo {

// Shows exactly one of its children, chosen per copy from the copy's
// instance index (6001) and count (6002): in turn, in proportion, at random
// with a fixed seed, or by comparing the index with a number. Evaluation is
// the Simple default: the chosen child once, unchanged.
//
// The object remembers where the random generator of the last choice
// stopped (see SeededDraws), so one object must not list output types from
// two threads at once.
class Variation : public virtual Simple {
public:
    bool initParams(ParameterSource* params, double size) override;
    std::string getName() const override;
    // 16 for the chosen child, 0 for every other.
    bool listOutputTypes(ParameterSource* params, std::vector<int32_t>* types,
                         uint32_t childCount) override;

    // The index of the chosen child among childCount >= 1; a value outside
    // 0 ... childCount - 1 chooses none.
    int64_t chooseChild(ParameterSource* params, uint32_t childCount);
    // The child a random draw r in [0, 1] picks: r / (1 / childCount)
    // truncated, so a draw of exactly 1.0 picks none.
    static int64_t childForDraw(double r, uint32_t childCount);

private:
    SeededDraws draws_;
};

}  // namespace sylvo
