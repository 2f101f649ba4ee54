#include "classic/ClassicPhiball.h"

#include <algorithm>
#include <cmath>

#include "classic/ClassicParams.h"
#include "classic/ClassicPlacement.h"
#include "foundation/Angles.h"
#include "foundation/CurveParam.h"
#include "foundation/DecimalText.h"
#include "foundation/Log.h"

namespace sylvo {

namespace {

constexpr double kGoldenAngle = 3.8832221;

struct PhiballCurves {
    const CurveParam* band;
    const CurveParam* scale;
    const CurveParam* angle;
    const CurveParam* offset;
};

// What every element of one evaluation shares.
struct Sphere {
    double size = 0.0;
    double radius = 0.0;        // R′ = R × size
    double lowCosine = 0.0;     // cos of the lower polar edge
    double width = 0.0;         // |cos(hi) − cos(lo)|
    double widestRadius = 0.0;  // ρ on the unit sphere
    double widestHeight = 0.0;  // η on the unit sphere
    int32_t count = 0;          // n = floor(N)
    HandedOnValues values;
};

// The band between the polar angles band(0) and band(1) and its widest
// circle: the equator when the band holds it, else its wider edge.
void measureBand(const CurveParam& band, Sphere* sphere) {
    const double a0 = band.evaluate(0.0);
    const double a1 = band.evaluate(1.0);
    const double lo = std::min(a0, a1);
    const double hi = std::max(a0, a1);
    sphere->lowCosine = std::cos(lo);
    sphere->width = std::fabs(std::cos(hi) - std::cos(lo));
    const double eL = lo - kHalfPi;
    const double eH = hi - kHalfPi;
    const double sL = std::sin(eL);
    const double sH = std::sin(eH);
    if ((sL <= 0.0 && 0.0 <= sH) || (sH <= 0.0 && 0.0 <= sL)) {
        sphere->widestRadius = 1.0;
        sphere->widestHeight = 0.0;
    } else if (std::fabs(std::cos(eL)) <= std::fabs(std::cos(eH))) {
        sphere->widestRadius = std::fabs(std::cos(eH));
        sphere->widestHeight = sH;
    } else {
        sphere->widestRadius = std::fabs(std::cos(eL));
        sphere->widestHeight = sL;
    }
}

// The polar angle at the fraction f of the band still ahead (1 at the first
// edge, 0 at the other). The sine is kept on the sphere for the fractions
// past the band that a fractional count gives.
double polarAngle(const Sphere& sphere, double fraction) {
    return std::asin(std::clamp(fraction * sphere.width - sphere.lowCosine, -1.0, 1.0)) + kHalfPi;
}

void appendElement(const Sphere& sphere, double theta, double phi, double scale, double z0, double t,
                   int32_t index, ComponentOutput* out) {
    out->links.push_back(ClassicPhiball::makeElementLink(
        theta, phi, scale, sphere.radius, z0, sphere.widestRadius, sphere.widestHeight, t, sphere.count,
        index, sphere.values.thickness, sphere.values.growth, sphere.values.density));
}

// ceil(N) elements, the polar angle stepping evenly across the band.
void placeEvenly(const Sphere& sphere, const PhiballCurves& curves, double n, ComponentOutput* out) {
    const double nc = std::max(n, 1.05);
    const int32_t elements = cappedCount(std::ceil(n), "ClassicPhiball elements");
    if (!tryReserve(out->links, static_cast<size_t>(elements))) return;
    double phi = 0.0;
    for (int32_t i = 0; i < elements; ++i) {
        // A single whole element leaves no step; the ones past it read the
        // curves' end.
        const double t = sphere.count >= 2 ? static_cast<double>(i) / (sphere.count - 1) : (i == 0 ? 0.0 : 1.0);
        const double f = (nc - i - 1.0) / (nc - 1.0);
        const double theta = polarAngle(sphere, f);
        const double s = curves.scale->evaluate(t);
        const double z0 = curves.offset->evaluate(t) * sphere.size;
        appendElement(sphere, theta, phi, s, z0, t, i, out);
        phi += curves.angle->evaluate(t);
    }
}

// The share of the band an element of scale s takes.
double weightOf(double s, double w, double maxSquare) { return w * w * (s * s) / maxSquare + (1.0 - w); }

// n elements, each taking a share of the band that grows with its scale;
// elements of (nearly) zero scale are left out but take their share and
// their azimuth step. False, with nothing placed, when the shares cannot be
// formed (a largest scale or total share that is 0 or not finite).
bool placeWeighted(const Sphere& sphere, const PhiballCurves& curves, double w, int32_t mask,
                   ComponentOutput* out) {
    const int32_t n = sphere.count;
    double maxSquare = 0.0;
    for (int32_t k = 0; k + 1 < n; ++k) {
        const double s = curves.scale->evaluate(static_cast<double>(k) / n);
        maxSquare = std::max(maxSquare, s * s);
    }
    if (!(maxSquare > 0.0) || !std::isfinite(maxSquare)) return false;
    double total = 0.0;
    for (int32_t k = 0; k + 1 < n; ++k) {
        total += weightOf(curves.scale->evaluate(static_cast<double>(k) / n), w, maxSquare);
    }
    if (total == 0.0 || !std::isfinite(total)) return false;
    if (!tryReserve(out->links, static_cast<size_t>(n))) return true;

    if (logSinkInstalled()) {
        std::string line;
        writeCurveParam(line, *curves.scale);
        logDebug(line + " \"" + curves.scale->getExpression() + "\"");
    }
    double remaining = total;
    double phi = 0.0;
    for (int32_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / (n - 1);
        const double s = curves.scale->evaluate(t);
        if (std::fabs(s) > 1e-8) {
            const double theta = polarAngle(sphere, remaining / total);
            const double z0 = curves.offset->evaluate(t) * sphere.size;
            appendElement(sphere, theta, phi, s, z0, t, i, out);
        }
        phi += curves.angle->evaluate(t);
        remaining = std::max(0.0, remaining - weightOf(s, w, maxSquare));
    }
    logDebug("nActualElements: " + std::to_string(n) + " " + std::to_string(mask) +
             " - standard.links.size():" + std::to_string(out->links.size()));
    return true;
}

}  // namespace

bool ClassicPhiball::initParams(ParameterSource* params, double size) {
    if (!ClassicSimple::initParams(params, size)) return false;
    params->setReal(ClassicPhiballParam::Count, 50.0);
    params->setReal(ClassicPhiballParam::Radius, size * 0.5);
    params->setReal(ClassicPhiballParam::Influence, 1.0);
    params->setCurve(ClassicPhiballParam::Angle, CurveParam("id", 0.0, kPi, kGoldenAngle, kGoldenAngle));
    // The whole sphere: a band between equal poles would have no width.
    params->setCurve(ClassicPhiballParam::Band, CurveParam("id", 0.0, kPi, 0.0, kPi));
    params->setCurve(ClassicPhiballParam::Scale, CurveParam("id", 0.0, 2.0, 1.0, 1.0));
    params->setCurve(ClassicPhiballParam::Offset, CurveParam("id", 0.0, 1.0, 0.0, 0.0));
    return true;
}

std::string ClassicPhiball::getName() const { return "ClassicPhiball"; }

int32_t ClassicPhiball::evaluate(ParameterSource* params, GeometryStream*, int32_t mask,
                                 std::vector<ComponentOutput>* outputs, double detail) {
    if (!params || !outputs) return 0;
    const double size = params->getReal(ClassicParam::Size);
    const double n = params->getReal(ClassicPhiballParam::Count);
    const double radius = params->getReal(ClassicPhiballParam::Radius);
    const double w = params->getReal(ClassicPhiballParam::Influence);
    PhiballCurves curves;
    curves.band = params->getCurve(ClassicPhiballParam::Band);
    curves.scale = params->getCurve(ClassicPhiballParam::Scale);
    curves.angle = params->getCurve(ClassicPhiballParam::Angle);
    curves.offset = params->getCurve(ClassicPhiballParam::Offset);
    if (!curves.band || !curves.scale || !curves.angle || !curves.offset) return 0;
    if (!(n >= 1.0) || !std::isfinite(n)) return 0;

    Sphere sphere;
    sphere.size = size;
    sphere.radius = radius * size;
    sphere.count = cappedCount(std::floor(n), "ClassicPhiball elements");
    sphere.values = handedOnValues(*params);
    measureBand(*curves.band, &sphere);

    ComponentOutput out;
    out.type = OutputType::Elements;
    if (!(sphere.widestRadius >= 1e-8)) {
        // Both edges on one pole: there is no circle to place the elements on.
        logDebug("ClassicPhiball: the band has no width, no element placed");
    } else if (w == 0.0 || sphere.count < 2 || !placeWeighted(sphere, curves, w, mask, &out)) {
        placeEvenly(sphere, curves, n, &out);
    }
    outputs->push_back(std::move(out));
    return OutputType::Elements | Simple::evaluate(params, nullptr, mask, outputs, detail);
}

Link ClassicPhiball::makeElementLink(double theta, double phi, double scale, double radius, double offset,
                                     double widestRadius, double widestHeight, double t, int32_t count,
                                     int32_t index, double thickness, double growth, double density) {
    const double d = radius / widestRadius;
    const double h = widestHeight * d + offset;
    Matrix4 m = Matrix4::multiply(scaleMatrix(scale), translation(0.0, 0.0, d));
    m = Matrix4::multiply(m, placerTurnX(theta));
    m = Matrix4::multiply(m, placerTurnZ(phi));
    m = Matrix4::multiply(m, translation(0.0, 0.0, h));
    HandedOnValues values;
    values.growth = growth;
    values.thickness = thickness;
    values.density = density;
    return handedOnLink(m, t, index, count, values);
}

void writeCurveParam(std::string& out, const CurveParam& curve) {
    const int32_t points = curve.getPointCount();
    for (int32_t i = 0; i < points; ++i) {
        const CurvePoint* point = curve.getPointByIndex(static_cast<uint32_t>(i));
        if (!point) continue;
        if (i > 0) out += ' ';
        out += '(';
        appendShortDecimal(out, point->x);
        out += ", ";
        appendShortDecimal(out, point->y);
        out += ')';
    }
}

}  // namespace sylvo
