// The Phiball as a Phyllotaxis over a profile: the classic elements' own
// positions when the sphere is lifted along the band, else an arc across the
// band or a straight radius.
#include <cmath>
#include <numbers>

#include "foundation/Count.h"
#include "foundation/CurveParam.h"
#include "scene/ClassicConverter.h"
#include "scene/ConversionCurves.h"
#include "scene/FiniteValues.h"

namespace sylvo {

namespace {

constexpr double kPi = std::numbers::pi;
// A sine this close to 0 would blow the arc's radius up.
constexpr double kSmallSine = 1e-6;

// The tilt of element k of `number` on the fan's cone between its end angles:
// the angle whose cosine runs linearly from cos f0 to cos f1.
KnotMap fanTilt(double f0, double f1, double number) {
    KnotMap knots;
    if (!(number > 0.0)) return knots;
    const double c0 = std::cos(f0);
    const double c1 = std::cos(f1);
    const int32_t steps = cappedCount(std::ceil(number), "Phiball elements");
    for (int32_t k = 0; k < steps; ++k) {
        double t = static_cast<double>(k) / (number - 1.0);
        t = t >= 0.0 ? std::min(t, 1.0) : 0.0;
        putLast(knots, t, std::acos(clampInto((1.0 - t) * c0 + t * c1, -1.0, 1.0)));
    }
    return knots;
}

struct Arc {
    double radius = 0.0;
    double offset = 0.0;
};

// The arc of radius R' through the band's widest circle of radius R, lifted
// so that its centre stays on the band's axis.
Arc bandArc(double lo, double hi, double radius) {
    const double quarter = kPi / 2.0;
    const double edge = hi < quarter ? hi : lo;
    if ((hi < quarter || lo > quarter) && std::fabs(std::sin(edge)) > kSmallSine) {
        const double r = radius / std::sin(edge);
        return {r, -std::sin(quarter - edge) * r};
    }
    return {radius, 0.0};
}

}  // namespace

std::string ClassicConverter::createClassicPhiball(const ComponentInfo& info, const CurveParam& angle,
                                                   const CurveParam& fan, const CurveParam& scale,
                                                   const CurveParam& trans, double size, double number,
                                                   double radius, double influence) {
    const double f0 = fan.evaluate(0.0);
    const double f1 = fan.evaluate(1.0);
    CurveParam tilt(fanTilt(f0, f1, number), false, "id", 0.0, kPi);
    std::string profileName;
    bool align = true;
    if (hasInnerPoint(trans)) {
        std::vector<Vector> points;
        KnotMap elementTilt;
        if (!phiballElements(info, angle, fan, scale, trans, size, number, radius, influence, points,
                             elementTilt)) {
            return "";
        }
        profileName =
            createPathFromPoints(info.name + "_Spline", false, Matrix4::identity(), 0, false, 0, points);
        tilt = CurveParam(elementTilt, false, "id", 0.0, kPi);
        align = false;
    } else {
        const double lo = std::min(f0, f1);
        const double hi = std::max(f0, f1);
        const double r = finiteOrZero(radius * size);
        if (hi - lo > 1e-6) {
            const Arc arc = bandArc(lo, hi, r);
            profileName = createArc(info.name + "_Arc", finiteOrZero(arc.radius), finiteOrZero(kPi / 2.0 - lo),
                                    finiteOrZero(kPi / 2.0 - hi), finiteOrZero(arc.offset));
        } else {
            profileName = createPathFromPoints(info.name + "_CS", false, Matrix4::identity(), 0, false, 0,
                                               {{r, 0.0, 0.0}, {0.0, 0.0, 0.0}});
        }
    }
    return createPhyllotaxis(info, profileName, angle, scale, false, false, tilt, align, number, influence);
}

}  // namespace sylvo
