#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/CurvePoint.h"
#include "foundation/Expression.h"

namespace sylvo {

// A parameter curve: a value over u in [0, 1], drawn as a spline through
// control points and refined by an expression in x (the spline value), u (the
// parameter) and letters bound by the caller.
//
// Points by index: 0 is the first end point (x 0), 1 to n the inner points in
// increasing x, n + 1 the last end point (x 1). Inner points lie strictly inside
// (0, 1), at least 1e-8 apart, with unique ids of 2 and up; the handles of
// Corner and Smooth points are always as updateHandles places them (except
// after addPoint moved an end point).
//
// A value type: copies share the parsed expression tree. evaluate() writes x
// and u into the curve's own variable map, so one curve object must not be
// evaluated from two threads at once; copies are independent.
class CurveParam {
public:
    // Range 0 to 1, end points (0, 0) and (1, 0) as corners, expression "id".
    CurveParam();
    // End points (0, startY) and (1, endY) as corners. A text that does not
    // parse becomes "id" with a warning.
    CurveParam(const std::string& expression, double min, double max, double startY, double endY);
    // The smallest and largest keys give the end values (corners when
    // cornerEnds, else smooth); every key strictly inside (0, 1) becomes a
    // smooth inner point, ids 2, 3, ... in key order. Keys outside [0, 1] give
    // at most an end value. An empty map puts both ends at (min + max) / 2. A
    // text that does not parse leaves the curve without an expression.
    CurveParam(const std::map<double, double>& points, bool cornerEnds, const std::string& expression,
               double min, double max);
    // Corner end points and one inner point (0.5, middleY) of the given kind, id 2.
    CurveParam(CurveInterpolation type, double min, double max, double startY, double middleY,
               double endY);

    // The spline at u, then the expression with x bound to it and u to u.
    double evaluate(double u) const;
    // The spline alone at u clamped to [0, 1] (NaN reads as 0).
    double evaluateSpline(double u) const;

    // Same range, lock, point coordinates and kinds, and the same expression
    // tree (or none on both). Ids and bound variables are not compared.
    bool equals(const CurveParam& other) const;

    // Returns whether the text parsed; on failure the previous expression is
    // restored from its printed text.
    bool setExpression(const std::string& text);
    std::string getExpression() const;
    // Leaves the curve without an expression: its value is the spline's.
    void clearExpression();
    bool hasExpression() const;
    // Replaces `letters` with the letters the expression uses.
    void getVariables(std::set<char>& letters) const;
    // The caller's letters (the host binds f, t, i, n); x and u are the curve's own.
    void setVariables(const VariableMap& variables);

    double getMin() const { return minValue_; }
    double getMax() const { return maxValue_; }
    void setMin(double value) { minValue_ = value; }
    void setMax(double value) { maxValue_ = value; }
    // 0 none, 1 minimum locked, 2 maximum locked, 3 both.
    uint32_t getRangeLock() const { return rangeLock_; }
    void setRangeLock(uint32_t lock) { rangeLock_ = lock; }
    bool isMinLocked() const { return rangeLock_ == 1 || rangeLock_ == 3; }
    bool isMaxLocked() const { return rangeLock_ == 2 || rangeLock_ == 3; }

    // Inner points + 2.
    int32_t getPointCount() const;
    // Null out of range. Pointers stay valid until the points next change.
    const CurvePoint* getPointByIndex(uint32_t index) const;
    const CurvePoint* getPointById(int32_t id) const;
    // Corner when no point has the id.
    CurveInterpolation getPointInterpolation(int32_t id) const;

    // Places the handles of Corner and Smooth points (see CurveParam.cpp).
    void updateHandles();

    // Editing. setPoint is the one gate for every change of a point's position
    // or handles: it refuses a point that leaves [0, 1], crosses its own
    // handles, comes closer than 1e-8 to another point or enters a user handle
    // span; end points snap back to exactly 0 and 1.
    bool setPoint(const CurvePoint& point, bool allowInsert);
    // Replaces every point by the given ones, weighed as one finished curve
    // rather than one by one against the points already in: a point is kept
    // when it passes setPoint's tests of a point alone and keeps clear of
    // every point kept before it in the list, where only user handle spans
    // count (the handle rule, applied at the end, places no other handle over
    // a point). A later point with the id of a kept point takes its place
    // when it keeps clear of the others. An end point the list does not give
    // stays as it was, and the inner points that crowd it are dropped.
    // Quadratic in the number of points.
    void replacePoints(const std::vector<CurvePoint>& points);
    // x below 1e-8 or above 1 - 1e-8 moves that end point vertically (returns
    // 0 or 1, handles shift along, the handle rule is not applied). Otherwise
    // inserts a new inner point and returns its id, also when setPoint refused
    // it: check getPointById for null.
    int32_t addPoint(CurveInterpolation interpolation, double x, double y);
    bool removePoint(uint32_t id);
    bool setPointY(int32_t id, double y);
    // True for any inner point, also when the move was refused.
    bool setPointX(uint32_t id, double x);
    bool clearPoints();
    void setInterpolationAll(CurveInterpolation interpolation);
    // End points refuse Mirrored.
    bool setPointInterpolation(int32_t id, CurveInterpolation interpolation);

    // Widens the unlocked range ends to include every point's y.
    void expandRange();
    // Fits the unlocked range ends to the points with a margin of a tenth of their span.
    void fitRange();
    // Multiplies the range and every point's value and handle heights by f.
    void scaleValues(double f);
    // With an expression: the expression becomes "f*(old)"; without: scaleValues.
    void scale(double f);
    // Samples the curve at i / (count - 1), i = 1 ... count - 2, into inner points.
    bool bakeExpression(int32_t count, CurveInterpolation interpolation);
    // Replaces spline and expression by points that sample the current curve at
    // the positions. Refused when the expression uses letters besides x and u.
    bool bakeExpressionAt(const std::set<double>& positions, CurveInterpolation interpolation);
    // Some inner point's |y| is above bound (end points are not looked at).
    bool exceeds(double bound) const;

private:
    const CurvePoint& pointAt(size_t index) const;
    CurvePoint& pointAt(size_t index);
    const CurvePoint* findPoint(uint32_t id) const;
    CurvePoint* findPoint(uint32_t id);
    uint32_t nextInnerId() const;
    bool fitsAmongPoints(const CurvePoint& point) const;
    void moveEndVertically(CurvePoint& end, double y);
    // Smallest and largest y of all points.
    void valueBounds(double& lo, double& hi) const;
    double evaluateSegment(const CurvePoint& p, const CurvePoint& q, double t) const;

    double minValue_ = 0.0;
    double maxValue_ = 1.0;
    std::vector<CurvePoint> innerPoints_;
    CurvePoint startPoint_;
    CurvePoint endPoint_;
    uint32_t rangeLock_ = 0;
    Expression expression_;
    // The caller's letters plus x and u, always present so that evaluate()
    // only writes existing entries and never allocates.
    mutable VariableMap variables_{{'u', 0.0}, {'x', 0.0}};
};

}  // namespace sylvo
