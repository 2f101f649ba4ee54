/*
 * Maps classic components onto the generator calls that a concrete converter implements. The
 * settings stored by load are read back through importOptions. Plain components go straight to a
 * group or lattice, while Hydra and Wreath first rework their curves or matrix and both end in
 * createHydra. clampCurve is static and works only on its arguments.
 */
#include "scene/ClassicConverter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/Count.h"
#include "foundation/CurveParam.h"
#include "foundation/ParameterSource.h"
#include "scene/ConversionCurves.h"
#include "scene/FiniteValues.h"

namespace sylvo {

namespace {

// The curve re-accumulated over the arms, each arm adding a growing step to
// the last: arm k holds (k + 1)·a + step·k·(k + 1)/2, with a and b the spline
// at the ends and step = a + (b - a) / N. The curve's expression stays on top.
CurveParam accumulated(const CurveParam& curve, double number) {
    const double a = curve.evaluateSpline(0.0);
    const double b = curve.evaluateSpline(1.0);
    // At least one arm keeps the division for the step defined. The step uses the unrounded count,
    // the loop its floor.
    const double arms = std::max(number, 1.0);
    const int32_t n = cappedCount(std::floor(arms), "Hydra arms");
    const double step = a + (b - a) / arms;
    KnotMap knots;
    double v = a;
    double inc = a;
    double lo = 0.0;
    double hi = 0.0;
    for (int32_t k = 0; k < n; ++k) {
        // A single arm sits at key 0, as k / (n - 1) would be 0 / 0.
        const double key = n == 1 ? 0.0 : static_cast<double>(k) / static_cast<double>(n - 1);
        putLast(knots, key, v);
        const double kept = finiteOrZero(v);
        // Both bounds start at 0, so the range includes 0 even when all sums lie on one side of
        // it.
        hi = std::max(hi, kept);
        lo = std::min(lo, kept);
        // The increment grows before it is added. With a = 1, b = 4 and 3 arms the step is 2, the
        // increments are 3 and 5, and the knots hold 1, 4 and 9 at keys 0, 0.5 and 1.
        inc += step;
        v += inc;
    }
    return CurveParam(knots, false, curve.getExpression(), lo - 0.2, hi + 0.2);
}

CurveParam accumulatedWhenShaped(const CurveParam& curve, double number) {
    return hasInnerPoint(curve) ? accumulated(curve, number) : curve;
}

}  // namespace

ClassicConverter::~ClassicConverter() = default;

bool ClassicConverter::load(ParameterSource* settings, const std::string& path) {
    // Set before the base class loads, since conversions made during the load read it through
    // importOptions. Only the pointer is kept, so the settings must outlive those conversions.
    this->settings = settings;
    return ClassicImporter::load(settings, path);
}

ClassicConverter::ImportOptions ClassicConverter::importOptions() const {
    ImportOptions options;
    if (!settings) return options;
    options.partialLast = settings->getBool(ImportSetting::PartialLast);
    options.pathPoints = settings->getBool(ImportSetting::PathPoints);
    options.trunkPath = settings->getBool(ImportSetting::TrunkPath);
    bool found = false;
    const double scale = settings->getReal(ImportSetting::Scale, &found);
    // A scale that is not reported as found leaves the default of 100 in place.
    if (found) options.scale = scale;
    return options;
}

std::string ClassicConverter::createClassicSimple(const ComponentInfo& info) { return createNull(info); }

std::string ClassicConverter::createClassicPruning(const ComponentInfo& info, uint16_t) { return createNull(info); }

std::string ClassicConverter::createClassicAttractor(const ComponentInfo& info) { return createNull(info); }

std::string ClassicConverter::createClassicSimpleAttractor(const ComponentInfo& info, int, double, double) {
    return createNull(info);
}

std::string ClassicConverter::createClassicHyperpatch(const ComponentInfo& info,
                                                      const std::vector<Vector>& patchPoints) {
    return createLattice(info, patchPoints);
}

std::string ClassicConverter::createClassicHydra(const ComponentInfo& info, const CurveParam& spin,
                                                 const CurveParam& twist, const CurveParam& fan,
                                                 const CurveParam& scale, double, double number) {
    // The names cross here: the classic twist drives the elevation, and the classic spin becomes
    // the Hydra's twist.
    const CurveParam elevation = accumulatedWhenShaped(twist, number);
    const CurveParam turn = accumulatedWhenShaped(spin, number);
    return createHydra(info, false, fan, elevation, 1, turn, scale, std::floor(number), 0.0);
}

std::string ClassicConverter::createClassicWreath(const ComponentInfo& info, double number, double radius) {
    // The computed cosine of a quarter turn, as the classic program has it.
    constexpr double c = 6.123233995736766e-17;
    // With row vectors each row is the image of an axis: x goes to -z and z to x, up to the tiny
    // c. Standing on the left of the product, the turn acts before the record's own matrix.
    Matrix4 quarterTurn;
    quarterTurn.setRow(0, {c, 0.0, -1.0});
    quarterTurn.setRow(1, {0.0, 1.0, 0.0});
    quarterTurn.setRow(2, {1.0, 0.0, c});
    ComponentInfo turned = info;
    turned.transform = finiteOrZero(Matrix4::multiply(quarterTurn, info.transform));
    constexpr double pi = std::numbers::pi;
    // The numbers are range first, then end values: azimuth runs from 0 to 2π, elevation stays at
    // π/2, twist at 0 and scale at 1.
    return createHydra(turned, false, CurveParam("id", 0.0, 2.0 * pi, 0.0, 2.0 * pi),
                       CurveParam("id", 0.0, pi, pi / 2.0, pi / 2.0), 0, CurveParam("id", 0.0, pi, 0.0, 0.0),
                       CurveParam("id", 0.0, 1.0, 1.0, 1.0), std::floor(number), radius);
}

bool ClassicConverter::clampCurve(CurveParam& curve, const std::vector<double>& keys, double lo, double hi) {
    bool clamped = false;
    KnotMap samples;
    const auto sample = [&](double key) {
        const double value = curve.evaluate(key);
        // Written as a negated test so that a NaN, which fails both comparisons, counts as
        // outside.
        clamped = clamped || !(value >= lo && value <= hi);
        putFirst(samples, key, clampInto(value, lo, hi));
    };
    sample(0.0);
    const int64_t size = static_cast<int64_t>(keys.size());
    // The signed size makes size - 2 negative for an empty key list, so the loop is skipped
    // instead of wrapping round.
    for (int64_t i = 1; i <= size - 2; ++i) sample(keys[static_cast<size_t>(i)]);
    sample(1.0);
    if (!clamped) return false;
    // The curve is replaced only after all samples are taken from it. For limits 0 and 1, samples
    // -0.5, 0.4 and 1.3 become 0, 0.4 and 1 on the range -0.1 to 1.1.
    curve = CurveParam(samples, false, "id", lo - 0.1, hi + 0.1);
    curve.setInterpolationAll(CurveInterpolation::Corner);
    return true;
}

}  // namespace sylvo
