/*
 * Sets up a branch component and runs it in two stages over one shared output list. initParams
 * puts the branch's own starting values on top of those from Simple. evaluate first has
 * evaluateLinks append frames, node elements and tips, then lets sweepProfile read the frames back
 * from the same list and write the tube, so the two calls cannot change places. The sweep runs
 * only with both splines linked, while the placements need no profile. evaluateLinksForward gives
 * the placements without the sweep.
 */
#include "components/Branch.h"

#include "foundation/Angles.h"
#include "foundation/CurveParam.h"
#include "foundation/ParameterSource.h"

namespace sylvo {

namespace {

constexpr double kTwoPi = 6.283185307179586;

}  // namespace

CurveParam Branch::defaultThickness() {
    // cos over a spline rising from 0 to pi/2, sampled into plain points.
    CurveParam curve("cos", -kPi, kPi, 0.0, kHalfPi);
    curve.bakeExpression(5, CurveInterpolation::Smooth);
    return curve;
}

bool Branch::initParams(ParameterSource* params, double size) {
    if (!Simple::initParams(params, size)) return false;
    if (!params) return false;
    params->setReal(growth, 1.0);
    params->setBool(inheritGrowth, true);
    params->setCurve(thickness, defaultThickness());
    params->setBool(inheritThickness, true);
    params->setBool(passThickness, true);
    params->setReal(nodeCount, 10.0);
    params->setBool(nodeCountByDensity, true);
    // Mode 0 with one element per node is a whorl of one: arrangeNodes turns and tilts a single
    // copy.
    params->setInt(nodeMode, 0);
    params->setInt(nodeElements, 1);
    params->setCurve(nodeAngle, CurveParam("id", 0.0, kPi, kHalfPi, kHalfPi));
    params->setCurve(nodeFlap, CurveParam("id", -kHalfPi, kPi, 0.0, 0.0));
    params->setCurve(nodeDistribution,
                     CurveParam(CurveInterpolation::Corner, 0.0, 1.0, 0.0, 0.5, 0.2));
    params->setCurve(nodeScale, CurveParam("id", 0.0, 4.0, 1.0, 1.0));
    // defaultScrew is about 222.5 degrees, a full turn less the golden angle of 137.5, so
    // successive nodes do not line up along the path.
    params->setCurve(nodeScrew, CurveParam("id", 0.0, kTwoPi, defaultScrew, defaultScrew));
    params->setBool(useNodeGrowth, true);
    params->setCurve(nodeGrowth, CurveParam(CurveInterpolation::Smooth, 0.0, 1.0, 0.5, 0.5, 0.0));
    params->setBool(useNodeDensity, true);
    params->setCurve(nodeDensity, CurveParam("id", 0.0, 4.0, 1.0, 1.0));
    // With 1 the thickness curve spans the length left after pruning; with another value it spans
    // the grown length.
    params->setInt(positionMode, 1);
    params->setBool(capStart, false);
    params->setBool(capEnd, false);
    return true;
}

std::string Branch::getName() const { return "Branch"; }

bool Branch::usesLinkedGeometry(ParameterSource* params) {
    if (!params) return false;
    return params->getLinkedSpline(profileSpline) != nullptr &&
           params->getLinkedSpline(pathSpline) != nullptr;
}

bool Branch::listOutputTypes(ParameterSource*, std::vector<int32_t>* types, uint32_t childCount) {
    if (!types) return false;
    static constexpr int32_t roles[] = {OutputType::Geometry, OutputType::Consumed,
                                        OutputType::Elements, OutputType::Tip};
    for (uint32_t child = 0; child < childCount; ++child) {
        types->push_back(child < 4 ? roles[child] : OutputType::Standard);
    }
    return true;
}

int32_t Branch::evaluate(ParameterSource* params, GeometryStream* geometry, int32_t mask,
                         std::vector<ComponentOutput>* outputs, double) {
    const int32_t result = evaluateLinks(params, mask, outputs);
    // The frames already appended are swept also when a node curve was missing.
    if (usesLinkedGeometry(params)) sweepProfile(params, geometry, outputs);
    return result;
}

int32_t Branch::evaluateLinksForward(ParameterSource* params, int32_t mask,
                                     std::vector<ComponentOutput>* outputs) {
    return evaluateLinks(params, mask, outputs);
}

}  // namespace sylvo
