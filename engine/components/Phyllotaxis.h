#pragma once

#include <cstdint>

#include "components/Simple.h"

namespace sylvo {

// Places copies of its element child on the surface that its profile sweeps
// about the z axis: one element after the other along the profile, each
// turned about the axis by the divergences accumulated so far, so that the
// elements stand on spirals. The spacing along the profile, weighted by the
// circumference it sweeps, follows the element's squared size blended with an
// even spacing. Writes no geometry; fills one output of type 4.
//
// Children: the first is the profile (consumed, link 1007), the second the
// element that is copied.
class Phyllotaxis : public virtual Simple {
public:
    // Parameter ids.
    static constexpr int64_t count = 1500;  // real; may be fractional
    static constexpr int64_t divergence = 1506;  // curve over t: turn to the next element
    static constexpr int64_t scale = 1503;  // curve over t: uniform element size
    static constexpr int64_t sizeSpacing = 1505;  // real: 0 even spacing, 1 by squared size
    static constexpr int64_t tilt = 1508;  // curve over t, read when not aligned to the profile
    static constexpr int64_t alignToProfile = 1507;  // bool
    static constexpr int64_t useLinkedGeometry = 1504;  // bool
    static constexpr int64_t partialLast = 1105;  // bool: round a fractional count up
    static constexpr int64_t useNodeGrowth = 1323;  // bool
    static constexpr int64_t nodeGrowth = 1303;  // curve over t
    static constexpr int64_t detailMode = 1401;  // int: 1 lowers the count with the detail
    static constexpr int64_t minimumCount = 1406;  // real: the count at detail 0
    static constexpr int64_t sizeCompensation = 1407;  // real: weight of the enlargement

    // The divergence's default: a full turn less the golden angle, to seven decimals.
    static constexpr double kDefaultDivergence = 3.8832221;

    bool initParams(ParameterSource* params, double size) override;
    std::string getName() const override;
    // True when the profile link gives a spline and 1504 is set.
    bool usesLinkedGeometry(ParameterSource* params) override;
    // 2 for the profile, 4 for the element, 16 (never produced) for the rest.
    bool listOutputTypes(ParameterSource* params, std::vector<int32_t>* types,
                         uint32_t childCount) override;
    int32_t evaluate(ParameterSource* params, GeometryStream* geometry, int32_t mask,
                     std::vector<ComponentOutput>* outputs, double detail) override;

    // Tilt mode: Rx(tilt) · T(0, r, position.z) · Rz(turn), r the position's
    // distance from the z axis.
    static Matrix4 tiltElementMatrix(const Vector& position, double tilt, double turn);
    // Profile mode: the element's x axis along minus the frame's y axis, its y
    // along minus the tangent and its z along the frame's x axis; the frame,
    // position included, then turned about the z axis by `turn`.
    static Matrix4 pathElementMatrix(const Matrix4& frame, double turn);
};

}  // namespace sylvo
