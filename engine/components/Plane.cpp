#include "components/Plane.h"

#include <cmath>

#include "components/PatchNet.h"
#include "components/PrimitiveParams.h"
#include "foundation/Angles.h"
#include "foundation/ParameterSource.h"

namespace sylvo {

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
    if (!params) return OutputType::Standard;
    const int32_t nu = segmentCount(params, PrimitiveParam::SegmentsU, "Plane segments");
    const int32_t nv = segmentCount(params, PrimitiveParam::SegmentsV, "Plane segments");
    const double size = params->getReal(PrimitiveParam::PlaneSize);
    const int32_t orientation = params->getInt(PrimitiveParam::PlaneOrientation);
    const bool upright = orientation == 2 || orientation == 3;
    const double angle = orientation == 2 ? kPi / 2 : -kPi / 2;
    const double c = std::cos(angle), s = std::sin(angle);
    writeBilinearPatch(geometry, nu, nv, [&](int32_t i, int32_t j) {
        const double a = (0.5 - static_cast<double>(i) / nu) * size;
        const double b = (static_cast<double>(j) / nv - 0.5) * size;
        return upright ? Vector(a, b * c, -b * s) : Vector(a, b, 0.0);
    });
    return OutputType::Standard;
}

}  // namespace sylvo
