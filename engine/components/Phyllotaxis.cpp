/*
 * Places copies of one element along a profile curve while turning them about the z axis, which
 * gives spiral arrangements. An evaluation reads its inputs, settles the count, measures the
 * profile through a circumference table and then walks along it, emitting one link per element.
 * The walk is sequential: the profile parameter, the accumulated turn and, in aligned mode, the
 * reference frame each continue from the element before, so elements cannot be computed out of
 * order.
 */
#include "components/Phyllotaxis.h"

#include <algorithm>
#include <cmath>

#include "components/CircumferenceTable.h"
#include "foundation/Angles.h"
#include "foundation/Count.h"
#include "foundation/CurveBase.h"
#include "foundation/CurveParam.h"
#include "foundation/DensityIntegration.h"
#include "foundation/Log.h"
#include "foundation/ParameterSource.h"
#include "foundation/TryReserve.h"

namespace sylvo {

namespace {

// Everything an evaluation reads before it places the first element.
struct Inputs {
    double count = 0.0;
    double spacing = 0.0;
    bool partial = false;
    bool align = false;
    int32_t mode = 0;
    double growth = 1.0;
    bool useNodeGrowth = false;
    const CurveParam* divergence = nullptr;
    const CurveParam* scale = nullptr;
    const CurveParam* nodeGrowth = nullptr;
    const CurveParam* tilt = nullptr;
    const CurveBase* profile = nullptr;
    double thickness = 1.0;
};

// Reads in the order the parameters are documented in; false when a curve or
// the profile is missing or the count is too small to place anything.
bool readInputs(ParameterSource* params, Inputs* in) {
    in->count = params->getReal(Phyllotaxis::count);
    in->spacing = params->getReal(Phyllotaxis::sizeSpacing);
    in->partial = params->getBool(Phyllotaxis::partialLast);
    in->align = params->getBool(Phyllotaxis::alignToProfile);
    in->mode = params->getInt(Phyllotaxis::detailMode);
    in->growth = params->getReal(ParamId::Growth);
    in->useNodeGrowth = params->getBool(Phyllotaxis::useNodeGrowth);
    in->divergence = params->getCurve(Phyllotaxis::divergence);
    in->scale = params->getCurve(Phyllotaxis::scale);
    in->nodeGrowth = params->getCurve(Phyllotaxis::nodeGrowth);
    // The tilt stays null in aligned mode, which the check below accepts; code that uses it must
    // stay on the unaligned branch.
    if (!in->align) in->tilt = params->getCurve(Phyllotaxis::tilt);
    in->profile = params->getLinkedSpline(ParamId::PathLink);
    in->thickness = params->getReal(ParamId::Thickness);
    return in->divergence && in->scale && in->nodeGrowth && in->profile &&
           (in->align || in->tilt) && in->count >= 1e-8;
}

double clamp01(double t) { return std::clamp(t, 0.0, 1.0); }

// diag(k, k, 1, 1): enlarges an element in its own x and y only.
Matrix4 flatScale(double k) {
    Matrix4 m;
    m(0, 0) = k;
    m(1, 1) = k;
    return m;
}

// The element's size, its partial share (c - i, applied when strictly
// between 0 and 1) and the detail compensation, applied before the
// orientation.
Matrix4 sizedElement(const Matrix4& orientation, double size, double share, double compensation) {
    // The left factor acts first, so the scales work in the element's own coordinates and leave
    // the position that the orientation carries unchanged.
    Matrix4 m = Matrix4::multiply(Matrix4::scale(size), orientation);
    if (share > 0.0 && share < 1.0) m = Matrix4::multiply(Matrix4::scale(share), m);
    if (compensation != 1.0) m = Matrix4::multiply(flatScale(compensation), m);
    return m;
}

// The sum of the squared sizes that the size-weighted spacing shares the
// profile's measure out by; a partial last gap counts by its share.
double squaredSizeSum(const Inputs& in, double c, int32_t n) {
    double sum = 0.0;
    // With the count rounded up, j + 1 < n is j < c - 1.
    for (int32_t j = 0; j + 1 < n; ++j) {
        // Each term stands for the gap after element j, so n elements give n - 1 terms and n = 1
        // never reaches this division. With c = 4.5 rounded up to n = 5, j runs from 0 to 3 and t
        // from 0 to 3 / 3.5.
        const double t = in.partial ? clamp01(j / (c - 1.0)) : static_cast<double>(j) / (n - 1);
        const double size = in.scale->evaluate(t);
        double term = size * size;
        // For c = 4.5 the shares are 3.5, 2.5, 1.5 and 0.5, so just the last gap is reduced, to
        // half its squared size. With the count rounded down no share falls below 1 and the terms
        // stay whole.
        const double share = (c - 1.0) - j;
        if (share > 0.0 && share < 1.0) term *= share;
        sum += term;
    }
    return sum;
}

Link elementLink(const Matrix4& transform, double u, int32_t index, int32_t count, double growth,
                 double thickness) {
    Link link = instanceLink(transform, u, index, count);
    link.growth = growth;
    link.thickness = thickness;
    return link;
}

}  // namespace

bool Phyllotaxis::initParams(ParameterSource* params, double size) {
    // The null test comes first, so the base class and the setters below are not reached without a
    // parameter source.
    if (!params || !Simple::initParams(params, size)) return false;
    params->setReal(count, 50.0);
    params->setCurve(divergence,
                     CurveParam("id", -10.0, 10.0, kDefaultDivergence, kDefaultDivergence));
    params->setCurve(scale, CurveParam("id", -1.0, 2.0, 1.0, 1.0));
    params->setReal(sizeSpacing, 1.0);
    params->setCurve(tilt, CurveParam("id", 0.0, kPi, 0.0, kPi));
    params->setBool(alignToProfile, true);
    params->setBool(useLinkedGeometry, false);
    params->setBool(partialLast, true);
    params->setBool(useNodeGrowth, false);
    params->setCurve(nodeGrowth, CurveParam("id", 0.0, 1.0, 1.0, 1.0));
    params->setInt(detailMode, 0);
    params->setReal(minimumCount, 5.0);
    params->setReal(sizeCompensation, 0.6);
    return true;
}

std::string Phyllotaxis::getName() const { return "Phyllotaxis"; }

bool Phyllotaxis::usesLinkedGeometry(ParameterSource* params) {
    if (!params) return false;
    return params->getLinkedSpline(ParamId::PathLink) != nullptr &&
           params->getBool(useLinkedGeometry);
}

bool Phyllotaxis::listOutputTypes(ParameterSource*, std::vector<int32_t>* types,
                                  uint32_t childCount) {
    if (!types) return false;
    for (uint32_t i = 0; i < childCount; ++i) {
        types->push_back(i == 0   ? OutputType::Consumed
                         : i == 1 ? OutputType::Elements
                                  : OutputType::Standard);
    }
    return true;
}

Matrix4 Phyllotaxis::tiltElementMatrix(const Vector& position, double tilt, double turn) {
    // Only the distance from the axis is kept: a position (3, 4, z) becomes (0, 5, z). The angle
    // around the axis then comes from the turn alone.
    const double r = std::sqrt(position.x * position.x + position.y * position.y + 0.0);
    const Matrix4 lifted = Matrix4::multiply(Matrix4::rotateX(tilt),
                                             Matrix4::translation({0.0, r, position.z}));
    return Matrix4::multiply(lifted, Matrix4::rotateZ(turn));
}

Matrix4 Phyllotaxis::pathElementMatrix(const Matrix4& frame, double turn) {
    // The same turn for every element, worked out once.
    static const Matrix4 axes = Matrix4::multiply(Matrix4::rotateZ(-kHalfPi), Matrix4::rotateY(kHalfPi));
    // The frame is applied between the fixed axis change and the turn, so the turn swings the
    // element's position about the z axis together with its orientation. The added quarter turn
    // applies to every element, including the first with its turn of 0.
    return Matrix4::multiply(Matrix4::multiply(axes, frame), Matrix4::rotateZ(turn + kHalfPi));
}

int32_t Phyllotaxis::evaluate(ParameterSource* params, GeometryStream*, int32_t mask,
                              std::vector<ComponentOutput>* outputs, double detail) {
    if (!(mask & OutputType::Elements) || !params || !outputs) return 0;
    Inputs in;
    if (!readInputs(params, &in)) {
        logError("Parameter Retrieval failed!");
        return 0;
    }

    double c = in.count;
    double compensation = 1.0;
    if (in.mode == 1) {
        const double minimum = params->getReal(minimumCount);
        const double weight = params->getReal(sizeCompensation);
        // Blends between the full count at detail 1 and the minimum at detail 0; min keeps a small
        // plant from gaining elements. With c = 50, minimum 5 and detail 0.5 the count becomes
        // 27.5. At weight 0.6 the compensation is then 0.6 · (50 / 27.5) + 0.4, about 1.49, which
        // widens the remaining elements.
        const double reduced = detail * c + (1.0 - detail) * std::min(minimum, c);
        if (reduced > 0.0) compensation = weight * (c / reduced) + (1.0 - weight);
        c = reduced;
    }

    // A count of 4.5 gives five elements when rounded up, the last scaled by 0.5, or four whole
    // ones when rounded down.
    const double rounded = in.partial ? std::ceil(c) : std::floor(c);
    const int32_t n = cappedCount(rounded, "Phyllotaxis count");
    if (n <= 0) return 0;
    // Past the cap the count is the cap, so that a rounded-up count still
    // ends with its last element.
    if (rounded > n) c = n;
    // A fractional count keeps its fraction here, so 4.5 elements share the measure over 3.5 gaps
    // and the spacing changes smoothly as the count grows.
    const double spacingCount = in.partial ? c : static_cast<double>(n);

    CircumferenceTable table(in.profile);
    const double measure = integrateSegments(&table, 0.0, 1.0);
    const double sum = squaredSizeSum(in, c, n);
    // For a single element both divisors can be 0, but the quotients are used only in the loop,
    // which then does not run.
    const double perSquaredSize = measure / sum;
    const double evenStep = measure / (spacingCount - 1.0);

    ComponentOutput out;
    out.type = OutputType::Elements;
    // The output is built locally and appended at the end, so a failed reservation leaves the
    // caller's list untouched.
    if (!tryReserve(out.links, static_cast<size_t>(n))) return 0;

    // Element 0 sits at the start of the profile and is not turned.
    Matrix4 reference;
    Matrix4 orientation;
    if (in.align) {
        reference = in.profile->transportedFrameAt(0, true, 0.0);
        orientation = pathElementMatrix(reference, 0.0);
    } else {
        orientation = tiltElementMatrix(in.profile->positionAt(0, 0.0),
                                        in.tilt->evaluate(0.0) + kPi, 0.0);
    }
    // The share of element 0 is c itself, so a count of 0.4 rounded up gives one element at 0.4 of
    // its size.
    Matrix4 m = sizedElement(orientation, in.scale->evaluate(0.0), c, compensation);
    double growth = in.useNodeGrowth ? in.nodeGrowth->evaluate(0.0) * in.growth : in.growth;
    out.links.push_back(elementLink(m, 0.0, 0, n, growth, in.thickness));
    // The divergence at an element turns the next one, so element 1 gets the value read at 0 and
    // the loop adds each element's own value only after placing it.
    double turn = in.divergence->evaluate(0.0);

    double u = 0.0;
    for (int32_t i = 1; i < n; ++i) {
        const double rank = static_cast<double>(i) / (n - 1);
        double step = evenStep;
        if (in.spacing > 0.0) {
            // The step to element i follows the size of element i - 1, the one the gap starts
            // from, matching the terms of the squared sum.
            const double size = in.scale->evaluate(static_cast<double>(i - 1) / (n - 1));
            // The spacing blends the two steps. With every size 1 and c = 4.5 the squared sum is
            // 3.5, so both parts equal measure / 3.5 and the blend changes nothing.
            step = size * size * in.spacing * perSquaredSize + (1.0 - in.spacing) * evenStep;
        }
        // The search starts at the previous u, so each step is measured from the last element and
        // not from the start of the profile.
        u = inverseIntegral(&table, u, 1.0, step);
        // Two places are in use: scale, growth and divergence are read at t, the tilt at rank. For
        // c = 4.5 the last element has t = 4 / 4.5, about 0.89, but rank 1, so the tilt reaches
        // the end of its curve.
        const double t = in.partial ? clamp01(i / c) : rank;

        if (in.align) {
            // The new frame is derived from the previous one, so reference must be carried from
            // element to element, without the turn, which goes into the orientation alone.
            reference = in.profile->frameAt(reference, 0, true, u);
            orientation = pathElementMatrix(reference, -turn);
        } else {
            orientation = tiltElementMatrix(in.profile->positionAt(0, u),
                                            in.tilt->evaluate(rank) + kPi, -turn);
        }
        m = sizedElement(orientation, in.scale->evaluate(t), c - i, compensation);
        growth = in.useNodeGrowth ? in.nodeGrowth->evaluate(t) * in.growth : in.growth;
        out.links.push_back(elementLink(m, u, i, n, growth, in.thickness));
        turn += in.divergence->evaluate(t);
    }

    outputs->push_back(std::move(out));
    return OutputType::Elements;
}

}  // namespace sylvo
