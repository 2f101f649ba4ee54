#pragma once

#include <string>

#include "classic/ClassicPlacer.h"

namespace sylvo {

class CurveParam;

namespace ClassicPhiballParam {
inline constexpr int64_t Count = 20300;      // real: number of elements N
inline constexpr int64_t Radius = 20301;     // real: radius of the band's widest circle
inline constexpr int64_t Influence = 20302;  // real: weight w of the scale in the spacing
inline constexpr int64_t Angle = 20303;      // curve: azimuth step after each element
inline constexpr int64_t Band = 20304;       // curve: its values at 0 and 1 are the polar edges
inline constexpr int64_t Scale = 20305;      // curve: scale of the element
inline constexpr int64_t Offset = 20306;     // curve: lift of the sphere along z, times the size
}  // namespace ClassicPhiballParam

// The classic Phiball: copies of the first child on a band of a sphere,
// one per element, on a spiral whose azimuth grows by the angle curve and
// whose polar angle runs across the band, evenly or, with an influence w,
// weighted by the elements' scale. Writes no geometry; the type-4 output is
// made whatever the mask, further children are placed once, unchanged.
class ClassicPhiball : public ClassicPlacer {
public:
    bool initParams(ParameterSource* params, double size) override;
    std::string getName() const override;
    // 0 without any of the four curves, for N below 1 and for an N that is
    // not finite; otherwise 4, or 20 with the standard placement.
    int32_t evaluate(ParameterSource* params, GeometryStream* geometry, int32_t mask,
                     std::vector<ComponentOutput>* outputs, double detail) override;

    // Element `index` of `count` at polar angle θ and azimuth φ, scaled by
    // s, on a sphere of radius d = R′ / ρ lifted by h = η·d + z0, so that
    // the widest circle (radius ρ at height η on the unit sphere) gets the
    // radius R′ at the height z0: S(s) · T(0, 0, d) · X(θ) · Z(φ) · T(0, 0, h).
    static Link makeElementLink(double theta, double phi, double scale, double radius, double offset,
                                double widestRadius, double widestHeight, double t, int32_t count,
                                int32_t index, double thickness, double growth, double density);
};

// Appends the curve's points as "(x, y)" groups separated by a blank: the
// start point, the inner points in order, the end point; numbers with six
// significant digits.
void writeCurveParam(std::string& out, const CurveParam& curve);

}  // namespace sylvo
