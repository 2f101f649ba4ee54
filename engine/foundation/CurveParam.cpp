/*
 * Stores a curve over [0, 1] as two end points and inner points sorted by x, and evaluates it in
 * two stages: a piecewise Bezier spline, then an optional expression fed with the spline's value.
 * Evaluation picks the segment around the input, solves its x cubic for the curve parameter τ and
 * reads y at that τ. It uses the stored handles as they are, so the constructors call
 * updateHandles after placing the points. The inner points must stay in order, since both the
 * segment search and the handle rule rely on it.
 */
#include "foundation/CurveParam.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

#include "foundation/Count.h"
#include "foundation/Log.h"
#include "foundation/SolveCubic.h"

namespace sylvo {

namespace {

// Doubles count as equal when neither is below the other.
bool sameValue(double a, double b) { return !(a < b) && !(b < a); }

// The id is left out, so curves with the same shape compare equal even when their points were
// numbered differently.
bool samePoint(const CurvePoint& a, const CurvePoint& b) {
    return sameValue(a.x, b.x) && sameValue(a.y, b.y) && sameValue(a.leftX, b.leftX) &&
           sameValue(a.leftY, b.leftY) && sameValue(a.rightX, b.rightX) &&
           sameValue(a.rightY, b.rightY) && a.interpolation == b.interpolation;
}

void logEvaluationProblem(const double roots[3], double c3, double c2, double c1, double c0) {
    std::ostringstream text;
    // The classic locale keeps the decimal point a dot whatever the global locale is.
    text.imbue(std::locale::classic());
    text << "Curve Evaluation Problem: [" << roots[0] << " " << roots[1] << " " << roots[2] << "] ["
         << c3 << " " << c2 << " " << c1 << " " << c0 << "]\n";
    logError(text.str());
}

double cubicAt(double c3, double c2, double c1, double c0, double tau) {
    return ((c3 * tau + c2) * tau + c1) * tau + c0;
}

// x(τ) - s of a Bezier segment rises from -s at 0 to 1 - s at 1 (its handles
// stay inside the segment), so halving the bracket always closes on a root.
double bisectCubic(double c3, double c2, double c1, double c0) {
    double lo = 0.0, hi = 1.0;
    for (int step = 0; step < 200; ++step) {
        const double mid = 0.5 * (lo + hi);
        // Once the midpoint rounds onto a bound, lo and hi are neighbouring doubles and no further
        // halving is possible. The 200 steps are only a ceiling.
        if (!(mid > lo && mid < hi)) break;
        if (cubicAt(c3, c2, c1, c0, mid) < 0.0) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return 0.5 * (lo + hi);
}

// How far x(τ) may miss s before the root counts as off the drawn segment.
constexpr double kRootResidual = 1e-13;

}  // namespace

CurveParam::CurveParam() {
    startPoint_ = pointWithHandlesOn(0.0, 0.0, CurveInterpolation::Corner, 0);
    endPoint_ = pointWithHandlesOn(1.0, 0.0, CurveInterpolation::Corner, 1);
    setExpression("id");
    updateHandles();
}

CurveParam::CurveParam(const std::string& expression, double min, double max, double startY,
                       double endY)
    : minValue_(min), maxValue_(max) {
    startPoint_ = pointWithHandlesOn(0.0, startY, CurveInterpolation::Corner, 0);
    endPoint_ = pointWithHandlesOn(1.0, endY, CurveInterpolation::Corner, 1);
    if (!setExpression(expression)) {
        setExpression("id");
        logWarning("CurveParam initialized with invalid Expression (" + expression + ")!");
    }
    updateHandles();
}

CurveParam::CurveParam(const std::map<double, double>& points, bool cornerEnds,
                       const std::string& expression, double min, double max)
    : minValue_(min), maxValue_(max) {
    if (points.empty()) {
        // Without points the curve is flat at mid-range: 0 and 10 give 5.
        const double middle = (min + max) / 2.0;
        startPoint_ = pointWithHandlesOn(0.0, middle, CurveInterpolation::Corner, 0);
        endPoint_ = pointWithHandlesOn(1.0, middle, CurveInterpolation::Corner, 1);
    } else {
        const CurveInterpolation ends =
            cornerEnds ? CurveInterpolation::Corner : CurveInterpolation::Smooth;
        // The ends take the values of the smallest and largest keys, wherever those keys lie. With
        // keys -1 and 0, the start takes the value at -1 and the one at 0 is dropped, because only
        // keys strictly inside (0, 1) become inner points.
        startPoint_ = pointWithHandlesOn(0.0, points.begin()->second, ends, 0);
        endPoint_ = pointWithHandlesOn(1.0, points.rbegin()->second, ends, 1);
        uint32_t id = 2;
        // The map iterates in rising key order, so the inner points arrive sorted. Ids begin at 2
        // because 0 and 1 belong to the ends.
        for (const auto& [key, value] : points) {
            if (key > 0.0 && key < 1.0) {
                innerPoints_.push_back(pointWithHandlesOn(key, value, CurveInterpolation::Smooth, id++));
            }
        }
    }
    setExpression(expression);
    updateHandles();
}

CurveParam::CurveParam(CurveInterpolation type, double min, double max, double startY,
                       double middleY, double endY)
    : minValue_(min), maxValue_(max) {
    startPoint_ = pointWithHandlesOn(0.0, startY, CurveInterpolation::Corner, 0);
    endPoint_ = pointWithHandlesOn(1.0, endY, CurveInterpolation::Corner, 1);
    // The given type applies to the middle point only; both ends stay Corner.
    innerPoints_.push_back(pointWithHandlesOn(0.5, middleY, type, 2));
    setExpression("id");
    updateHandles();
}

// Although const, this writes into variables_, so calls on one object share that state and must
// not run at the same time.
double CurveParam::evaluate(double u) const {
    const double x = evaluateSpline(u);
    if (!expression_.isValid()) return x;
    // Both letters are always in the map, so these only overwrite.
    variables_['x'] = x;
    // The expression sees u as given, not clamped: for u = 1.5 the spline is read at 1 while 'u'
    // holds 1.5.
    variables_['u'] = u;
    return expression_.evaluate(variables_);
}

double CurveParam::evaluateSpline(double u) const {
    // NaN fails the comparison and is read as 0.
    const double t = u >= 0.0 ? std::min(u, 1.0) : 0.0;
    const CurvePoint* p = &startPoint_;
    const CurvePoint* q = innerPoints_.empty() ? &endPoint_ : &innerPoints_.front();
    if (!innerPoints_.empty() && t >= innerPoints_.front().x) {
        // The first inner point at or beyond t closes the segment.
        const auto closing = std::lower_bound(
            innerPoints_.begin() + 1, innerPoints_.end(), t,
            [](const CurvePoint& point, double value) { return point.x < value; });
        if (closing == innerPoints_.end()) {
            p = &innerPoints_.back();
            q = &endPoint_;
        } else {
            p = &*(closing - 1);
            q = &*closing;
        }
    }
    return evaluateSegment(*p, *q, t);
}

double CurveParam::evaluateSegment(const CurvePoint& p, const CurvePoint& q, double t) const {
    const bool corners = p.interpolation == CurveInterpolation::Corner &&
                         q.interpolation == CurveInterpolation::Corner;
    // With no inner points and no user handles, each end's handle lies on its point or a third of
    // the way along the chord, so the segment is straight whichever kinds the ends have. The
    // division relies on p and q having different x.
    const bool straightEnds = innerPoints_.empty() && !hasUserHandles(startPoint_.interpolation) &&
                              !hasUserHandles(endPoint_.interpolation);
    if (corners || straightEnds) return p.y + (q.y - p.y) * (t - p.x) / (q.x - p.x);

    const double r = 1.0 / (q.x - p.x);
    const double s = (t - p.x) * r;
    // Close to either end the point's own y is returned, which skips the solver where the root
    // would sit on the edge of (0, 1). The negated form also catches a NaN s.
    if (!(s >= 1e-8)) return p.y;
    if (s - 1.0 > -1e-8) return q.y;

    // The handles' x are scaled so that the segment spans 0 to 1, and the coefficients are those
    // of x(τ) - s. Two Smooth handles give x1 = 1/3 and x2 = 2/3, hence c3 = 0, c2 = 0 and c1 = 1:
    // x(τ) is τ itself, and the starting value τ = s is already the root.
    const double x1 = (p.rightX - p.x) * r;
    const double x2 = (q.leftX - p.x) * r;
    const double c3 = 3.0 * x1 - 3.0 * x2 + 1.0;
    const double c2 = -6.0 * x1 + 3.0 * x2;
    const double c1 = 3.0 * x1;
    const double c0 = -s;

    double tau = s;
    if (std::fabs(c3) > 1e-8) {
        double roots[3] = {0.0, 0.0, 0.0};
        // Runs from the last root down to the first one strictly inside (0, 1); index ends at -1
        // when there is none.
        int index = solveCubic(c0, c1, c2, c3, roots) - 1;
        while (index >= 0 && !(roots[index] > 0.0 && roots[index] < 1.0)) --index;
        if (index >= 0) {
            tau = roots[index];
        } else {
            // τ keeps the value s here, and the residual test below decides whether it will do.
            logEvaluationProblem(roots, c3, c2, c1, c0);
        }
    }
    // Cardano's formula loses the root when c3 is tiny, and τ = s is only
    // right when x(τ) is linear: a root that misses the segment is solved again.
    if (!(std::fabs(cubicAt(c3, c2, c1, c0, tau)) <= kRootResidual)) {
        // With x1 = 0 and x2 = 1/3 the cubic reduces to τ² - s. For s = 0.25 the guess τ = 0.25
        // misses by 0.1875, and bisection finds 0.5. A NaN root also ends up here, because the
        // test is negated.
        tau = bisectCubic(c3, c2, c1, c0);
    }

    // The same Bezier form for y, in nested multiplication: τ = 0 gives py and τ = 1 gives qy. The
    // handles' heights can carry the result above or below both.
    const double py = p.y, ry = p.rightY, ly = q.leftY, qy = q.y;
    return py + tau * (-3.0 * py + 3.0 * ry +
                       tau * ((3.0 * ry - py - 3.0 * ly + qy) * tau + (-6.0 * ry + 3.0 * py + 3.0 * ly)));
}

// The variables set by the caller are not compared. The sizes are checked before the loop, which
// indexes both lists together.
bool CurveParam::equals(const CurveParam& other) const {
    if (!sameValue(minValue_, other.minValue_) || !sameValue(maxValue_, other.maxValue_) ||
        rangeLock_ != other.rangeLock_ || !samePoint(startPoint_, other.startPoint_) ||
        !samePoint(endPoint_, other.endPoint_) || innerPoints_.size() != other.innerPoints_.size()) {
        return false;
    }
    for (size_t i = 0; i < innerPoints_.size(); ++i) {
        if (!samePoint(innerPoints_[i], other.innerPoints_[i])) return false;
    }
    return expression_ == other.expression_;
}

bool CurveParam::setExpression(const std::string& text) {
    // Kept because a refused text may already have disturbed the expression; the earlier one is
    // then parsed again. An empty previous text means there is nothing to put back.
    const std::string previous = expression_.getExpression();
    if (expression_.setExpression(text)) return true;
    if (!previous.empty()) expression_.setExpression(previous);
    return false;
}

std::string CurveParam::getExpression() const { return expression_.getExpression(); }

void CurveParam::clearExpression() { expression_ = Expression(); }

bool CurveParam::hasExpression() const { return expression_.isValid(); }

void CurveParam::getVariables(std::set<char>& letters) const { letters = expression_.getVariables(); }

void CurveParam::setVariables(const VariableMap& variables) {
    variables_ = variables;
    // emplace only adds a missing letter, so a caller's own x or u survives until evaluate
    // overwrites it. It also ensures that both letters are present for evaluate.
    variables_.emplace('x', 0.0);
    variables_.emplace('u', 0.0);
}

void CurveParam::valueBounds(double& lo, double& hi) const {
    // Starting from opposite infinities lets the first point set both bounds. Only the control
    // points' y count, so the curve between them can pass beyond lo or hi, and the expression is
    // not considered.
    lo = std::numeric_limits<double>::infinity();
    hi = -lo;
    for (size_t i = 0; i < innerPoints_.size() + 2; ++i) {
        lo = std::min(lo, pointAt(i).y);
        hi = std::max(hi, pointAt(i).y);
    }
}

int32_t CurveParam::getPointCount() const {
    return saturatingCast<int32_t>(static_cast<double>(innerPoints_.size()) + 2.0);
}

// Does no range check: with three inner points, 0 is the start, 1 to 3 are inner, and 4 or
// anything larger answers the end. getPointByIndex does the check for callers that may overrun.
const CurvePoint& CurveParam::pointAt(size_t index) const {
    if (index == 0) return startPoint_;
    if (index <= innerPoints_.size()) return innerPoints_[index - 1];
    return endPoint_;
}

CurvePoint& CurveParam::pointAt(size_t index) {
    // Casting const away is legitimate because this overload is only chosen for a non-const
    // object.
    return const_cast<CurvePoint&>(static_cast<const CurveParam&>(*this).pointAt(index));
}

const CurvePoint* CurveParam::getPointByIndex(uint32_t index) const {
    if (index > innerPoints_.size() + 1) return nullptr;
    return &pointAt(index);
}

const CurvePoint* CurveParam::getPointById(int32_t id) const {
    // A negative id would turn into a large unsigned one in the conversion.
    if (id < 0) return nullptr;
    return findPoint(static_cast<uint32_t>(id));
}

const CurvePoint* CurveParam::findPoint(uint32_t id) const {
    if (id == 0) return &startPoint_;
    if (id == 1) return &endPoint_;
    // A linear search, since the inner points are ordered by x and not by id. The returned pointer
    // leads into the vector, so adding, removing or sorting points can invalidate it or leave it
    // on another point.
    for (const CurvePoint& point : innerPoints_) {
        if (point.id == id) return &point;
    }
    return nullptr;
}

CurvePoint* CurveParam::findPoint(uint32_t id) {
    return const_cast<CurvePoint*>(static_cast<const CurveParam&>(*this).findPoint(id));
}

CurveInterpolation CurveParam::getPointInterpolation(int32_t id) const {
    const CurvePoint* point = getPointById(id);
    // An unknown id also answers Corner, so the caller cannot tell it from a real Corner point.
    return point ? point->interpolation : CurveInterpolation::Corner;
}

// For every segment P -> Q: a Corner handle lies on its point; a Smooth
// handle reaches a third of the horizontal distance to the neighbour, on the
// line through the point whose slope is the mean of its two chords' slopes
// (an end point has one chord). User handles stay. The incoming handle of the
// first point and the outgoing handle of the last are never touched.
void CurveParam::updateHandles() {
    const size_t count = innerPoints_.size() + 2;
    // Each pass sets the outgoing handle of p and the incoming handle of q. Only the points' own x
    // and y are read, never a handle, so the order of the passes does not matter.
    for (size_t i = 0; i + 1 < count; ++i) {
        CurvePoint& p = pointAt(i);
        CurvePoint& q = pointAt(i + 1);
        if (p.interpolation == CurveInterpolation::Corner) {
            p.rightX = p.x;
            p.rightY = p.y;
        } else if (p.interpolation == CurveInterpolation::Smooth) {
            p.rightX = p.x + (q.x - p.x) / 3.0;
            if (i == 0) {
                p.rightY = p.y + (q.y - p.y) / 3.0;
            } else {
                const CurvePoint& a = pointAt(i - 1);
                // With a = (0, 0), p = (0.5, 1) and q = (1, 1) the chord slopes are 2 and 0, with
                // mean 1. The handle reaches 1/6 to the right and therefore 1/6 up. Neighbouring
                // points must differ in x, or the slope divides by zero.
                p.rightY = p.y + ((q.x - p.x) * (p.y - a.y) / (p.x - a.x) + (q.y - p.y)) * 0.5 / 3.0;
            }
        }
        if (q.interpolation == CurveInterpolation::Corner) {
            q.leftX = q.x;
            q.leftY = q.y;
        } else if (q.interpolation == CurveInterpolation::Smooth) {
            q.leftX = q.x - (q.x - p.x) / 3.0;
            if (i + 2 == count) {
                q.leftY = q.y - (q.y - p.y) / 3.0;
            } else {
                const CurvePoint& b = pointAt(i + 2);
                // Mirrors the outgoing case. For the same middle point the handle lies 1/6 to the
                // left and 1/6 down, on the same line of slope 1, so the curve passes through a
                // Smooth inner point without a kink.
                q.leftY = q.y - ((q.y - p.y) + (q.x - p.x) * (b.y - q.y) / (b.x - q.x)) * 0.5 / 3.0;
            }
        }
    }
}

}  // namespace sylvo
