/*
 * Builds a horn in one evaluate call: a list of spine frames, a linked cross-section swept along
 * them, and placements for child nodes. The frames come from the component's own path when it has
 * points, otherwise from turning and advance rates accumulated step by step. Once the frames are
 * placed, a second, screwed copy is made: the surface and the inner placements use the copy, the
 * tip the plain frames. Only the path outlives a call, and evaluate just reads it.
 */
#include "classic/ClassicHorn.h"

#include <cmath>

#include "classic/ClassicAlignment.h"
#include "classic/ClassicMatrices.h"
#include "classic/ClassicParams.h"
#include "classic/ClassicProfile.h"
#include "classic/ProfileSweep.h"
#include "classic/SpinePlacement.h"
#include "foundation/Count.h"
#include "foundation/CurveParam.h"
#include "foundation/ParameterSource.h"
#include "foundation/SplineCurve.h"
#include "foundation/SplineFunctions.h"
#include "foundation/TryReserve.h"

namespace sylvo {

namespace {

// The field order must match the brace list in readCurves: the values are assigned by position and
// share one type, so a swap would still compile. The struct frees none of these pointers.
struct HornCurves {
    const CurveParam* displacement;
    const CurveParam* radius;
    const CurveParam* turn[3];
    const CurveParam* advance[3];
    const CurveParam* screw;
    const CurveParam* flap;
    const CurveParam* scale;
    const CurveParam* steps;

    // Has to hold before any curve is used, since the code below dereferences most of them without
    // a test of its own.
    bool complete() const {
        return displacement && radius && turn[0] && turn[1] && turn[2] && advance[0] &&
               advance[1] && advance[2] && screw && flap && scale && steps;
    }
};

HornCurves readCurves(ParameterSource* params) {
    auto curve = [params](int64_t id) -> const CurveParam* { return params->getCurve(id); };
    return {curve(ClassicParam::Displacement),
            curve(HornParam::Radius),
            {curve(HornParam::TurnX), curve(HornParam::TurnY), curve(HornParam::TurnZ)},
            {curve(HornParam::AdvanceX), curve(HornParam::AdvanceY), curve(HornParam::AdvanceZ)},
            curve(HornParam::Screw),
            curve(HornParam::Flap),
            curve(HornParam::Scale),
            curve(HornParam::Steps)};
}

// A frame at t = i / segments for every i < segments, each at the path's
// point with the identity rotation: the cross-section does not turn with
// the path, and no frame is made at t = 1.
std::vector<PathFrame> framesAlongPath(const SplinePath& path, double segments) {
    std::vector<PathFrame> frames;
    // Written as a negated comparison so that NaN ends here too, along with zero and negative
    // values.
    if (!(segments > 0.0)) return frames;
    const int32_t count = cappedCount(std::ceil(segments), "Horn segments");
    // Capped, the frames still run over the whole path.
    if (std::ceil(segments) > kMaxElementCount) segments = kMaxElementCount;
    if (!tryReserve(frames, static_cast<size_t>(count))) return frames;
    for (int32_t i = 0; i < count; ++i) {
        // Divided by the unrounded segments: 2.5 gives three frames, at t = 0, 0.4 and 0.8.
        const double t = i / segments;
        Matrix4 m;
        m.setRow(3, path.pointAt(t));
        frames.push_back({t, m});
    }
    return frames;
}

// The quarter turn that stands a child's z axis on the frame's y axis.
Matrix4 standUp() {
    Matrix4 k;
    k(1, 1) = kQuarterTurnResidue;
    // Points are row vectors, so each row is the image of an axis: row 1 sends y onto −z, row 2
    // sends z onto y.
    k(1, 2) = -1.0;
    k(2, 1) = 1.0;
    k(2, 2) = kQuarterTurnResidue;
    return k;
}

// An inner placement on every frame where the counter, started at frame 0,
// reaches steps(t); frame 0 itself and the last frame carry none.
ComponentOutput innerPlacements(const std::vector<PathFrame>& twisted, const HornCurves& curves,
                                const InstanceValues& own) {
    ComponentOutput out;
    out.type = OutputType::Elements;
    const auto n = static_cast<int64_t>(twisted.size());
    const Matrix4 k = standUp();
    int64_t counter = 0;
    // n is signed, so with no frames the bound is −1 and the loop is skipped instead of wrapping
    // around.
    for (int64_t i = 0; i < n - 1; ++i) {
        const double t = twisted[i].t;
        counter += 1;
        // With steps at a constant 3 the counter reaches 3 at i = 2, is reset, and reaches it
        // again at i = 5. At a constant 1 every frame qualifies.
        if (!(static_cast<double>(counter) >= curves.steps->evaluate(t))) continue;
        const double flap = curves.flap->evaluate(t);
        const double scale = curves.scale->evaluate(t);
        if (i >= 1) {
            // The leftmost factor acts first: scale, flap about the child's own z, stand up, then
            // the frame. Behind k the flap would turn about the frame's z instead.
            const Matrix4 m = Matrix4::multiply(
                Matrix4::multiply(Matrix4::multiply(scaleMatrix(scale), rotZ(-flap)), k),
                twisted[i].matrix);
            // Index and count cover the frames between the first and the last: with n = 5, frames
            // 1 to 3 get indices 0 to 2 of 3.
            out.links.push_back(own.link(m, t, static_cast<int32_t>(i - 1),
                                         static_cast<int32_t>(n - 2)));
        }
        counter = 0;
    }
    return out;
}

}  // namespace

bool ClassicHorn::initParams(ParameterSource* params, double size) {
    if (!ClassicSimple::initParams(params, size)) return false;
    params->setBool(HornParam::Smooth, true);
    params->setCurve(HornParam::Steps, CurveParam("id", 1.0, 200.0, 1.0, 1.0));
    return true;
}

std::string ClassicHorn::getName() const { return "ClassicHorn"; }

bool ClassicHorn::usesLinkedGeometry(ParameterSource*) { return true; }

// Appends without clearing the list; five children get Geometry, Elements, Tip, Standard,
// Standard.
bool ClassicHorn::listOutputTypes(ParameterSource*, std::vector<int32_t>* types,
                                  uint32_t childCount) {
    if (!types) return false;
    static constexpr int32_t roles[] = {OutputType::Geometry, OutputType::Elements, OutputType::Tip};
    for (uint32_t i = 0; i < childCount; ++i) types->push_back(i < 3 ? roles[i] : OutputType::Standard);
    return true;
}

void ClassicHorn::buildSpineFrames(std::vector<PathFrame>& out, const CurveParam& turnX,
                                   const CurveParam& turnY, const CurveParam& turnZ,
                                   const CurveParam& advanceX, const CurveParam& advanceY,
                                   const CurveParam& advanceZ, const CurveParam& twist,
                                   double segments, double length, double advanceScale) {
    out.clear();
    if (!(segments >= 0.0)) return;
    // Rounded down, unlike the frames along a path: 2.5 segments give n = 2 and t = 0, 0.5, 1,
    // while two steps of length / 2.5 cover 0.8 of the length.
    const int32_t n = cappedCount(std::floor(segments), "Horn segments");
    // Capped, the steps still cover the whole length.
    if (std::floor(segments) > kMaxElementCount) segments = kMaxElementCount;
    if (!tryReserve(out, static_cast<size_t>(n) + 1)) return;
    // Not finite for zero segments, but then n is 0 and no step reads it.
    const double step = length / segments;
    Matrix4 a;
    for (int32_t i = 0; i <= n; ++i) {
        if (i > 0) {
            // With n = 4 the steps read the rates at 0, 0.25, 0.5 and 0.75; the values at 1 are
            // not used.
            const double u = static_cast<double>(i - 1) / n;
            const double tx = turnX.evaluate(u), ty = turnY.evaluate(u), tz = turnZ.evaluate(u);
            const double ax = advanceX.evaluate(u), ay = advanceY.evaluate(u),
                         az = advanceZ.evaluate(u);
            // The translation stands in front of the rotations, so this step's own turn also
            // swings its advance.
            Matrix4 turn = Matrix4::multiply(translation(ax * step, ay * step, az * step * advanceScale),
                                             rotZ(-tz * step));
            turn = Matrix4::multiply(Matrix4::multiply(turn, rotY(ty * step)), rotX(-tx * step));
            a = Matrix4::multiply(turn, a);
        }
        // Below one segment the single frame sits at t = 0, not 0 / 0.
        const double t = n == 0 ? 0.0 : static_cast<double>(i) / n;
        // The twist goes only into the frame handed out; put into a, it would add up from step to
        // step.
        out.push_back({t, Matrix4::multiply(rotZ(-twist.evaluate(t)), a)});
    }
}

int32_t ClassicHorn::evaluate(ParameterSource* params, GeometryStream* geometry, int32_t mask,
                              std::vector<ComponentOutput>* outputs, double) {
    if (!params || !outputs) return 0;
    const double size = params->getReal(ClassicParam::Size);
    const bool top = params->getBool(HornParam::Top);
    const double segments = params->getReal(HornParam::Segments);
    const bool smooth = params->getBool(HornParam::Smooth);
    // The spine builder divides by segments again, so without smooth each step is Length long: 2
    // with 5 segments gives 10, then steps of 2.
    const double length = smooth ? params->getReal(HornParam::Length)
                                 : params->getReal(HornParam::Length) * segments;
    const double advanceScale = params->getReal(HornParam::AdvanceScale);
    const HornCurves curves = readCurves(params);
    if (!curves.complete()) return 0;
    // S(1/size) would fill every frame with NaN.
    if (!std::isfinite(size) || size == 0.0) return 0;

    std::vector<PathFrame> frames;
    if (!path_.points().empty()) {
        frames = framesAlongPath(path_, segments);
    } else {
        // The screw is applied further down, to frames from either source, so it is not passed in
        // here.
        const CurveParam noTwist("id", 0.0, 1.0, 0.0, 0.0);
        buildSpineFrames(frames, *curves.turn[0], *curves.turn[1], *curves.turn[2],
                         *curves.advance[0], *curves.advance[1], *curves.advance[2], noTwist,
                         segments, length, advanceScale);
    }

    const Matrix4 m4 = params->getMatrix(ParamId::GlobalMatrix);
    const Matrix4 m5 = params->getMatrix(ParamId::LocalMatrix);
    const Matrix4 aligned = makeAlignedTransform(Matrix4::multiply(Matrix4::inverse(m4), m5), alignAxis(*params),
                             alignMode(*params), params->getReal(ClassicParam::AlignAmount));
    // Conjugating by m5 carries the alignment into the component's own coordinates; for an
    // invertible m5 an identity alignment leaves c the identity.
    const Matrix4 c =
        Matrix4::multiply(Matrix4::multiply(Matrix4::inverse(m5), aligned), m5);
    placeSpine(frames, c, size);

    std::vector<PathFrame> twisted;
    // Copied after placeSpine so that both lists share the placement. A failed reservation leaves
    // before anything is added to outputs.
    if (!tryReserve(twisted, frames.size())) return 0;
    for (const PathFrame& f : frames) {
        twisted.push_back({f.t, Matrix4::multiply(rotZ(-curves.screw->evaluate(f.t)), f.matrix)});
    }

    SplineCurve profile;
    Matrix4 local;
    if (geometry && copyLinkedProfile(params, profile, local)) {
        transformSpline(profile, conjugateByScale(Matrix4::inverse(local), size));
        sweepProfileAlongFrames(geometry, twisted, curves.radius, &profile, top, 1.0, 1.0,
                                curves.displacement);
    }

    const InstanceValues own = InstanceValues::read(params);
    // Inner placements go out whatever the mask holds, even as an empty list, and without a
    // geometry stream too.
    outputs->push_back(innerPlacements(twisted, curves, own));
    if (mask & OutputType::Tip) outputs->push_back(tipOutput(frames, own));
    if (mask & OutputType::Standard) {
        outputs->push_back(standardOutput(c));
        return OutputType::Tip | OutputType::Standard;
    }
    return OutputType::Tip;
}

}  // namespace sylvo
