/*
 * Places floor(Count) copies of the first child in a fan about the node's origin, each by a matrix
 * formed from four curves. evaluate fetches the curves, hands appendCopies a lambda that builds
 * the matrix of one arm, and then lets Simple::evaluate add its outputs to the same list. The bits
 * the two report are joined into the result.
 */
#include "classic/ClassicHydra.h"

#include "classic/ClassicPlacement.h"
#include "foundation/Angles.h"
#include "foundation/CurveParam.h"

namespace sylvo {

bool ClassicHydra::initParams(ParameterSource* params, double size) {
    if (!ClassicSimple::initParams(params, size)) return false;
    params->setReal(ClassicHydraParam::Count, 8.0);
    params->setCurve(ClassicHydraParam::Spin, CurveParam("id", -kPi, kPi, 0.0, 0.0));
    params->setCurve(ClassicHydraParam::Twist, CurveParam("id", -kPi, kPi, 0.0, 0.0));
    params->setCurve(ClassicHydraParam::Fan, CurveParam("id", -kPi, kPi, -kPi, kPi));
    params->setCurve(ClassicHydraParam::Scale, CurveParam("id", 0.0, 2.0, 1.0, 1.0));
    return true;
}

std::string ClassicHydra::getName() const { return "ClassicHydra"; }

int32_t ClassicHydra::evaluate(ParameterSource* params, GeometryStream*, int32_t mask,
                               std::vector<ComponentOutput>* outputs, double detail) {
    if (!params || !outputs) return 0;
    const double count = params->getReal(ClassicHydraParam::Count);
    const CurveParam* spin = params->getCurve(ClassicHydraParam::Spin);
    const CurveParam* twist = params->getCurve(ClassicHydraParam::Twist);
    const CurveParam* fan = params->getCurve(ClassicHydraParam::Fan);
    const CurveParam* scale = params->getCurve(ClassicHydraParam::Scale);
    if (!spin || !twist || !fan || !scale) return 0;

    int32_t produced = 0;
    if (mask & OutputType::Elements) {
        // The curves are read in the order the formula names them, which
        // matters to curves that draw random numbers.
        produced |= appendCopies(*params, count, "ClassicHydra arms", outputs, [&](int32_t i, int32_t n) {
            // With 8 arms u runs 0, 1/7 … 1 and reaches the curves' end, while v runs 0, 1/8 … 7/8
            // and stops short of it, so a fan whose ends lie a full turn apart does not lay two
            // arms on one another. A single arm would divide 0 by 0, hence the fixed 0.
            const double u = n < 2 ? 0.0 : static_cast<double>(i) / (n - 1);
            const double v = static_cast<double>(i) / n;
            const Matrix4 scaled = scaleMatrix(scale->evaluate(u));
            const Matrix4 spun = Matrix4::multiply(scaled, placerTurnZ(spin->evaluate(u)));
            const Matrix4 fanned = Matrix4::multiply(spun, placerTurnX(fan->evaluate(v)));
            return Matrix4::multiply(fanned, placerTurnZ(twist->evaluate(u)));
        });
    }
    produced |= Simple::evaluate(params, nullptr, mask, outputs, detail);
    return produced;
}

}  // namespace sylvo
