/*
 * Writes a square, centred on the origin, as one bilinear patch, lying in the x-y plane or turned
 * upright about x. It produces surface geometry only and leaves the output lists it is handed
 * untouched.
 */
#include "components/Plane.h"

#include <cmath>
#include <utility>

#include "components/PatchNet.h"
#include "components/PrimitiveParams.h"
#include "foundation/Angles.h"
#include "foundation/ParameterSource.h"

namespace sylvo {

namespace {

// The cosine and sine of π/2 (turn 0) and of -π/2 (turn 1), worked out once.
std::pair<double, double> uprightTurn(int turn) {
    // Computed cosines of ±π/2 are tiny values and not exactly 0, so upright points keep a minute
    // y.
    static const std::pair<double, double> turns[2] = {{std::cos(kPi / 2), std::sin(kPi / 2)},
                                                       {std::cos(-kPi / 2), std::sin(-kPi / 2)}};
    return turns[turn];
}

}  // namespace

bool Plane::initParams(ParameterSource* params, double size) {
    if (!params || !Simple::initParams(params, size)) return false;
    params->setInt(PrimitiveParam::SegmentsU, 1);
    params->setInt(PrimitiveParam::SegmentsV, 1);
    params->setReal(PrimitiveParam::PlaneSize, size);
    return true;
}

std::string Plane::getName() const { return "Plane"; }

bool Plane::usesLinkedGeometry(ParameterSource*) { return true; }

bool Plane::listOutputTypes(ParameterSource*, std::vector<int32_t>*, uint32_t) { return true; }

// Orientation 2 turns the plane by π/2 about x into the x-z plane, 3 by -π/2.
int32_t Plane::evaluate(ParameterSource* params, GeometryStream* geometry, int32_t,
                        std::vector<ComponentOutput>*, double) {
    // Standard is reported on this path too, so the return value does not show whether a patch was
    // written.
    if (!params) return OutputType::Standard;
    const int32_t nu = segmentCount(params, PrimitiveParam::SegmentsU, "Plane segments");
    const int32_t nv = segmentCount(params, PrimitiveParam::SegmentsV, "Plane segments");
    const double size = params->getReal(PrimitiveParam::PlaneSize);
    const int32_t orientation = params->getInt(PrimitiveParam::PlaneOrientation);
    const bool upright = orientation == 2 || orientation == 3;
    // Orientations other than 2 and 3 also fetch a turn, but the point function ignores it unless
    // upright is set.
    const std::pair<double, double> turn = uprightTurn(orientation == 2 ? 0 : 1);
    const double c = turn.first, s = turn.second;
    writeBilinearPatch(geometry, nu, nv, [&](int32_t i, int32_t j) {
        // With size 2 and one segment, a runs from 1 down to -1 while b runs from -1 up to 1.
        // Orientation 2 maps b to z = -b and orientation 3 to z = b.
        const double a = (0.5 - static_cast<double>(i) / nu) * size;
        const double b = (static_cast<double>(j) / nv - 0.5) * size;
        return upright ? Vector(a, b * c, -b * s) : Vector(a, b, 0.0);
    });
    return OutputType::Standard;
}

}  // namespace sylvo
