#pragma once

// Curves made the way users make them: a run of edits of the kinds the
// attribute manager and the curve editor apply, each through the curve's own
// operations, so that every curve made is a valid one. The choices come from
// a source with `below(n)` (an integer in [0, n), 0 for n = 0) and
// `between(lo, hi)` (a real in [lo, hi]): a seeded generator in the tests,
// the input bytes in the fuzz target.

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>

#include "foundation/CurveParam.h"

namespace curvetest {

// The texts an edit may give the expression; the empty one does not parse
// and leaves the expression as it was.
inline const char* const kEditedExpressions[] = {"x", "cos(x)*2+u", "u*x-0.5", "id", "sin", "x^2/(1+u)", ""};

struct RandomChoices {
    explicit RandomChoices(uint32_t seed) : random(seed) {}
    uint32_t below(uint32_t n) { return n == 0 ? 0 : static_cast<uint32_t>(random() % n); }
    double between(double lo, double hi) { return lo + (hi - lo) * std::uniform_real_distribution<double>(0.0, 1.0)(random); }
    std::mt19937 random;
};

// The curve an edit run starts from: the default curve (expression "id"), or
// one made without an expression, as the classic import makes curves.
template <class Choices>
sylvo::CurveParam startingCurve(Choices& choose) {
    if (choose.below(3) == 0) return sylvo::CurveParam(std::map<double, double>{{0.0, 0.25}, {1.0, 0.75}}, true, "", 0.0, 1.0);
    return sylvo::CurveParam();
}

template <class Choices>
sylvo::CurveInterpolation someInterpolation(Choices& choose) {
    return static_cast<sylvo::CurveInterpolation>(choose.below(4));
}

// One edit. Points are added only up to `maxPoints`, and only strictly
// inside (0, 1): addPoint near an end moves the end point without the
// handle rule, which a stored curve does not keep.
template <class Choices>
void editOnce(sylvo::CurveParam& curve, Choices& choose, int32_t maxPoints) {
    using sylvo::CurvePoint;
    const auto count = static_cast<uint32_t>(curve.getPointCount());
    const CurvePoint& some = *curve.getPointByIndex(choose.below(count));
    const auto id = static_cast<int32_t>(some.id);
    switch (choose.below(12)) {
        case 0:
        case 1:
        case 2:
            if (curve.getPointCount() < maxPoints) {
                curve.addPoint(someInterpolation(choose), choose.between(0.001, 0.999), choose.between(-3.0, 3.0));
            }
            break;
        case 3:
        case 4: {
            // User handles around a point that keeps them.
            if (!sylvo::hasUserHandles(some.interpolation)) break;
            CurvePoint handles = some;
            handles.leftX = std::max(0.0, some.x - choose.between(0.0, 0.3));
            handles.rightX = std::min(1.0, some.x + choose.between(0.0, 0.3));
            handles.leftY = some.y + choose.between(-1.0, 1.0);
            handles.rightY = some.y + choose.between(-1.0, 1.0);
            curve.setPoint(handles, false);
            break;
        }
        case 5: curve.setPointInterpolation(id, someInterpolation(choose)); break;
        case 6: curve.setPointY(id, choose.between(-3.0, 3.0)); break;
        case 7: curve.setPointX(some.id, choose.between(0.001, 0.999)); break;
        case 8: curve.removePoint(some.id); break;
        case 9:
            curve.setMin(choose.between(-4.0, 0.5));
            curve.setMax(choose.between(0.5, 4.0));
            curve.setRangeLock(choose.below(4));
            break;
        case 10: curve.setExpression(kEditedExpressions[choose.below(std::size(kEditedExpressions))]); break;
        default:
            if (choose.below(4) == 0) {
                curve.setInterpolationAll(someInterpolation(choose));
            } else {
                curve.scaleValues(choose.between(-2.0, 2.0));
            }
    }
}

// A curve of 2 to 8 points after `edits` edits.
template <class Choices>
sylvo::CurveParam editedCurve(Choices& choose, int edits) {
    sylvo::CurveParam curve = startingCurve(choose);
    for (int i = 0; i < edits; ++i) editOnce(curve, choose, 8);
    return curve;
}

}  // namespace curvetest
