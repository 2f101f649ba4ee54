/*
 * Turns raw classic values into matrices, curves and key maps without shared state.
 * pointsToCurveParam normalises its values and finishes through knotCurve, which cleans and clamps
 * the knots; curveToKeyMap returns raw values under unclamped keys.
 */
#include "scene/ClassicConverters.h"

#include <algorithm>
#include <cmath>

#include "scene/ExpressionTranslation.h"
#include "scene/FiniteValues.h"

namespace sylvo {

namespace {

// The identity with the rows i and j turned: (cos a, -sin a) in row i,
// (sin a, cos a) in row j, at the columns i and j.
Matrix4 planeTurn(int i, int j, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    Matrix4 m;
    m(i, i) = c;
    m(i, j) = -s;
    m(j, i) = s;
    m(j, j) = c;
    return m;
}

}  // namespace

Matrix4 makeTransform(const Vector& translation, const Vector& rotation, const Vector& scale,
                      double importScale) {
    Matrix4 m;
    m.setRow(3, finiteOrZero(translation * importScale));
    Matrix4 s;
    s(0, 0) = scale.x;
    s(1, 1) = scale.y;
    s(2, 2) = scale.z;
    // The product is built from its right end, so the factor acting last on a point goes in first.
    // With scale 2, no rotation, translation x = 1 and importScale 10, a point at x = 1 lands at 1
    // · 2 + 10 = 12.
    Matrix4::multiply(m, planeTurn(0, 1, rotation.z), m);
    Matrix4::multiply(m, planeTurn(0, 2, rotation.y), m);
    Matrix4::multiply(m, planeTurn(1, 2, rotation.x), m);
    Matrix4::multiply(m, s, m);
    return m;
}

CurveParam functionToCurveParam(const CurveValue& value) {
    // Compared before translation, so only these two exact spellings match.
    if ((value.expression == "cos" || value.expression == "cos(x)") && value.start == 0.0 &&
        value.end == 0.0) {
        return CurveParam("id", -1.0, 2.0, 1.0, 1.0);
    }
    return CurveParam(translateExpression(value.expression), value.min, value.max, value.start, value.end);
}

namespace {

// (v - lo) / (hi - lo) without overflowing when the span exceeds the double range.
double normalised(double v, double lo, double hi) {
    if (hi == lo) return 1.0;
    const double span = hi - lo;
    if (std::isfinite(span)) return (v - lo) / span;
    // Halving every term first keeps the span finite: for -1.5e308 to 1.5e308, v = 0 gives
    // 0.75e308 / 1.5e308 = 0.5.
    return (v / 2.0 - lo / 2.0) / (hi / 2.0 - lo / 2.0);
}

}  // namespace

CurveParam pointsToCurveParam(const std::vector<Vector>& points, int axis, bool cornerEnds) {
    axis = std::clamp(axis, 1, 2);
    if (points.size() < 2) return CurveParam("id", -0.1, 1.1, 1.0, 1.0);
    Vector lo(1e38, 1e38, 1e38);
    Vector hi(-1e38, -1e38, -1e38);
    for (const Vector& p : points) {
        // The running bound must stay the first argument: a NaN then compares false and leaves the
        // bound unchanged.
        lo = Vector(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = Vector(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    const double axisLo = axis == 1 ? lo.y : lo.z;
    const double axisHi = axis == 1 ? hi.y : hi.z;
    std::map<double, double> keys;
    for (const Vector& p : points) {
        if (std::isnan(p.x)) continue;
        keys.emplace(p.x, normalised(axis == 1 ? p.y : p.z, axisLo, axisHi));
    }
    // knotCurve clamps the keys but not the range: x values 0, 0.5 and 2 give keys 0, 0.5 and 1 on
    // the range 0 to 2.
    return knotCurve(keys, cornerEnds, "id", lo.x, hi.x);
}

std::map<double, double> curveToKeyMap(const std::vector<Vector>& points, bool collapse) {
    std::map<double, double> keys;
    if (points.empty()) return keys;
    const double first = points.front().y;
    if (collapse && std::all_of(points.begin(), points.end(), [first](const Vector& p) {
            return std::fabs(p.y - first) <= 1e-8;
        })) {
        // Returns before any x is looked at, so even a single point yields two knots.
        return {{0.0, first}, {1.0, first}};
    }
    for (const Vector& p : points) {
        if (!std::isnan(p.x)) keys.emplace(p.x, p.y);
    }
    return keys;
}

CurveParam knotCurve(const std::map<double, double>& keys, bool cornerEnds, const std::string& expression,
                     double min, double max) {
    std::map<double, double> clamped;
    for (const auto& [key, value] : keys) {
        // Must come before the clamp, which passes a NaN through; a NaN key would break the map's
        // ordering.
        if (std::isnan(key)) continue;
        // Keys -0.5 and 0 both land on 0, and the value from -0.5 stays because emplace keeps the
        // first.
        clamped.emplace(std::clamp(key, 0.0, 1.0), finiteOrZero(value));
    }
    return CurveParam(clamped, cornerEnds, expression, min, max);
}

}  // namespace sylvo
