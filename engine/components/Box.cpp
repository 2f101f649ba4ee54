#include "components/Box.h"

#include <array>
#include <cmath>
#include <vector>

#include "components/Containment.h"
#include "components/PatchNet.h"
#include "components/PrimitiveParams.h"
#include "foundation/Angles.h"
#include "foundation/Log.h"
#include "foundation/ParameterSource.h"

namespace sylvo {

namespace {

// The rows of the turn that carries the +z face template to face `face`,
// in the order +z, +x, -z, -x, +y, -y. The sines and cosines are those of
// the double angles, so cos(π/2) leaves its residue in the points.
struct FaceTurn {
    Vector x, y, z;
};

FaceTurn makeFaceTurn(int face) {
    if (face == 0) return {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    if (face <= 3) {
        const double angle = face == 1 ? kPi / 2 : face == 2 ? kPi : 3 * kPi / 2;
        const double c = std::cos(angle), s = std::sin(angle);
        return {{c, 0, -s}, {0, 1, 0}, {s, 0, c}};
    }
    const double angle = face == 4 ? kPi / 2 : -kPi / 2;
    const double c = std::cos(angle), s = std::sin(angle);
    return {{1, 0, 0}, {0, c, -s}, {0, s, c}};
}

// The six turns, worked out once.
const FaceTurn& faceTurn(int face) {
    static const std::array<FaceTurn, 6> turns = {makeFaceTurn(0), makeFaceTurn(1), makeFaceTurn(2),
                                                  makeFaceTurn(3), makeFaceTurn(4), makeFaceTurn(5)};
    return turns[static_cast<size_t>(face)];
}

}  // namespace

bool Box::initParams(ParameterSource* params, double size) {
    if (!params || !Simple::initParams(params, size)) return false;
    params->setVector(PrimitiveParam::BoxSize, {1, 1, 1});
    return true;
}

std::string Box::getName() const { return "Box"; }

bool Box::usesLinkedGeometry(ParameterSource*) { return true; }

int32_t Box::evaluate(ParameterSource* params, GeometryStream* geometry, int32_t,
                      std::vector<ComponentOutput>*, double) {
    if (logSinkInstalled()) logDebug("Box::evaluate");
    if (!params) return OutputType::Standard;
    const int32_t n = segmentCount(params, PrimitiveParam::BoxSegments, "Box segments");
    const Vector size = params->getVector(PrimitiveParam::BoxSize);
    const double offset = size.z / 2;
    // Point (i, j) of a face is a_i·x + b_j·y + offset·z in the face's turn:
    // the terms of the columns and rows are worked out once per face.
    const size_t count = static_cast<size_t>(n) + 1;
    std::vector<Vector> terms;
    for (int face = 0; face < 6; ++face) {
        if (!geometry || !beginBilinearPatch(*geometry, n, n)) continue;
        terms.resize(2 * count);
        const FaceTurn& turn = faceTurn(face);
        for (int32_t k = 0; k <= n; ++k) {
            const double a = (0.5 - static_cast<double>(k) / n) * size.x;
            const double b = ((1.0 - static_cast<double>(k) / n) - 0.5) * size.y;
            terms[static_cast<size_t>(k)] = a * turn.x;
            terms[count + static_cast<size_t>(k)] = b * turn.y;
        }
        const Vector* columns = terms.data();
        const Vector* rows = terms.data() + count;
        const Vector lift = offset * turn.z;
        writeBilinearNet(*geometry, n, n, [&](int32_t i, int32_t j) { return columns[i] + rows[j] + lift; });
    }
    return OutputType::Standard;
}

bool Box::contains(ParameterSource* params, const Vector& p) {
    if (!params) return false;
    const Vector size = params->getVector(PrimitiveParam::BoxSize);
    return withinCentredExtent(p.x, size.x) && withinCentredExtent(p.y, size.y) &&
           withinCentredExtent(p.z, size.z);
}

}  // namespace sylvo
