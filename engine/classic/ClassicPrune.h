#pragma once

#include "classic/ClassicSimple.h"

namespace sylvo {

// A pruning node: only its last child is placed, once, as ClassicSimple
// places it; the others get nothing. The scene graph knows pruning nodes by
// their name, "ClassicPrune".
class ClassicPrune : public ClassicSimple {
public:
    std::string getName() const override;
    // 0 for every child but the last, 16 for the last.
    bool listOutputTypes(ParameterSource* params, std::vector<int32_t>* types,
                         uint32_t childCount) override;
};

}  // namespace sylvo
