// Placing a whole set of points at once, weighed as the finished curve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "CurveEdits.h"
#include "CurveTestSupport.h"
#include "foundation/CurveParam.h"

using sylvo::CurveInterpolation;
using sylvo::CurveParam;
using sylvo::CurvePoint;
using namespace curvetest;

namespace {

// Only the x of each handle can be chosen; both handles keep the point's own y, so they are
// horizontal.
CurvePoint pt(uint32_t id, double x, double y, CurveInterpolation kind, double leftX, double rightX) {
    CurvePoint p = sylvo::pointWithHandlesOn(x, y, kind, id);
    p.leftX = leftX;
    p.rightX = rightX;
    return p;
}
// Without handle positions both handles lie on the point, and the kind is smooth unless given.
CurvePoint pt(uint32_t id, double x, double y, CurveInterpolation kind = kSmooth) { return pt(id, x, y, kind, x, x); }

// Returns copies in index order, so the list can be shuffled or passed on without touching the
// curve it came from.
std::vector<CurvePoint> pointsOf(const CurveParam& curve) {
    std::vector<CurvePoint> out;
    for (int32_t i = 0; i < curve.getPointCount(); ++i) out.push_back(*curve.getPointByIndex(static_cast<uint32_t>(i)));
    return out;
}

std::vector<std::pair<uint32_t, double>> idsAndXs(const CurveParam& curve) {
    std::vector<std::pair<uint32_t, double>> out;
    for (const CurvePoint& p : pointsOf(curve)) out.emplace_back(p.id, p.x);
    return out;
}

// Comparing the bytes is stricter than ==, which treats 0.0 and -0.0 as equal, and it also lets a
// NaN match itself.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A failed ASSERT leaves only this helper, not the test that called it, so a caller that must stop
// has to check HasFailure afterwards.
void expectSamePoints(const CurveParam& got, const CurveParam& expected) {
    const std::vector<CurvePoint> a = pointsOf(got), b = pointsOf(expected);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE("index " + std::to_string(i));
        EXPECT_EQ(a[i].id, b[i].id);
        EXPECT_EQ(a[i].interpolation, b[i].interpolation);
        for (auto field : {&CurvePoint::x, &CurvePoint::y, &CurvePoint::leftX, &CurvePoint::leftY, &CurvePoint::rightX,
                           &CurvePoint::rightY}) {
            EXPECT_TRUE(sameBits(a[i].*field, b[i].*field)) << a[i].*field << " against " << b[i].*field;
        }
    }
}

// A free inner point of id 2 at (0.2, 0.5) with handles at x 0.15 and 0.25,
// between a smooth start and a corner end. Placed one by one, the smooth
// start's handle, a third of the way to the end, would reach over it.
const CurvePoint kStart = pt(0, 0.0, 0.0, kSmooth);
const CurvePoint kFreeInner = pt(2, 0.2, 0.5, kFree, 0.15, 0.25);
const CurvePoint kEnd = pt(1, 1.0, 0.0, kCorner);

}  // namespace

TEST(CurveReplacePoints, KeepsWhatAFinishedCurveHoldsAndTheFirstOfTwoThatClash) {
    // The old curve's end point has a user span over [0.7, 1].
    CurveParam oldFreeEnd;
    ASSERT_TRUE(oldFreeEnd.setPoint(pt(1, 1.0, 0.0, kFree, 0.7, 1.0), false));
    // The kept list is in index order, thus by rising x, whatever order the points were given in.
    // A default curve brings just its two ends, which is why ids 0 and 1 appear in each result.
    struct Case {
        const char* what;
        CurveParam before;
        std::vector<CurvePoint> points;
        std::vector<std::pair<uint32_t, double>> kept;
    };
    // Points closer than 1e-8 in x clash, and so does a point inside the span between a free or
    // mirrored point's handles. Ends are settled before inner points: in the case with the new
    // corner end the old span over [0.7, 1] is gone, so the point at 0.8 stays although it is
    // listed first. In the last case the points fail by themselves: x outside [0, 1], a left
    // handle to the right of its point, a handle at -0.1, and ends 0.01 away from their place.
    const Case cases[] = {
        {"in index order", CurveParam(), {kStart, kFreeInner, kEnd}, {{0, 0.0}, {2, 0.2}, {1, 1.0}}},
        {"end first, inner last", CurveParam(), {kEnd, kStart, kFreeInner}, {{0, 0.0}, {2, 0.2}, {1, 1.0}}},
        {"5e-9 apart: the first stays", CurveParam(), {pt(5, 0.5, 1.0), pt(6, 0.5 + 5e-9, 2.0)},
         {{0, 0.0}, {5, 0.5}, {1, 1.0}}},
        {"5e-9 apart, the other way round", CurveParam(), {pt(6, 0.5 + 5e-9, 2.0), pt(5, 0.5, 1.0)},
         {{0, 0.0}, {6, 0.5 + 5e-9}, {1, 1.0}}},
        {"inside an earlier user span", CurveParam(), {pt(7, 0.5, 0.0, kFree, 0.3, 0.7), pt(8, 0.6, 0.0)},
         {{0, 0.0}, {7, 0.5}, {1, 1.0}}},
        {"a later user span over an earlier point", CurveParam(), {pt(8, 0.6, 0.0), pt(7, 0.5, 0.0, kMirrored, 0.3, 0.7)},
         {{0, 0.0}, {8, 0.6}, {1, 1.0}}},
        {"a later point of the same id takes the place", CurveParam(), {pt(5, 0.3, 0.0), pt(5, 0.6, 0.0)},
         {{0, 0.0}, {5, 0.6}, {1, 1.0}}},
        {"unless it clashes with another", CurveParam(), {pt(5, 0.3, 0.0), pt(6, 0.6, 0.0), pt(5, 0.6 + 5e-9, 0.0)},
         {{0, 0.0}, {5, 0.3}, {6, 0.6}, {1, 1.0}}},
        {"an end not given stays, and inner points in its span go", oldFreeEnd, {pt(4, 0.8, 0.0), pt(5, 0.5, 0.0)},
         {{0, 0.0}, {5, 0.5}, {1, 1.0}}},
        {"an end given last replaces the old end first", oldFreeEnd, {pt(4, 0.8, 0.0), pt(1, 1.0, 0.0, kCorner)},
         {{0, 0.0}, {4, 0.8}, {1, 1.0}}},
        {"an inner point on an end's x never stays", CurveParam(), {pt(3, 0.0, 1.0), kStart}, {{0, 0.0}, {1, 1.0}}},
        {"unsound alone", CurveParam(),
         {pt(3, 1.5, 0.0), pt(4, 0.5, 0.0, kFree, 0.6, 0.7), pt(5, 0.5, 0.0, kSmooth, -0.1, 0.5), pt(0, 0.01, 0.0),
          pt(1, 0.99, 0.0)},
         {{0, 0.0}, {1, 1.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case works on its own copy, because the table is const and oldFreeEnd serves two
        // cases.
        CurveParam curve = c.before;
        curve.replacePoints(c.points);
        EXPECT_EQ(idsAndXs(curve), c.kept);
    }
}

TEST(CurveReplacePoints, TheHandleRuleIsAppliedToTheFinishedCurve) {
    CurveParam curve;
    // The start comes last on purpose: its handle depends on the inner point as its neighbour, so
    // the rule has to run once all the points are in place.
    curve.replacePoints({kFreeInner, kEnd, kStart});
    ASSERT_EQ(curve.getPointCount(), 3);
    const CurvePoint& start = *curve.getPointByIndex(0);
    // A third of the way to the inner point along the chord (worked by hand:
    // 0.2 / 3 and 0.5 / 3, printed by Python's repr).
    EXPECT_EQ(start.rightX, 0.06666666666666667);
    EXPECT_EQ(start.rightY, 0.16666666666666666);
    const CurvePoint& inner = *curve.getPointByIndex(1);
    // A free point keeps the handles it was given, even though the rule has run over the whole
    // curve.
    EXPECT_EQ((std::vector<double>{inner.leftX, inner.leftY, inner.rightX, inner.rightY}),
              (std::vector<double>{0.15, 0.5, 0.25, 0.5}));
}

TEST(CurveReplacePoints, AnEndPointWithin1e8IsSnappedWithItsHandles) {
    CurveParam curve;
    // Snapping moves a point and its handles by the same amount: -5e-9 at the start and +1e-9 at
    // the end. The outer handles would then leave [0, 1], at -5e-9 and 1 + 1e-9, and are held at 0
    // and 1.
    curve.replacePoints({pt(0, 5e-9, 0.3, kFree, 0.0, 0.1), pt(1, 1.0 - 1e-9, 0.6, kFree, 0.95, 1.0)});
    const CurvePoint& start = *curve.getPointByIndex(0);
    const CurvePoint& end = *curve.getPointByIndex(1);
    EXPECT_EQ(start.x, 0.0);
    EXPECT_EQ(start.leftX, 0.0);  // kept inside [0, 1]
    // The tolerance of 1e-15 allows for rounding but is far below the shift of 5e-9, so a handle
    // left at 0.1 would fail.
    EXPECT_NEAR(start.rightX, 0.1 - 5e-9, 1e-15);
    EXPECT_EQ(end.x, 1.0);
    EXPECT_NEAR(end.leftX, 0.95 + 1e-9, 1e-15);
    EXPECT_EQ(end.rightX, 1.0);
}

// A curve made by edits, placed again from its own points in any order, is
// the same curve bit for bit.
TEST(CurveReplacePoints, AnEditedCurveComesBackFromItsPointsInAnyOrder) {
    RandomChoices choose(3111);
    for (int trial = 0; trial < 1500; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const CurveParam edited = editedCurve(choose, 4 + static_cast<int>(choose.below(40)));
        std::vector<CurvePoint> points = pointsOf(edited);
        // Even trials keep index order and odd ones shuffle, so both kinds of input are covered.
        if (trial % 2 == 1) std::shuffle(points.begin(), points.end(), choose.random);
        // Starting from a default curve means that the end points, too, must come from the list.
        CurveParam placed;
        placed.replacePoints(points);
        expectSamePoints(placed, edited);
        // Stops at the first trial that differs, so one fault does not repeat its messages through
        // the remaining trials.
        if (HasFailure()) return;
    }
}
