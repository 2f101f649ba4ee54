#include "classic/ClassicRevo.h"

#include <algorithm>
#include <map>

#include "classic/ClassicParams.h"
#include "classic/ClassicPlacement.h"
#include "classic/ProfileSweep.h"
#include "foundation/CurveParam.h"
#include "foundation/ObjectProxy.h"
#include "foundation/SplineCurve.h"
#include "foundation/SplineFunctions.h"

namespace sylvo {

namespace {

// Frame i at t = i / (n − 1), moved up to the point's height, and the
// radius curve through t → x over the range of the x values.
bool revolutionFrames(const std::vector<Vector>& profile, PathFrames* frames, CurveParam* radius) {
    const size_t n = profile.size();
    if (!tryReserve(*frames, n)) return false;
    std::map<double, double> radii;
    double lo = 1e38;
    double hi = -1e38;
    for (size_t i = 0; i < n; ++i) {
        PathFrame frame;
        frame.t = static_cast<double>(i) / static_cast<double>(n - 1);
        frame.matrix = translation(0.0, 0.0, profile[i].z);
        frames->push_back(frame);
        radii[frame.t] = profile[i].x;
        lo = std::min(lo, profile[i].x);
        hi = std::max(hi, profile[i].x);
    }
    *radius = CurveParam(radii, false, "id", lo, hi);
    return true;
}

}  // namespace

std::string ClassicRevo::getName() const { return "ClassicRevo"; }

bool ClassicRevo::usesLinkedGeometry(ParameterSource*) { return true; }

bool ClassicRevo::listOutputTypes(ParameterSource*, std::vector<int32_t>* types, uint32_t childCount) {
    return listFirstChildAs(types, childCount, OutputType::Geometry);
}

int32_t ClassicRevo::evaluate(ParameterSource* params, GeometryStream* geometry, int32_t mask,
                              std::vector<ComponentOutput>* outputs, double detail) {
    if (!params || !outputs) return 0;
    const CurveParam* displacement = params->getCurve(ClassicParam::Displacement);
    if (!displacement) return 0;

    // One point would key its frame at 0 / 0; the sweep needs two frames anyway.
    ObjectProxy* section = params->getLink(ParamId::GeometryLink);
    CurveBase* spline = section ? section->splineView() : nullptr;
    PathFrames frames;
    CurveParam radius;
    if (spline && profile_.size() >= 2 && revolutionFrames(profile_, &frames, &radius)) {
        // The cross-section in its own coordinates: its local matrix undone.
        SplineCurve copy;
        if (copySpline(copy, *spline)) {
            transformSpline(copy, Matrix4::inverse(section->getLocalMatrix()));
            sweepProfileAlongFrames(geometry, frames, &radius, &copy, false, 1.0, 1.0, displacement);
        }
    }
    return Simple::evaluate(params, nullptr, mask, outputs, detail);
}

}  // namespace sylvo
