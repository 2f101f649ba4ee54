/*
 * Sets copies of the first child in a ring when the mask asks for elements, then lets Simple place
 * the further children and merges the bits both steps report.
 */
#include "classic/ClassicWreath.h"

#include "classic/ClassicPlacement.h"
#include "foundation/Angles.h"

namespace sylvo {

bool ClassicWreath::initParams(ParameterSource* params, double size) {
    if (!ClassicSimple::initParams(params, size)) return false;
    params->setReal(ClassicWreathParam::Count, 8.0);
    params->setReal(ClassicWreathParam::Radius, size * 0.5);
    return true;
}

std::string ClassicWreath::getName() const { return "ClassicWreath"; }

int32_t ClassicWreath::evaluate(ParameterSource* params, GeometryStream*, int32_t mask,
                                std::vector<ComponentOutput>* outputs, double detail) {
    if (!params || !outputs) return 0;
    const double count = params->getReal(ClassicWreathParam::Count);
    const double radius = params->getReal(ClassicWreathParam::Radius);
    int32_t produced = 0;
    if (mask & OutputType::Elements) {
        // The angles divide by the real count, so a fractional count leaves a gap.
        const Matrix4 out = translation(0.0, radius, 0.0);
        produced |= appendCopies(*params, count, "ClassicWreath copies", outputs, [&](int32_t i, int32_t) {
            // Moved out first, then turned. The other order would turn the copies in place and
            // leave them all at (0, r, 0). With a count of 8, copy 2 is turned by π/2.
            return Matrix4::multiply(out, placerTurnZ(2.0 * kPi * i / count));
        });
    }
    // Simple is called rather than ClassicSimple, whose placement would be turned by the
    // alignment.
    produced |= Simple::evaluate(params, nullptr, mask, outputs, detail);
    return produced;
}

}  // namespace sylvo
