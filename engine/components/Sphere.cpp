/*
 * Builds a sphere about the origin as a bilinear patch whose columns run round the z axis and
 * whose rows climb from the lower pole to the upper. The evaluation sizes the patch first, then
 * combines one table of column turns with one of row latitudes, so no point needs its own sine or
 * cosine. The containment test reads the same radius parameter and needs no geometry.
 */
#include "components/Sphere.h"

#include <cmath>
#include <utility>
#include <vector>

#include "components/PatchNet.h"
#include "components/PrimitiveParams.h"
#include "components/RoundDefaults.h"
#include "foundation/Angles.h"
#include "foundation/ParameterSource.h"

namespace sylvo {

bool Sphere::initParams(ParameterSource* params, double size) {
    if (!params || !Simple::initParams(params, size)) return false;
    return writeRoundDefaults(params, size, 4, 4, PrimitiveParam::SphereRadius, 0);
}

std::string Sphere::getName() const { return "Sphere"; }

bool Sphere::usesLinkedGeometry(ParameterSource*) { return true; }

bool Sphere::listOutputTypes(ParameterSource*, std::vector<int32_t>*, uint32_t) { return true; }

int32_t Sphere::evaluate(ParameterSource* params, GeometryStream* geometry, int32_t,
                         std::vector<ComponentOutput>*, double) {
    if (!params) return OutputType::Standard;
    const int32_t nu = segmentCount(params, PrimitiveParam::SegmentsU, "Sphere segments");
    const int32_t nv = segmentCount(params, PrimitiveParam::SegmentsV, "Sphere segments");
    const double r = params->getReal(PrimitiveParam::SphereRadius);
    // Without a geometry stream the output type is still reported; the net is written only after
    // the patch has been set up.
    if (!geometry || !beginBilinearPatch(*geometry, nu, nv)) return OutputType::Standard;
    const auto& columns = longitudeTurns(nu);
    // The cosine and sine of each row's latitude.
    thread_local CountTable latitudes;
    const auto& rows = latitudes.entries(nv, [nv](int32_t j) {
        // The table depends on nv alone, so the radius stays out of it. With nv = 4, j = 0 gives
        // -90 degrees, j = 2 the equator and j = 4 +90 degrees.
        const double latitude = (static_cast<double>(j) / nv - 0.5) * kPi;
        return CountTable::Entry(std::cos(latitude), std::sin(latitude));
    });
    writeBilinearNet(*geometry, nu, nv, [&](int32_t i, int32_t j) {
        const auto [negativeSine, cosine] = columns[static_cast<size_t>(i)];
        const auto [cosLatitude, sinLatitude] = rows[static_cast<size_t>(j)];
        return Vector(negativeSine * r * cosLatitude, cosine * r * cosLatitude, r * sinLatitude);
    });
    return OutputType::Standard;
}

bool Sphere::contains(ParameterSource* params, const Vector& p) {
    if (!params) return false;
    const double r = params->getReal(PrimitiveParam::SphereRadius);
    // Not greater, rather than less: points on the surface count as inside, and so does a NaN
    // distance.
    return !(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z) > r);
}

}  // namespace sylvo
