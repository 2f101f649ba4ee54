/*
 * Edits parameter curves through their public operations and checks the outcome against worked
 * values or against a set of rules that has to hold after an edit. Many tests copy the curve first
 * and use equals to show that a refused edit changed nothing. Two facts run through the whole: ids
 * 0 and 1 belong to the end points at x = 0 and x = 1, and points closer than 1e-8 count as being
 * in the same place. Later tests cover the value range, scaling, and baking, which replaces an
 * expression by points sampled from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>

#include "CurveTestSupport.h"
#include "foundation/CurveParam.h"

using sylvo::CurveInterpolation;
using sylvo::CurveParam;
using sylvo::CurvePoint;
using namespace curvetest;

namespace {

// Puts both handles on the point itself. The fields are filled in the order x, y, left handle,
// right handle, interpolation, id.
CurvePoint pointAt(uint32_t id, double x, double y, CurveInterpolation kind) {
    return CurvePoint{x, y, x, y, x, y, kind, id};
}

// Corner ends (0, 0) and (1, 1), smooth inner points at 0.3 (id 3) and 0.6 (id 4).
CurveParam twoInnerPoints() {
    CurveParam curve("id", 0.0, 1.0, 0.0, 1.0);
    curve.addPoint(kSmooth, 0.3, 0.5);
    curve.addPoint(kSmooth, 0.6, 0.2);
    return curve;
}

// Needs points at different x; the spacing of at least 1e-8 that a curve keeps between its points
// ensures it.
double chordSlope(const CurvePoint& a, const CurvePoint& b) { return (b.y - a.y) / (b.x - a.x); }

// Everything an edit must leave true: end points at 0 and 1 with ids 0 and 1;
// inner points ordered, inside (0, 1), 1e-8 apart, with unique ids from 2;
// computed handles where the handle rule puts them (on the point for a
// corner; a third of the way to the neighbour along the mean chord slope for
// a smooth point); user handles around their point with no other point inside.
void expectCurveInvariants(const CurveParam& curve, const std::string& context) {
    SCOPED_TRACE(context);
    const uint32_t count = static_cast<uint32_t>(curve.getPointCount());
    // The end points are dereferenced next, so a shorter curve has to stop here. An ASSERT leaves
    // this helper only, not the test that called it.
    ASSERT_GE(count, 2u);
    ASSERT_EQ(curve.getPointByIndex(count), nullptr);
    EXPECT_EQ(curve.getPointByIndex(0)->x, 0.0);
    EXPECT_EQ(curve.getPointByIndex(0)->id, 0u);
    EXPECT_EQ(curve.getPointByIndex(count - 1)->x, 1.0);
    EXPECT_EQ(curve.getPointByIndex(count - 1)->id, 1u);
    std::set<uint32_t> ids;
    for (uint32_t i = 0; i < count; ++i) {
        const CurvePoint& p = *curve.getPointByIndex(i);
        ids.insert(p.id);
        // Compares addresses: a lookup by id must find the very point found by index, which also
        // fails if two points share an id.
        EXPECT_EQ(curve.getPointById(static_cast<int32_t>(p.id)), &p);
        if (i > 0) {
            EXPECT_GE(p.x - curve.getPointByIndex(i - 1)->x, 1e-8) << i;
        }
        if (i > 0 && i + 1 < count) {
            EXPECT_GE(p.id, 2u);
        }
        const CurvePoint* prev = i > 0 ? curve.getPointByIndex(i - 1) : nullptr;
        const CurvePoint* next = i + 1 < count ? curve.getPointByIndex(i + 1) : nullptr;
        // Relative to the largest term of the handle height, which a steep
        // chord makes far larger than the point's own value.
        const auto tolFor = [&](double rise) { return 1e-9 * (1.0 + std::fabs(p.y) + std::fabs(rise)); };
        if (p.interpolation == kCorner) {
            // An end point has no neighbour on its outer side, and the handle there is not
            // checked, here or for smooth points.
            if (prev) {
                EXPECT_EQ(p.leftX, p.x);
                EXPECT_EQ(p.leftY, p.y);
            }
            if (next) {
                EXPECT_EQ(p.rightX, p.x);
                EXPECT_EQ(p.rightY, p.y);
            }
        } else if (p.interpolation == kSmooth) {
            double slope = 0.0;
            // An inner point takes the mean of its two chord slopes, an end point the slope of its
            // one chord. In twoInnerPoints, the point (0.3, 0.5) has chord slopes 1.667 and -1,
            // mean 0.333. With a third of each gap being 0.1, its handles belong at (0.2, 0.467)
            // and (0.4, 0.533).
            if (prev && next) slope = 0.5 * (chordSlope(*prev, p) + chordSlope(p, *next));
            else slope = prev ? chordSlope(*prev, p) : chordSlope(p, *next);
            if (prev) {
                const double dx = (p.x - prev->x) / 3.0;
                EXPECT_NEAR(p.leftX, p.x - dx, 1e-15) << i;
                EXPECT_NEAR(p.leftY, p.y - slope * dx, tolFor(slope * dx)) << i;
            }
            if (next) {
                const double dx = (next->x - p.x) / 3.0;
                EXPECT_NEAR(p.rightX, p.x + dx, 1e-15) << i;
                EXPECT_NEAR(p.rightY, p.y + slope * dx, tolFor(slope * dx)) << i;
            }
        } else {
            EXPECT_LE(p.leftX, p.x);
            EXPECT_LE(p.x, p.rightX);
            // The span includes its edges, so even another point exactly under a handle breaks the
            // rule. This also holds for the end points at 0 and 1.
            for (uint32_t j = 0; j < count; ++j) {
                const double other = curve.getPointByIndex(j)->x;
                if (j == i) continue;
                EXPECT_FALSE(p.leftX <= other && other <= p.rightX) << i << " " << j;
            }
        }
    }
    EXPECT_EQ(ids.size(), count);
}

}  // namespace

TEST(CurveParamSetPoint, RefusesPointsThatCrowdOthersAndSnapsEnds) {
    const CurveParam base = twoInnerPoints();
    struct Case {
        const char* what;
        CurvePoint point;
        bool accepted;
    };
    CurvePoint nearEnd{0.9999999995, 1.0, 0.9, 0.8, 1.0, 1.0, kFree, 1};
    // The handles reach from 0.2 to 0.55 and so enclose the smooth point at 0.3.
    CurvePoint spanOverPoint{0.5, 0.0, 0.2, 0.0, 0.55, 0.0, kFree, 20};
    // 0.45 to 0.47 lies between the handle spans of the two smooth points, which end at 0.4 and
    // start at 0.5, so the misplaced left handle is the reason for the refusal.
    CurvePoint leftBeyondPoint{0.45, 0.0, 0.46, 0.0, 0.47, 0.0, kFree, 20};
    CurvePoint handleOutside{0.45, 0.0, 0.44, 0.0, 1.2, 0.0, kFree, 20};
    // The smooth point at 0.6 has its right handle a third of the way to 1, at 0.733, so 0.65
    // falls inside its span. That matters for a point with user handles; a corner is accepted even
    // at 0.3 + 2e-8.
    CurvePoint freeInnerInSmoothSpan{0.65, 0.0, 0.65, 0.0, 0.66, 0.0, kFree, 20};
    const Case cases[] = {
        {"5e-9 from a smooth point", pointAt(20, 0.3 + 5e-9, 0.0, kCorner), false},
        {"2e-8 from a smooth point", pointAt(20, 0.3 + 2e-8, 0.0, kCorner), true},
        {"user point 5e-9 from a smooth point", pointAt(20, 0.3 + 5e-9, 0.0, kFree), false},
        {"last end point within 1e-8 of 1", nearEnd, true},
        {"last end point at 0.99", pointAt(1, 0.99, 1.0, kCorner), false},
        {"first end point away from 0", pointAt(0, 0.1, 1.0, kCorner), false},
        {"handle span holding another point", spanOverPoint, false},
        {"left handle right of the point", leftBeyondPoint, false},
        {"handle outside [0, 1]", handleOutside, false},
        {"inside a smooth point's handles", freeInnerInSmoothSpan, false},
        {"x beyond 1", pointAt(20, 1.5, 0.0, kCorner), false},
        {"x not a number", pointAt(20, std::nan(""), 0.0, kCorner), false},
    };
    for (const Case& c : cases) {
        CurveParam curve = base;
        EXPECT_EQ(curve.setPoint(c.point, true), c.accepted) << c.what;
        if (!c.accepted) {
            EXPECT_TRUE(curve.equals(base)) << c.what;
        }
        expectCurveInvariants(curve, c.what);
    }

    CurveParam snapped = base;
    ASSERT_TRUE(snapped.setPoint(nearEnd, false));
    const CurvePoint& end = *snapped.getPointById(1);
    EXPECT_EQ(end.x, 1.0);
    // Snapping moves the point by 5e-10, from 0.9999999995 to 1, and the left handle moves along.
    // Its height stays, because y did not change.
    EXPECT_DOUBLE_EQ(end.leftX, 0.9 + 5e-10);
    EXPECT_EQ(end.leftY, 0.8);

    CurveParam unknown = base;
    // The second argument says whether a point with an unknown id may be added. With true, id 20
    // was accepted above; with false it is refused although the place is free.
    EXPECT_FALSE(unknown.setPoint(pointAt(20, 0.8, 0.0, kCorner), false));
    EXPECT_TRUE(unknown.equals(base));
}

// Snapping an end point onto its x shifts its handles by the same amount;
// a handle on the range's edge must not be pushed outside it, or the point
// as stored would be refused when it is set again (a stored curve read back).
TEST(CurveParamSetPoint, SnappedEndPointIsAcceptedAgain) {
    struct Case {
        const char* what;
        CurvePoint point;
    } cases[] = {
        {"first end a denormal right of 0", {5e-324, 0.2, 0.0, 0.0, 0.0, 0.0, kSmooth, 0}},
        {"first end 5e-9 right of 0", {5e-9, 0.2, 0.0, 0.2, 0.1, 0.4, kFree, 0}},
        {"last end 5e-9 left of 1", {1.0 - 5e-9, 0.7, 0.95, 0.7, 1.0, 0.7, kFree, 1}},
    };
    for (const Case& c : cases) {
        CurveParam curve = twoInnerPoints();
        ASSERT_TRUE(curve.setPoint(c.point, false)) << c.what;
        const CurvePoint stored = *curve.getPointById(c.point.id);
        // Without a limit, the 5e-9 shift would take the first end's left handle from 0 to -5e-9
        // and the last end's right handle from 1 to 1 + 5e-9. In the denormal case the overshoot
        // would be 5e-324, still below 0.
        EXPECT_GE(stored.leftX, 0.0) << c.what;
        EXPECT_LE(stored.rightX, 1.0) << c.what;
        // A second, untouched curve plays the part of the one being read back, so acceptance
        // cannot depend on the first call.
        CurveParam again = twoInnerPoints();
        EXPECT_TRUE(again.setPoint(stored, false)) << c.what;
        const CurvePoint& reread = *again.getPointById(c.point.id);
        EXPECT_EQ(reread.x, stored.x) << c.what;
        EXPECT_EQ(reread.y, stored.y) << c.what;
        EXPECT_EQ(reread.leftX, stored.leftX) << c.what;
        EXPECT_EQ(reread.leftY, stored.leftY) << c.what;
        EXPECT_EQ(reread.rightX, stored.rightX) << c.what;
        EXPECT_EQ(reread.rightY, stored.rightY) << c.what;
        EXPECT_EQ(reread.interpolation, stored.interpolation) << c.what;
    }
}

TEST(CurveParamAddPoint, IdsCountUpAndEndsMoveVertically) {
    CurveParam curve("id", 0.0, 1.0, 0.0, 1.0);
    EXPECT_EQ(curve.addPoint(kSmooth, 0.5, 2.0), 3);
    // Ids follow the order of adding, not of x: the later point gets id 4 and yet sits at index 1.
    EXPECT_EQ(curve.addPoint(kSmooth, 0.25, 2.0), 4);
    ASSERT_EQ(curve.getPointByIndex(1)->id, 4u);

    // An end point keeps its handle offsets and the handle rule is not run.
    CurvePoint start = *curve.getPointById(0);
    start.interpolation = kFree;
    start.rightX = 0.1;
    start.rightY = 0.3;
    ASSERT_TRUE(curve.setPoint(start, false));
    EXPECT_EQ(curve.addPoint(kCorner, 0.0, 2.0), 0);
    EXPECT_EQ(curve.getPointById(0)->y, 2.0);
    // The handle was 0.3 above a point at y = 0 and stays 0.3 above it at y = 2. The requested
    // corner type is ignored, so the point remains free.
    EXPECT_DOUBLE_EQ(curve.getPointById(0)->rightY, 2.3);
    EXPECT_EQ(curve.getPointById(0)->interpolation, kFree);
    // An x that is not a number lands on the first end point instead of being refused.
    EXPECT_EQ(curve.addPoint(kCorner, std::nan(""), -1.0), 0);
    EXPECT_EQ(curve.getPointById(0)->y, -1.0);
    // 5e-9 from the end is within the 1e-8 tolerance, so this moves the end point and adds
    // nothing.
    EXPECT_EQ(curve.addPoint(kCorner, 1.0 - 5e-9, 4.0), 1);
    EXPECT_EQ(curve.getPointById(1)->y, 4.0);

    // A refused point still gets its id; nothing answers to it.
    const int32_t refused = curve.addPoint(kCorner, 0.5 + 1e-9, 0.0);
    EXPECT_EQ(refused, 5);
    EXPECT_EQ(curve.getPointById(refused), nullptr);
    EXPECT_EQ(curve.getPointCount(), 4);
}

TEST(CurveParamAddPoint, IdsStayUniqueAndPositiveAfterHugeStoredIds) {
    CurveParam curve("id", 0.0, 1.0, 0.0, 1.0);
    ASSERT_TRUE(curve.setPoint(pointAt(0x7fffffffu, 0.5, 0.0, kCorner), true));
    ASSERT_TRUE(curve.setPoint(pointAt(2, 0.7, 0.0, kCorner), true));
    const int32_t id = curve.addPoint(kCorner, 0.3, 0.0);
    // 0x7fffffff is the largest int32_t, so counting on from it would leave the positive range.
    // The id has to come from the free ones below: 2 is taken, so 3 is next.
    EXPECT_EQ(id, 3);
    ASSERT_NE(curve.getPointById(id), nullptr);
    EXPECT_EQ(curve.getPointById(id)->x, 0.3);
    expectCurveInvariants(curve, "huge ids");
}

TEST(CurveParamEditing, RemoveMoveAndRetypePoints) {
    CurveParam curve = twoInnerPoints();
    EXPECT_FALSE(curve.removePoint(0));
    EXPECT_FALSE(curve.removePoint(1));
    EXPECT_FALSE(curve.removePoint(99));

    // Onto another point's x: answered true, nothing moves.
    const CurveParam before = curve;
    // A true result therefore does not prove that the point moved; a caller has to read x back to
    // know.
    EXPECT_TRUE(curve.setPointX(3, 0.6));
    EXPECT_TRUE(curve.equals(before));
    EXPECT_FALSE(curve.setPointX(0, 0.5));
    EXPECT_FALSE(curve.setPointX(99, 0.5));
    // Past its neighbour: the points reorder.
    EXPECT_TRUE(curve.setPointX(3, 0.8));
    EXPECT_EQ(curve.getPointByIndex(1)->id, 4u);
    EXPECT_EQ(curve.getPointByIndex(2)->id, 3u);
    EXPECT_EQ(curve.getPointByIndex(2)->x, 0.8);
    expectCurveInvariants(curve, "after setPointX");

    EXPECT_TRUE(curve.setPointY(1, 3.0));
    EXPECT_EQ(curve.getPointById(1)->y, 3.0);
    EXPECT_TRUE(curve.setPointY(4, -2.0));
    EXPECT_EQ(curve.getPointById(4)->y, -2.0);
    EXPECT_FALSE(curve.setPointY(99, 1.0));
    EXPECT_FALSE(curve.setPointY(-3, 1.0));
    expectCurveInvariants(curve, "after setPointY");

    // Set one at a time, an end point accepts kFree but not kMirrored. setInterpolationAll below
    // makes no such exception and does put kMirrored on the ends.
    EXPECT_FALSE(curve.setPointInterpolation(1, kMirrored));
    EXPECT_TRUE(curve.setPointInterpolation(1, kFree));
    EXPECT_TRUE(curve.setPointInterpolation(4, kMirrored));
    EXPECT_FALSE(curve.setPointInterpolation(99, kSmooth));
    EXPECT_EQ(curve.getPointInterpolation(4), kMirrored);

    curve.setInterpolationAll(kMirrored);
    EXPECT_EQ(curve.getPointInterpolation(0), kMirrored);
    EXPECT_TRUE(curve.removePoint(3));
    EXPECT_EQ(curve.getPointCount(), 3);
    EXPECT_TRUE(curve.clearPoints());
    // Clearing removes the inner points; the two end points remain.
    EXPECT_EQ(curve.getPointCount(), 2);
}

// A long random run of edits, many of them refused, must never leave the
// curve in a state that breaks its invariants.
TEST(CurveParamEditing, RandomEditsKeepTheInvariants) {
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    auto kind = [&] { return static_cast<CurveInterpolation>(random() % 4); };
    CurveParam curve("id", 0.0, 1.0, 0.0, 1.0);
    // About one pick in eight is id 1000 instead of a present point's id, so that edits aimed at
    // an unknown id get their turn.
    auto someId = [&]() -> uint32_t {
        const uint32_t count = static_cast<uint32_t>(curve.getPointCount());
        return random() % 8 == 0 ? 1000 : curve.getPointByIndex(random() % count)->id;
    };
    // Half of the picks land next to an existing point: 5e-9 away is too close, 2e-8 is just far
    // enough. Beside an end point they can also fall slightly outside [0, 1]. The rest are spread
    // over the inside.
    auto someX = [&]() {
        const uint32_t count = static_cast<uint32_t>(curve.getPointCount());
        const double near = curve.getPointByIndex(random() % count)->x;
        switch (random() % 4) {
            case 0: return near + 5e-9;
            case 1: return near - 2e-8;
            default: return 0.001 + 0.998 * unit(random);
        }
    };
    for (int step = 0; step < 4000; ++step) {
        const int op = static_cast<int>(random() % 11);
        switch (op) {
            case 0:
            case 1:
                // Moving an end point this way skips the handle rule by design.
                if (curve.addPoint(kind(), someX(), 4.0 * unit(random) - 2.0) < 2) curve.updateHandles();
                break;
            case 2: curve.removePoint(someId()); break;
            case 3: curve.setPointX(someId(), someX()); break;
            case 4: curve.setPointY(static_cast<int32_t>(someId()), 4.0 * unit(random) - 2.0); break;
            case 5: curve.setPointInterpolation(static_cast<int32_t>(someId()), kind()); break;
            case 6: {
                const CurvePoint* p = curve.getPointById(static_cast<int32_t>(someId()));
                if (!p) break;
                CurvePoint moved = *p;
                moved.interpolation = random() % 2 ? kFree : kMirrored;
                // Handles up to 0.2 to either side often reach over a neighbour or past an end, so
                // both accepted and refused spans occur.
                moved.leftX = moved.x - 0.2 * unit(random);
                moved.rightX = moved.x + 0.2 * unit(random);
                moved.leftY = unit(random);
                curve.setPoint(moved, random() % 2 == 0);
                break;
            }
            // This edit, like clearing and baking below, rewrites many points at once. It is let
            // through on few steps so that the curve can build up a varied state in between.
            case 7: if (step % 50 == 0) curve.setInterpolationAll(kind()); break;
            case 8: curve.scaleValues(2.0 * unit(random) - 1.0); break;
            case 9: if (step % 100 == 0) curve.clearPoints(); break;
            case 10:
                if (step % 40 == 0 && curve.setExpression("sin(x)+u")) {
                    curve.bakeExpression(2 + static_cast<int32_t>(random() % 8), kind());
                }
                break;
        }
        expectCurveInvariants(curve, "step " + std::to_string(step) + " op " + std::to_string(op));
        // Stops at the first broken step, whose number and operation are in the trace; later steps
        // would start from a curve that is already wrong.
        if (HasFailure()) return;
    }
}

TEST(CurveParamRange, ExpandGrowsOnlyUnlockedEnds) {
    const struct {
        uint32_t lock;
        double min, max;
    } cases[] = {{0, -0.75, 2.25}, {1, 0.0, 2.25}, {2, -0.75, 1.0}, {3, 0.0, 1.0}};
    for (const auto& c : cases) {
        CurveParam curve("id", 0.0, 1.0, -0.5, 2.0);
        curve.setRangeLock(c.lock);
        curve.expandRange();
        // Lock bit 1 holds the minimum, bit 2 the maximum. The points span -0.5 to 2, and an end
        // that is free to move goes 0.25 past them; a locked one keeps its 0 or 1.
        EXPECT_DOUBLE_EQ(curve.getMin(), c.min) << c.lock;
        EXPECT_DOUBLE_EQ(curve.getMax(), c.max) << c.lock;
    }
    CurveParam inside("id", -1.0, 3.0, -0.5, 2.0);
    inside.expandRange();
    EXPECT_EQ(inside.getMin(), -1.0);
    EXPECT_EQ(inside.getMax(), 3.0);
}

TEST(CurveParamRange, FitFollowsThePointsWithATenthMargin) {
    const struct {
        double lo, hi, min, max, fittedMin, fittedMax;
    } cases[] = {
        {0.5, 0.5, 0.0, 1.0, 0.0, 1.0},              // flat: unchanged
        {0.5, 0.504, 0.0, 1.0, 0.4966, 0.5074},      // too flat: widened to 0.01
        {0.0, 1.0, -0.05, 1.05, -0.05, 1.05},        // already inside the margins
        {0.0, 1.0, -5.0, 5.0, -0.1, 1.1},            // shrinks
        {-2.0, 2.0, 0.0, 1.0, -2.4, 2.4},            // grows
    };
    for (const auto& c : cases) {
        CurveParam curve("id", c.min, c.max, c.lo, c.hi);
        curve.fitRange();
        // For the points at -2 and 2 the margin is a tenth of 4, giving -2.4 and 2.4. For 0.5 and
        // 0.504, the height of 0.004 is widened around its middle to 0.497 and 0.507, and the
        // margin stays a tenth of the 0.004, which gives 0.4966 and 0.5074.
        EXPECT_NEAR(curve.getMin(), c.fittedMin, 1e-12) << c.lo << " " << c.hi;
        EXPECT_NEAR(curve.getMax(), c.fittedMax, 1e-12) << c.lo << " " << c.hi;
    }
    CurveParam locked("id", -5.0, 5.0, 0.0, 1.0);
    locked.setRangeLock(2);
    locked.fitRange();
    EXPECT_DOUBLE_EQ(locked.getMin(), -0.1);
    EXPECT_EQ(locked.getMax(), 5.0);
}

// Scaling the values must scale the drawn curve everywhere, user handles included.
TEST(CurveParamScale, ValuesScaleTheWholeCurve) {
    // "x+" does not parse, which leaves the curve without an expression, so evaluate gives the
    // drawn curve directly.
    CurveParam curve({{0.0, 0.2}, {0.4, 0.9}, {1.0, 0.5}}, true, "x+", 0.0, 1.0);
    CurvePoint inner = *curve.getPointByIndex(1);
    inner.interpolation = kFree;
    inner.leftX = 0.3;
    inner.leftY = 1.4;
    inner.rightX = 0.55;
    inner.rightY = -0.2;
    ASSERT_TRUE(curve.setPoint(inner, false));
    const CurveParam original = curve;
    curve.scaleValues(-2.5);
    EXPECT_DOUBLE_EQ(curve.getMin(), 0.0);
    // The range ends are multiplied in place and not swapped, so a negative factor leaves the
    // maximum below the minimum.
    EXPECT_DOUBLE_EQ(curve.getMax(), -2.5);
    for (double u = 0.0; u <= 1.0; u += 0.05) {
        EXPECT_NEAR(curve.evaluate(u), -2.5 * original.evaluate(u), 1e-12) << u;
    }
    // Without an expression scale() is scaleValues().
    CurveParam bare = original;
    bare.scale(0.5);
    EXPECT_DOUBLE_EQ(bare.getMax(), 0.5);
    EXPECT_NEAR(bare.evaluate(0.4), 0.45, 1e-15);
}

TEST(CurveParamScale, ExpressionIsWrappedWithoutLosingDigits) {
    const struct {
        double factor;
        const char* text;
    } cases[] = {{2.0, "2*(cos(x))"}, {1.0 / 3.0, "0.3333333333333333*(cos(x))"},
                 {0.00001, "0.00001*(cos(x))"}, {-1.5, "-1.5*(cos(x))"}, {1e6, "1000000*(cos(x))"}};
    for (const auto& c : cases) {
        CurveParam curve("cos", 0.0, 1.0, 0.0, 1.0);
        const CurveParam before = curve;
        curve.scale(c.factor);
        EXPECT_EQ(curve.getExpression(), c.text);
        // The points form the line from (0, 0) to (1, 1), so the expression sees x = 0.5 here.
        EXPECT_DOUBLE_EQ(curve.evaluate(0.5), c.factor * std::cos(0.5)) << c.text;
        // The factor sits in the expression, so range and points must stay as they were; scaling
        // them as well would apply it twice.
        EXPECT_EQ(curve.getMax(), 1.0);
        EXPECT_EQ(curve.getPointByIndex(1)->y, 1.0);
    }
    CurveParam curve("cos", 0.0, 1.0, 0.0, 1.0);
    curve.scale(std::nan(""));
    // A factor that is not a number is ignored. The bare name "cos" is stored with its argument
    // written out.
    EXPECT_EQ(curve.getExpression(), "cos(x)");
}

TEST(CurveParamBake, SamplesTheExpressionIntoPoints) {
    CurveParam curve("cos", 0.0, 1.0, 0.0, 1.0);
    ASSERT_TRUE(curve.bakeExpression(5, kSmooth));
    // The points now hold the cosine values, so the expression has to go back to the identity or
    // it would be applied a second time.
    EXPECT_EQ(curve.getExpression(), "id(x)");
    ASSERT_EQ(curve.getPointCount(), 5);
    for (uint32_t i = 0; i < 5; ++i) {
        const CurvePoint& p = *curve.getPointByIndex(i);
        EXPECT_DOUBLE_EQ(p.x, i * 0.25);
        EXPECT_DOUBLE_EQ(p.y, std::cos(i * 0.25));
        // Inner ids follow the sample index, 2, 3 and 4 here, while the ends keep 0 and 1. The
        // ends also stay corners whatever interpolation was asked for.
        EXPECT_EQ(p.id, i == 0 ? 0u : i == 4 ? 1u : i + 1);
        EXPECT_EQ(p.interpolation, i == 0 || i == 4 ? kCorner : kSmooth);
    }
    // The range reaches 0.1 beyond the lowest and highest sample, cos(1) and 1.
    EXPECT_DOUBLE_EQ(curve.getMin(), std::cos(1.0) - 0.1);
    EXPECT_DOUBLE_EQ(curve.getMax(), 1.1);
    expectCurveInvariants(curve, "baked");

    CurveParam two("x*u", 0.0, 1.0, 0.0, 1.0);
    ASSERT_TRUE(two.bakeExpression(2, kCorner));
    EXPECT_EQ(two.getPointCount(), 2);
    // Two samples keep just the ends, so the middle gives 0.5 where x*u itself would give 0.25.
    // One sample could not supply both ends and is refused.
    EXPECT_DOUBLE_EQ(two.evaluate(0.5), 0.5);  // the line from x·u at 0 and 1
    EXPECT_FALSE(two.bakeExpression(1, kCorner));
}

TEST(CurveParamBake, RefusesCurvesThatDependOnOtherLetters) {
    CurveParam timed("x*t", 0.0, 1.0, 0.0, 1.0);
    const CurveParam before = timed;
    // Fixed points cannot follow a value such as t that changes from one evaluation to the next.
    EXPECT_FALSE(timed.bakeExpression(5, kSmooth));
    EXPECT_TRUE(timed.equals(before));

    CurveParam bare({{0.0, 0.0}, {1.0, 1.0}}, true, "x+", 0.0, 1.0);
    const CurveParam bareBefore = bare;
    // With no expression there is nothing to sample, which counts as success and leaves the points
    // alone.
    EXPECT_TRUE(bare.bakeExpression(5, kSmooth));
    EXPECT_TRUE(bare.equals(bareBefore));
}

TEST(CurveParamBake, PositionsAtTheEndsOrTooCloseAreSkipped) {
    CurveParam curve("x+1", 0.0, 1.0, 0.0, 1.0);
    // 0 and 1 are already the end points, 5e-9 is too close to 0, and 0.5 + 1e-9 too close to 0.5.
    // That leaves 0.5 and 0.75 between the ends.
    ASSERT_TRUE(curve.bakeExpressionAt({0.0, 5e-9, 0.5, 0.5 + 1e-9, 0.75, 1.0}, kCorner));
    ASSERT_EQ(curve.getPointCount(), 4);
    // Counting starts at 2 for the first position, so 0.5 as the third gets 4 and 0.75 as the
    // fifth gets 6, although the ones between them were skipped.
    EXPECT_EQ(curve.getPointByIndex(1)->id, 4u);  // ids count every position
    EXPECT_EQ(curve.getPointByIndex(2)->id, 6u);
    EXPECT_DOUBLE_EQ(curve.getPointByIndex(2)->y, 1.75);
    expectCurveInvariants(curve, "positions");
}

TEST(CurveParamBake, HugeCountsAreCapped) {
    CurveParam curve("x*x", 0.0, 1.0, 0.0, 1.0);
    ASSERT_TRUE(curve.bakeExpression(std::numeric_limits<int32_t>::max(), kCorner));
    EXPECT_EQ(curve.getPointCount(), 1000000);
    // A million points lie about 1e-6 apart, still well over the minimum gap, and straight lines
    // that short miss x*x by less than 1e-12.
    EXPECT_NEAR(curve.evaluate(0.3), 0.09, 1e-9);
}

TEST(CurveParamExceeds, LooksAtInnerPointsOnly) {
    CurveParam curve("id", 0.0, 1.0, 0.0, 5.0);
    // The last end point is at 5, far above the limit, but does not count.
    EXPECT_FALSE(curve.exceeds(1.0));
    curve.addPoint(kSmooth, 0.5, -1.5);
    // The size of the value counts, not its sign, and a value exactly at the limit does not exceed
    // it.
    EXPECT_TRUE(curve.exceeds(1.0));
    EXPECT_FALSE(curve.exceeds(1.5));
}
