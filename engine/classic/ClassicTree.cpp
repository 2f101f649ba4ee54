/*
 * Builds a tree from one snapshot of the parameters: knots sampled by density become a trunk line
 * with samples, and these become frames. The frames are bent, aligned, scaled and pruned before
 * anything reads them, so the surface, the branches and the tip follow the same final trunk.
 * Frames and samples serve as parallel lists, frame i belonging to sample i. The grown extent s,
 * initial scale times growth, limits the output: the sweep ends there, branches stay below it and
 * the tip sits on it where the trunk reaches that far.
 */
#include "classic/ClassicTree.h"

#include <cmath>

#include "classic/ClassicAlignment.h"
#include "classic/ClassicMatrices.h"
#include "classic/ClassicParams.h"
#include "classic/ClassicProfile.h"
#include "classic/ProfileSweep.h"
#include "classic/TreeFrames.h"
#include "classic/SpinePlacement.h"
#include "classic/TrunkPruning.h"
#include "foundation/Angles.h"
#include "foundation/Count.h"
#include "foundation/CurveParam.h"
#include "foundation/ParameterSource.h"
#include "foundation/SplineCurve.h"
#include "foundation/SplineFunctions.h"

namespace sylvo {

namespace {

CurveParam smoothCurve(double max, double start, double middle, double end) {
    return CurveParam(CurveInterpolation::Smooth, 0.0, max, start, middle, end);
}

// Everything the evaluation reads, in the order of the parameter table.
struct TreeInputs {
    double segments, length, initialScale, branchCount, wobbleSamples;
    bool top;
    int32_t pairs, version;
    // Borrowed pointers that may be null; evaluate checks complete() before any of them is
    // dereferenced.
    const CurveParam *shape, *kink, *wobble, *branchDensity, *screw, *angle, *dense, *scale,
        *geomScale, *upTilt, *downTilt, *displacement;
    double size, alignAmount;
    uint16_t alignAxis;
    Matrix4 world, local;
    double growth, thickness, density;
    int32_t index;

    static TreeInputs read(ParameterSource* p) {
        auto curve = [p](int64_t id) -> const CurveParam* { return p->getCurve(id); };
        TreeInputs in{};
        in.segments = p->getReal(TreeParam::Segments);
        in.length = p->getReal(TreeParam::Length);
        in.initialScale = p->getReal(TreeParam::InitialScale);
        in.top = p->getBool(TreeParam::Top);
        in.branchCount = p->getReal(TreeParam::BranchCount);
        in.shape = curve(TreeParam::Shape);
        in.kink = curve(TreeParam::Kink);
        in.wobbleSamples = p->getReal(TreeParam::WobbleSamples);
        in.wobble = curve(TreeParam::Wobble);
        in.branchDensity = curve(TreeParam::BranchDensity);
        in.screw = curve(TreeParam::Screw);
        in.angle = curve(TreeParam::Angle);
        in.dense = curve(TreeParam::Dense);
        in.scale = curve(TreeParam::Scale);
        in.geomScale = curve(TreeParam::GeomScale);
        in.pairs = p->getInt(TreeParam::Pairs);
        in.upTilt = curve(TreeParam::UpTilt);
        in.downTilt = curve(TreeParam::DownTilt);
        in.version = p->getInt(TreeParam::Version);
        in.size = p->getReal(ClassicParam::Size);
        in.alignAxis = sylvo::alignAxis(*p);
        in.alignAmount = p->getReal(ClassicParam::AlignAmount);
        in.displacement = curve(ClassicParam::Displacement);
        in.world = p->getMatrix(ParamId::GlobalMatrix);
        in.local = p->getMatrix(ParamId::LocalMatrix);
        in.growth = p->getReal(ParamId::Growth);
        in.thickness = p->getReal(ParamId::Thickness);
        in.density = p->getReal(ParamId::Density);
        in.index = p->getInt(ParamId::InstanceIndex);
        return in;
    }

    bool complete() const {
        return shape && kink && wobble && branchDensity && screw && angle && dense && scale &&
               geomScale && upTilt && downTilt && displacement;
    }
};

// How the branches are arranged: the screw from one position to the next,
// the start angle about the trunk and the branches per position.
struct Arrangement {
    CurveParam screw;
    double startAngle;
    int perPosition;
};

Arrangement arrangement(const TreeInputs& in) {
    // A constant half turn: successive positions alternate between two opposite sides, whatever
    // the Screw curve holds.
    const CurveParam half("id", 0.0, 2.0 * kPi, kPi, kPi);
    // Pairs 0 and values outside 1 to 5 keep this start: the Screw curve, angle π and one branch
    // per position.
    Arrangement a{*in.screw, kPi, 1};
    switch (in.pairs) {
        case 1: a = {*in.screw, -kHalfPi, 1}; break;
        case 2: a = {half, kPi, 1}; break;
        case 3: a = {half, -kHalfPi, 1}; break;
        case 4: a = {half, kPi, 2}; break;
        case 5: a = {half, -kHalfPi, 2}; break;
        default: break;
    }
    // Version 2 drops the start angle for every arrangement. Versions 3 to 5 move it back by half
    // a turn, so π becomes 0 and -π/2 becomes -3π/2. Other versions keep the angle chosen above.
    if (in.version == 2) {
        a.startAngle = 0.0;
    } else if (in.version >= 3 && in.version <= 5) {
        a.startAngle -= kPi;
    }
    return a;
}

// std::clamp passes NaN through; an instance value that is NaN takes the
// lower bound.
double clampInstance(double value, double lo, double hi) {
    if (std::isnan(value) || value < lo) return lo;
    return value > hi ? hi : value;
}

// The instance values handed to a branch or the tip, the Scale and Shape
// curves read at u and the Dense curve at denseAt.
Link branchLink(const TreeInputs& in, const Matrix4& m, double position, int32_t index,
                int32_t count, double s, double u, double denseAt) {
    Link link = instanceLink(m, position, index, count);
    // The clamp comes before the factor s, so the growth handed on can exceed 1: a Scale value of
    // 0.8 at s = 2 gives 1.6.
    link.growth = clampInstance(in.scale->evaluate(u), 0.0, 1.0) * s;
    link.thickness = clampInstance(in.shape->evaluate(u) * in.thickness, 0.0, 1.0);
    link.density = clampInstance(in.dense->evaluate(denseAt), 0.05, 1.0);
    // Applied after the clamp, so the result may fall below the bound: 0.05 at a node density of
    // 0.5 gives 0.025.
    if (in.version <= 3) link.density *= in.density;
    return link;
}

// Each frame turned by the alignment, pushed up more strongly towards the
// top (the frame's t as strength), its origin then scaled by the size.
void alignTrunk(std::vector<PathFrame>& frames, const TreeInputs& in) {
    const Matrix4 toTree = Matrix4::multiply(in.local, Matrix4::inverse(in.world));
    const Matrix4 fromLocal = Matrix4::inverse(in.local);
    for (PathFrame& f : frames) {
        const Matrix4 a = makeFrameTransform(toTree, in.alignAxis, in.alignAmount, f.t);
        // Left factors apply first: the frame, the way out of the local frame, the alignment, and
        // the way back. With an identity alignment the frame would come out unchanged.
        Matrix4 m = Matrix4::multiply(Matrix4::multiply(Matrix4::multiply(f.matrix, fromLocal), a),
                                      in.local);
        // Row 3 is the translation. The axes keep their length, so the size stretches the trunk
        // along its path without widening the cross-section.
        m.setRow(3, m.row(3) * in.size);
        f.matrix = m;
    }
}

void sweepTrunk(ParameterSource* params, GeometryStream& geometry,
                const std::vector<PathFrame>& frames, const TreeInputs& in, double s) {
    SplineCurve profile;
    Matrix4 local;
    // Without a usable profile only the surface is missing; branches and tip are still placed.
    if (!copyLinkedProfile(params, profile, local)) return;
    // Undoes the linked object's local matrix, so that the profile is swept in its own
    // coordinates. Its offset is scaled by the size, as the frame origins are.
    Matrix4 placement = Matrix4::inverse(local);
    placement.setRow(3, placement.row(3) * in.size);
    transformSpline(profile, placement);
    // The sweep caps s at 1 and reads Shape at t divided by the capped value, so a trunk grown to
    // s = 0.5 still runs through the whole curve.
    sweepProfileAlongFrames(&geometry, frames, in.shape, &profile, in.top, s, in.thickness,
                            in.displacement);
}

ComponentOutput branchPlacements(const std::vector<PathFrame>& frames,
                                 const std::vector<KnotSample>& samples, const TreeInputs& in,
                                 const Arrangement& arranged, double s) {
    ComponentOutput out;
    out.type = OutputType::Elements;
    // This count is only handed on with each link. It does not limit the loop, where the knots
    // decide how many branches there are.
    const int32_t count = cappedCount(std::floor(in.branchCount), "tree branches");
    double sigma = kPi;
    int32_t index = 0;
    // The first and the last frame carry no branch. Pruning is given the frames but not the
    // samples, so the frames have to bound the loop.
    for (size_t i = 1; i + 1 < frames.size(); ++i) {
        if (!samples[i].isKnot) continue;
        const double t = frames[i].t;
        // Frames run in increasing t, so no later one can lie below s. Stopping here also keeps u
        // below 1.
        if (t >= s) break;
        const double u = t / s;
        // Multiplied on the left, the scale changes the axes of the frame and leaves its origin
        // where it is.
        Matrix4 m = Matrix4::multiply(scaleMatrix(in.geomScale->evaluate(u)), frames[i].matrix);
        // The turn accumulates over the positions and is added before its first use. With a
        // constant screw of π, sigma runs 2π, 3π, 4π, which puts neighbours on opposite sides.
        // Positions skipped as non-knots add nothing.
        sigma += arranged.screw.evaluate(u);
        m = Matrix4::multiply(rotZ(in.version <= 5 ? kPi - sigma : -sigma), m);
        // Read at t, not at u, so the tilt belongs to a fixed place on the trunk while the curves
        // read at u stretch with growth. At s = 0.5 a branch at t = 0.25 reads Angle at 0.25 but
        // Scale at 0.5.
        const double a = in.angle->evaluate(t);
        const Matrix4 side = rotZ(arranged.startAngle);
        const double denseAt = in.version >= 5 ? t : u;
        Link first = branchLink(in, Matrix4::multiply(Matrix4::multiply(side, rotX(-a)), m), t,
                                index, count, s, u, denseAt);
        out.links.push_back(first);
        // The partner shares the position and instance values of the first branch and tilts by the
        // same angle the other way. The two take consecutive indices, so the positions start at 0,
        // 2, 4.
        if (arranged.perPosition == 2) {
            Link mirror = first;
            mirror.transform = Matrix4::multiply(Matrix4::multiply(side, rotX(a)), m);
            mirror.index = index + 1;
            out.links.push_back(mirror);
        }
        index += arranged.perPosition;
    }
    return out;
}

// The tip where the grown part of the trunk ends: at t = s, blended between
// the frames around it, or on the last frame when the trunk is full grown or
// ends below s. No placement without frames.
ComponentOutput tipPlacement(const std::vector<PathFrame>& frames,
                             const std::vector<KnotSample>& samples, const TreeInputs& in,
                             double s) {
    ComponentOutput out;
    out.type = OutputType::Tip;
    if (frames.empty()) return out;
    size_t k = frames.size() - 1;
    Matrix4 tip = frames[k].matrix;
    double tipT = frames[k].t;
    if (s < 1.0) {
        // Starting at 1 guarantees a frame below the one found, which the blend needs.
        size_t j = 1;
        while (j < frames.size() && !(frames[j].t >= s)) ++j;
        if (j < frames.size()) {
            k = j;
            const PathFrame &below = frames[k - 1], &above = frames[k];
            // A frame exactly at s is taken as it is. Otherwise the weight is the share of the
            // interval covered: s = 0.55 between 0.5 and 0.6 blends half and half.
            tip = above.t == s ? above.matrix
                               : Matrix4::blend((s - below.t) / (above.t - below.t), below.matrix,
                                                above.matrix);
            tipT = s;
        }
    }
    // This is 1 when the tip lies at s. A trunk that ends at t = 0.4 with s = 0.8 reads the curves
    // at 0.5 instead.
    const double u = tipT / s;
    double denseT = tipT;
    // Looks for the first branch knot at or above the tip and takes its parameter for the Dense
    // curve; without one the tip's own parameter stays. Only version 5 and later use the result.
    for (size_t j = k; j < frames.size() && j < samples.size(); ++j) {
        if (samples[j].isKnot) {
            denseT = samples[j].t;
            break;
        }
    }
    out.links.push_back(branchLink(in, tip, frames[k].t, 0, 1, s, u, in.version >= 5 ? denseT : u));
    return out;
}

}  // namespace

bool ClassicTree::initParams(ParameterSource* params, double size) {
    if (!ClassicSimple::initParams(params, size)) return false;
    params->setReal(TreeParam::Segments, 19.0);
    params->setReal(TreeParam::Length, 1.0);
    params->setReal(TreeParam::InitialScale, 1.0);
    params->setBool(TreeParam::Top, true);
    params->setReal(TreeParam::BranchCount, 10.0);
    params->setCurve(TreeParam::Shape, smoothCurve(1.0, 0.8, 0.6, 0.0));
    params->setCurve(TreeParam::Kink, smoothCurve(1.0, 0.0, 0.0, 0.0));
    params->setReal(TreeParam::WobbleSamples, 2.0);
    params->setCurve(TreeParam::Wobble, smoothCurve(1.0, 0.0, 0.0, 0.0));
    params->setCurve(TreeParam::BranchDensity, smoothCurve(1.0, 0.0, 0.2, 0.1));
    // The ends lie above the range's maximum π; they are stored as they are.
    params->setCurve(TreeParam::Screw, CurveParam("id", 0.0, kPi, 3.8832221, 3.8832221));
    params->setCurve(TreeParam::Angle, smoothCurve(1.0, 0.4, 0.4, 0.4));
    params->setCurve(TreeParam::Dense, smoothCurve(1.0, 0.5, 0.5, 0.1));
    params->setCurve(TreeParam::Scale, smoothCurve(1.0, 0.8, 0.8, 0.3));
    params->setCurve(TreeParam::GeomScale, smoothCurve(2.0, 1.0, 1.0, 1.0));
    params->setInt(TreeParam::Pairs, 0);
    params->setCurve(TreeParam::UpTilt, smoothCurve(1.0, 0.0, 0.0, 0.0));
    params->setCurve(TreeParam::DownTilt, smoothCurve(1.0, 0.0, 0.0, 0.0));
    // At this level a new tree skips the half turn of the frames and the shifted start angles, and
    // the node's density is not multiplied into the links.
    params->setInt(TreeParam::Version, 6);
    return true;
}

std::string ClassicTree::getName() const { return "ClassicTree"; }

bool ClassicTree::usesLinkedGeometry(ParameterSource*) { return true; }

bool ClassicTree::listOutputTypes(ParameterSource*, std::vector<int32_t>* types,
                                  uint32_t childCount) {
    if (!types) return false;
    static constexpr int32_t roles[] = {OutputType::Geometry, OutputType::Elements, OutputType::Tip};
    // Five children give Geometry, Elements, Tip, Standard, Standard.
    for (uint32_t i = 0; i < childCount; ++i) types->push_back(i < 3 ? roles[i] : OutputType::Standard);
    return true;
}

int32_t ClassicTree::evaluate(ParameterSource* params, GeometryStream* geometry, int32_t mask,
                              std::vector<ComponentOutput>* outputs, double) {
    if (!params || !outputs) return 0;
    const TreeInputs in = TreeInputs::read(params);
    if (!in.complete() || !instanceEnabled(in.index)) return 0;
    const Arrangement arranged = arrangement(in);
    const double s = in.initialScale * in.growth;
    // Written as a negated comparison so that NaN is refused too. Branches and tip divide by s, so
    // it must be positive and finite from here on.
    if (!(s >= 1e-8) || !std::isfinite(s)) return 0;

    // The routines take the version's low 16 bits, so -1 reads as 65535 there.
    const auto version = static_cast<uint16_t>(in.version);
    const std::vector<double> knots =
        sampleByDensity(*in.branchDensity, version, in.branchCount, in.density);
    std::vector<KnotSample> samples;
    double trunkLength = 0.0;
    // Fills samples and trunkLength, which the frames below are built from, so this call has to
    // come first. It takes the arrangement's screw, which for Pairs 2 to 5 is the constant half
    // turn and not the Screw curve.
    const SplinePath trunkLine =
        buildPathSamples(knots, version, *in.wobble, *in.kink, path_, arranged.screw, samples,
                         trunkLength, in.segments, in.length, in.wobbleSamples, in.density);
    std::vector<PathFrame> frames = buildBranchFrames(version, trunkLine, samples, path_,
                                                      in.length, trunkLength, in.density);
    if (in.version < 6) {
        // Older trees are turned half about z.
        for (PathFrame& f : frames) {
            // Negating columns 0 and 1 flips x and y of the three axes and of the origin: a point
            // at (1, 2, 3) moves to (-1, -2, 3).
            for (int r = 0; r < 4; ++r) {
                f.matrix(r, 0) = -f.matrix(r, 0);
                f.matrix(r, 1) = -f.matrix(r, 1);
            }
        }
    }
    // The order matters: the alignment turns frames that are already bent and applies the size,
    // and pruning comes last so that it cuts the trunk in its final position.
    applyTropisms(*in.upTilt, *in.downTilt, frames, Matrix4::inverse(in.world), s, 1.0);
    alignTrunk(frames, in);
    pruneTrunk(frames, params->getLink(ParamId::RayTarget), in.world);
    // The surface depends on the stream alone, not on the mask, and it sets no bit in the result.
    if (geometry) sweepTrunk(params, *geometry, frames, in, s);

    int32_t produced = 0;
    if (mask & OutputType::Elements) {
        // The output is appended and its bit set even when no branch was placed, so a caller may
        // meet an empty list of links.
        outputs->push_back(branchPlacements(frames, samples, in, arranged, s));
        produced |= OutputType::Elements;
    }
    if (mask & OutputType::Tip) {
        outputs->push_back(tipPlacement(frames, samples, in, s));
        produced |= OutputType::Tip;
    }
    if (mask & OutputType::Standard) {
        // Replaces the aligned placement of ClassicSimple: further children are not turned by the
        // alignment here.
        outputs->push_back(standardOutput(Matrix4()));
        produced |= OutputType::Standard;
    }
    return produced;
}

}  // namespace sylvo
