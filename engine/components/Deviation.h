#pragma once

#include <cstdint>
#include <string>

#include "components/Simple.h"

namespace sylvo {

// Bends a branch's path at the branch's nodes: at each node the rest of the
// path tips away from its course by the angle curve, towards the side that
// the branch's screw curve gives at that node. The nodes are placed along
// each segment as the branch places its own, from its plain node count and
// node distribution, which reach this component through the ids 8301, 8306
// and 8309 (the values of the branch two levels up).
class Deviation : public virtual Simple {
public:
    // Parameter ids.
    static constexpr int64_t angle = 7001;  // curve over the node's parameter: how far the path turns
    static constexpr int64_t nodeCount = 8301;  // real: the branch's node count
    static constexpr int64_t nodeDistribution = 8306;  // curve: the branch's node density
    static constexpr int64_t nodeScrew = 8309;  // curve: the side of the turn about the path

    ~Deviation() override = default;

    bool initParams(ParameterSource* params, double size) override;
    std::string getName() const override;
    int32_t deformerKind() const override;
    // Works in the path's own coordinates (the matrix is not used) and does
    // not call finish. True also when an input is missing: the path then
    // stays untouched.
    bool modifyPaths(ParameterSource* params, CurveBase* path, const Matrix4* pathMatrix) override;
};

}  // namespace sylvo
