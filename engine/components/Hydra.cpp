/*
 * Places a number of arms around a centre and returns them as the links of one Elements output.
 * evaluate reads the parameters and five curves, then for each arm derives two positions: t, at
 * which the azimuth is read, and s, at which the other curves are read. armBase turns azimuth,
 * elevation and radius into a placement, to which evaluate adds scale and twist. All state is
 * local, so an evaluation leaves nothing behind in the object.
 */
#include "components/Hydra.h"

#include <algorithm>
#include <cmath>

#include "components/HydraParams.h"
#include "foundation/Angles.h"
#include "foundation/Count.h"
#include "foundation/CurveParam.h"
#include "foundation/Log.h"
#include "foundation/ParameterSource.h"
#include "foundation/TryReserve.h"

namespace sylvo {

namespace {

struct HydraCurves {
    const CurveParam* azimuth;
    const CurveParam* elevation;
    const CurveParam* scale;
    const CurveParam* nodeGrowth;
    const CurveParam* twist;
};

// Applies a first, then b, then c, to a point given in the arm's own coordinates.
Matrix4 product(const Matrix4& a, const Matrix4& b, const Matrix4& c) {
    return Matrix4::multiply(Matrix4::multiply(a, b), c);
}

// The arm's base placement. The curves are evaluated in the order in which
// the transforms are composed; the order matters to curves that draw rnd.
Matrix4 armBase(int32_t mode, const HydraCurves& curves, double radius, double t, double s) {
    const Matrix4 push = Matrix4::translation({0, 0, radius});
    if (mode == 0) {
        const double elevation = curves.elevation->evaluate(s);
        const double azimuth = curves.azimuth->evaluate(t);
        // The elevation tilts the arm about its own origin before the push, so it changes the
        // arm's direction but not where it starts. In mode 1 the push comes first and both angles
        // swing the starting point as well.
        return product(Matrix4::rotateY(-elevation), push, Matrix4::rotateX(-azimuth));
    }
    if (mode == 1) {
        const double azimuth = curves.azimuth->evaluate(t);
        const double elevation = curves.elevation->evaluate(s);
        return product(push, Matrix4::rotateX(-azimuth), Matrix4::rotateZ(-elevation));
    }
    // Any other mode evaluates neither curve and ignores the radius, leaving each arm at the
    // origin.
    return Matrix4::identity();
}

}  // namespace

bool Hydra::initParams(ParameterSource* params, double size) {
    if (!params || !Simple::initParams(params, size)) return false;
    params->setReal(HydraParam::Count, 8.0);
    params->setReal(HydraParam::Radius, size * 0.5);
    params->setBool(HydraParam::PartialLast, true);
    params->setCurve(HydraParam::Azimuth, CurveParam("id", -kPi, kPi, -kPi, kPi));
    params->setCurve(HydraParam::Elevation, CurveParam("id", -kHalfPi, kHalfPi, 0.0, 0.0));
    params->setInt(HydraParam::Mode, 0);
    params->setCurve(HydraParam::Twist, CurveParam("id", -kPi, kPi, 0.0, 0.0));
    params->setCurve(HydraParam::Scale, CurveParam("id", -1.0, 2.0, 1.0, 1.0));
    params->setBool(HydraParam::UseNodeGrowth, false);
    params->setCurve(HydraParam::NodeGrowth, CurveParam("id", 0.0, 1.0, 1.0, 1.0));
    return true;
}

std::string Hydra::getName() const { return "Hydra"; }

bool Hydra::listOutputTypes(ParameterSource*, std::vector<int32_t>* types, uint32_t childCount) {
    if (!types) return false;
    // Without this return, childCount - 1 would wrap round to a huge unsigned count. Three
    // children give Elements, Standard, Standard.
    if (childCount == 0) return true;
    types->push_back(OutputType::Elements);
    types->insert(types->end(), childCount - 1, OutputType::Standard);
    return true;
}

int32_t Hydra::evaluate(ParameterSource* params, GeometryStream*, int32_t mask,
                        std::vector<ComponentOutput>* outputs, double) {
    if (!params || !outputs) return 0;
    const double count = params->getReal(HydraParam::Count);
    const double radius = params->getReal(HydraParam::Radius);
    const double growth = params->getReal(ParamId::Growth);
    const bool partialLast = params->getBool(HydraParam::PartialLast);
    const bool useNodeGrowth = params->getBool(HydraParam::UseNodeGrowth);
    const int32_t mode = params->getInt(HydraParam::Mode);
    HydraCurves curves;
    curves.azimuth = params->getCurve(HydraParam::Azimuth);
    curves.elevation = params->getCurve(HydraParam::Elevation);
    curves.scale = params->getCurve(HydraParam::Scale);
    curves.nodeGrowth = params->getCurve(HydraParam::NodeGrowth);
    curves.twist = params->getCurve(HydraParam::Twist);
    if (!curves.azimuth || !curves.elevation || !curves.scale || !curves.nodeGrowth ||
        !curves.twist) {
        logError("Parameter Retrieval failed!");
        return 0;
    }
    // Written as a negation so that a NaN count is turned away along with zero and negative ones.
    if (!(mask & OutputType::Elements) || !(count > 0.0)) return 0;

    const int32_t arms =
        cappedCount(partialLast ? std::ceil(count) : std::floor(count), "Hydra arms");
    ComponentOutput out;
    out.type = OutputType::Elements;
    if (!tryReserve(out.links, static_cast<size_t>(arms))) return 0;
    for (int32_t i = 0; i < arms; ++i) {
        const double placed = std::min(static_cast<double>(i), count) / count;
        // With count = 2.5 and partialLast set, three arms get t = 0, 0.4 and 0.8. Stopping short
        // of 1 keeps the last arm off the first when the azimuth curve spans a full circle, as the
        // default does.
        const double t = partialLast ? placed : static_cast<double>(i) / arms;
        // Unlike t, s reaches 1 at the last arm: three arms give 0, 0.5 and 1. A single arm takes
        // 0, which avoids dividing by zero.
        const double s = arms >= 2 ? static_cast<double>(i) / (arms - 1) : 0.0;
        const Matrix4 base = armBase(mode, curves, radius, t, s);
        // Scale and twist are evaluated into locals because C++ does not fix the order in which
        // function arguments are evaluated, and curves that draw rnd depend on it.
        const double scale = curves.scale->evaluate(s);
        const double twist = curves.twist->evaluate(s);
        Matrix4 m = product(Matrix4::scale(scale), Matrix4::rotateZ(-twist), base);
        // Below 1 there is at most one arm, and it shrinks with the count: 0.25 gives a quarter of
        // its size. The scale is applied before the placement, so the arm's origin stays put.
        if (count < 1.0) m = Matrix4::multiply(Matrix4::scale(count), m);

        Link link = instanceLink(m, placed, i, arms);
        // The node growth curve is evaluated only when it is switched on, yet it must exist even
        // when it is off, or the check above fails the evaluation.
        link.growth = useNodeGrowth ? curves.nodeGrowth->evaluate(s) * growth : growth;
        out.links.push_back(std::move(link));
    }
    outputs->push_back(std::move(out));
    return OutputType::Elements;
}

}  // namespace sylvo
