/*
 * Writes a cone as one bilinear patch around the z axis and tests points against an upright
 * cylinder of the same radius and height. initParams stores the defaults that evaluate and
 * contains later read back from the parameter source. Nothing is cached in the object, so neither
 * call depends on the other having run.
 */
#include "components/Cone.h"

#include <cmath>

#include "components/Containment.h"
#include "components/PatchNet.h"
#include "components/PrimitiveParams.h"
#include "components/RoundDefaults.h"
#include "foundation/ParameterSource.h"

namespace sylvo {

bool Cone::initParams(ParameterSource* params, double size) {
    if (!params || !Simple::initParams(params, size)) return false;
    return writeRoundDefaults(params, size, 4, 4, PrimitiveParam::ConeRadius,
                              PrimitiveParam::ConeHeight);
}

std::string Cone::getName() const { return "Cone"; }

bool Cone::usesLinkedGeometry(ParameterSource*) { return true; }

bool Cone::listOutputTypes(ParameterSource*, std::vector<int32_t>*, uint32_t) { return true; }

int32_t Cone::evaluate(ParameterSource* params, GeometryStream* geometry, int32_t,
                       std::vector<ComponentOutput>*, double) {
    if (!params) return OutputType::Standard;
    const int32_t nu = segmentCount(params, PrimitiveParam::SegmentsU, "Cone segments");
    const int32_t nv = segmentCount(params, PrimitiveParam::SegmentsV, "Cone segments");
    const double baseRadius = params->getReal(PrimitiveParam::ConeRadius);
    const double height = params->getReal(PrimitiveParam::ConeHeight);
    // The caller gets Standard whether or not a patch was begun, so the result does not tell if a
    // net was written.
    if (!geometry || !beginBilinearPatch(*geometry, nu, nv)) return OutputType::Standard;
    const auto& columns = longitudeTurns(nu);
    writeBilinearNet(*geometry, nu, nv, [&](int32_t i, int32_t j) {
        const double t = static_cast<double>(j) / nv;
        // The radius falls linearly to 0, so the whole row j = nv collapses onto the apex. With nv
        // = 4 and j = 1, t is 0.25, r is 0.75 * baseRadius and z is -0.25 * height.
        const double r = (1.0 - t) * baseRadius;
        const auto [negativeSine, cosine] = columns[static_cast<size_t>(i)];
        return Vector(negativeSine * r, cosine * r, (t - 0.5) * height);
    });
    return OutputType::Standard;
}

// The radial bound is the base radius at every height: the test is the
// cylinder around the cone, as the classic files' pruning volumes expect.
bool Cone::contains(ParameterSource* params, const Vector& p) {
    if (!params) return false;
    return insideUprightCylinder(params->getReal(PrimitiveParam::ConeRadius),
                                 params->getReal(PrimitiveParam::ConeHeight), p);
}

}  // namespace sylvo
