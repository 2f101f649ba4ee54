/*
 * Writes a cylinder wall as one bilinear patch around the z axis, and tests points against the
 * solid cylinder of the same radius and height. initParams stores the defaults; evaluate and
 * contains each read their values from the parameter source on every call, so a changed parameter
 * takes effect without any reset.
 */
#include "components/Cylinder.h"

#include <cmath>

#include "components/Containment.h"
#include "components/PatchNet.h"
#include "components/PrimitiveParams.h"
#include "components/RoundDefaults.h"
#include "foundation/ParameterSource.h"

namespace sylvo {

bool Cylinder::initParams(ParameterSource* params, double size) {
    if (!params || !Simple::initParams(params, size)) return false;
    return writeRoundDefaults(params, size, 8, 4, PrimitiveParam::CylinderRadius,
                              PrimitiveParam::CylinderHeight);
}

std::string Cylinder::getName() const { return "Cylinder"; }

bool Cylinder::usesLinkedGeometry(ParameterSource*) { return true; }

bool Cylinder::listOutputTypes(ParameterSource*, std::vector<int32_t>*, uint32_t) { return true; }

int32_t Cylinder::evaluate(ParameterSource* params, GeometryStream* geometry, int32_t,
                           std::vector<ComponentOutput>*, double) {
    if (!params) return OutputType::Standard;
    const int32_t nu = segmentCount(params, PrimitiveParam::SegmentsU, "Cylinder segments");
    const int32_t nv = segmentCount(params, PrimitiveParam::SegmentsV, "Cylinder segments");
    const double r = params->getReal(PrimitiveParam::CylinderRadius);
    const double height = params->getReal(PrimitiveParam::CylinderHeight);
    // A missing stream or a patch that does not begin ends the work without an error: the answer
    // is Standard in either case.
    if (!geometry || !beginBilinearPatch(*geometry, nu, nv)) return OutputType::Standard;
    const auto& columns = longitudeTurns(nu);
    writeBilinearNet(*geometry, nu, nv, [&](int32_t i, int32_t j) {
        const auto [negativeSine, cosine] = columns[static_cast<size_t>(i)];
        // The cast matters: integer division would put every row but the last at the bottom. With
        // nv = 4 and height = 2, row j = 1 lies at z = -0.5.
        return Vector(negativeSine * r, cosine * r,
                      (static_cast<double>(j) / nv - 0.5) * height);
    });
    return OutputType::Standard;
}

bool Cylinder::contains(ParameterSource* params, const Vector& p) {
    if (!params) return false;
    return insideUprightCylinder(params->getReal(PrimitiveParam::CylinderRadius),
                                 params->getReal(PrimitiveParam::CylinderHeight), p);
}

}  // namespace sylvo
