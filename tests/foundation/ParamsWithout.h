#pragma once

#include <cstdint>

#include "foundation/CurveParam.h"
#include "foundation/ParamSet.h"

namespace sylvo::test {

// A parameter set that hides one curve id, as if it had never been set.
class ParamsWithout : public ParamSet {
public:
    int64_t hidden = -1;
    CurveParam* getCurve(int64_t id, bool* found = nullptr) override {
        if (id == hidden) {
            if (found) *found = false;
            return nullptr;
        }
        return ParamSet::getCurve(id, found);
    }
};

}  // namespace sylvo::test
