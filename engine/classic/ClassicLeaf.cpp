/*
 * Builds a curved spine and sweeps the linked outline along it. In evaluate a missing curve ends
 * the work before any output is made; otherwise buildSpineFrames fills the frames, applyTropisms
 * tilts them and placeSpine brings them to their final place and size. These steps share one list
 * of frames, so the sweep and the tip output must follow all three, while the standard output
 * needs only the alignment matrix.
 */
#include "classic/ClassicLeaf.h"

#include <cmath>

#include "classic/ClassicAlignment.h"
#include "classic/ClassicParams.h"
#include "classic/ClassicProfile.h"
#include "classic/ProfileSweep.h"
#include "classic/SpinePlacement.h"
#include "classic/TreeFrames.h"
#include "foundation/CurveParam.h"
#include "foundation/ParameterSource.h"
#include "foundation/SplineCurve.h"
#include "foundation/SplineFunctions.h"

namespace sylvo {

bool ClassicLeaf::initParams(ParameterSource* params, double size) {
    if (!ClassicHorn::initParams(params, size)) return false;
    params->setCurve(LeafParam::UpTilt, CurveParam("id", 0.0, 1.0, 0.0, 0.0));
    params->setCurve(LeafParam::DownTilt, CurveParam("id", 0.0, 1.0, 0.0, 0.0));
    return true;
}

std::string ClassicLeaf::getName() const { return "ClassicLeaf"; }

bool ClassicLeaf::usesLinkedGeometry(ParameterSource*) { return true; }

bool ClassicLeaf::listOutputTypes(ParameterSource*, std::vector<int32_t>* types,
                                  uint32_t childCount) {
    if (!types) return false;
    static constexpr int32_t roles[] = {OutputType::Geometry, OutputType::Tip};
    // Four children add Geometry, Tip, Standard, Standard; entries already in the list stay.
    for (uint32_t i = 0; i < childCount; ++i) types->push_back(i < 2 ? roles[i] : OutputType::Standard);
    return true;
}

int32_t ClassicLeaf::evaluate(ParameterSource* params, GeometryStream* geometry, int32_t mask,
                              std::vector<ComponentOutput>* outputs, double) {
    if (!params || !outputs) return 0;
    const double size = params->getReal(ClassicParam::Size);
    const CurveParam* displacement = params->getCurve(ClassicParam::Displacement);
    const double segments = params->getReal(HornParam::Segments);
    const double advanceScale = params->getReal(HornParam::AdvanceScale);
    const CurveParam* curve[10];  // 20405 to 20414; the last three have no effect
    bool complete = displacement != nullptr;
    for (int i = 0; i < 10; ++i) {
        curve[i] = params->getCurve(HornParam::Radius + i);
        // The last three curves must exist as well: a missing one makes the leaf return 0,
        // although their values are not used here.
        complete = complete && curve[i];
    }
    if (!complete) return 0;
    // S(1/size) would fill every frame with NaN.
    if (!std::isfinite(size) || size == 0.0) return 0;

    std::vector<PathFrame> frames;
    const CurveParam noTwist("id", 0.0, 1.0, 0.0, 0.0);
    buildSpineFrames(frames, *curve[1], *curve[2], *curve[3], *curve[4], *curve[5], *curve[6],
                     noTwist, segments, 1.0, advanceScale);

    const CurveParam* up = params->getCurve(LeafParam::UpTilt);
    const CurveParam* down = params->getCurve(LeafParam::DownTilt);
    if (!up || !down) return 0;
    // The nested inverse further down gives the M5 × inverse(M4) its comment names, because
    // inverse(A × B) is inverse(B) × inverse(A) and the inner inverse of M5 cancels.
    const Matrix4 m4 = params->getMatrix(ParamId::GlobalMatrix);
    const Matrix4 m5 = params->getMatrix(ParamId::LocalMatrix);
    applyTropisms(*up, *down, frames, Matrix4::inverse(m4), 1.0, 5.0);

    // Unlike the horn's, the alignment is of M5 × inverse(M4) and is not
    // conjugated by M5.
    const Matrix4 b =
        makeAlignedTransform(Matrix4::inverse(Matrix4::multiply(m4, Matrix4::inverse(m5))),
                             alignAxis(*params), alignMode(*params),
                             params->getReal(ClassicParam::AlignAmount));
    placeSpine(frames, b, size);

    SplineCurve profile;
    Matrix4 local;
    // Without a stream or a linked outline only the surface is left out; the tip and standard
    // outputs are still made.
    if (geometry && copyLinkedProfile(params, profile, local)) {
        transformSpline(profile, Matrix4::inverse(local));
        sweepProfileAlongFrames(geometry, frames, curve[0], &profile, true, 1.0, 1.0, displacement);
    }

    int32_t produced = 0;
    // The tip goes into the list before the standard output when the mask asks for both. The
    // result has no bit for the swept surface, so a mask with neither bit gives 0 even after a
    // sweep.
    if (mask & OutputType::Tip) {
        outputs->push_back(tipOutput(frames, InstanceValues::read(params)));
        produced |= OutputType::Tip;
    }
    if (mask & OutputType::Standard) {
        outputs->push_back(standardOutput(b));
        produced |= OutputType::Standard;
    }
    return produced;
}

}  // namespace sylvo
