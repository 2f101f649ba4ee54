#pragma once

#include <cstdint>
#include <string>

#include "components/Simple.h"

namespace sylvo {

// Bends path splines towards a direction: a fixed axis, the position of a
// linked object or the tangent of a linked spline. Piece by piece along each
// segment, the piece turns about its start point by an angle that grows with
// the integral of the strength curve over the piece's parameter stretch, and
// carries every later point of the segment with it, so the distances between
// neighbouring points stay as they were.
class Tropism : public virtual Simple {
public:
    // Parameter ids.
    static constexpr int64_t mode = 1101;  // int: 0 axis, 1 towards the target, 2 target spline tangent
    static constexpr int64_t axis = 7000;  // int: 0 +X, 1 -X, 2 +Y, 3 -Y, 4 +Z, 5 -Z; others +Z
    static constexpr int64_t strength = 7001;  // curve over the path parameter
    static constexpr int64_t target = 7002;  // link: object or spline
    static constexpr int64_t scaleByGrowth = 7003;  // bool: stretch the strength curve by the growth
    static constexpr int64_t enclosingGrowth = 1010;  // real: growth of the enclosing branch

    enum Mode : int32_t { AxisMode = 0, TargetPointMode = 1, TargetSplineMode = 2 };

    ~Tropism() override = default;

    bool initParams(ParameterSource* params, double size) override;
    std::string getName() const override;
    int32_t deformerKind() const override;
    // Bends the path in place; its points are in its own coordinates and
    // pathMatrix (null for the identity) carries them into the world, where
    // the target lives. False only when the strength curve is missing.
    bool modifyPaths(ParameterSource* params, CurveBase* path, const Matrix4* pathMatrix) override;
};

}  // namespace sylvo
