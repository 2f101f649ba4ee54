// Mouse input on the curve area, scripted: picking, selection, drags and
// Ctrl clicks. On the 102 x 52 area the curve position (x, y) on the range
// 0 to 1 lies at (trunc(1 + 99 x), trunc(1 + 49 (1 - y))), and a drag of
// (dx, dy) pixels moves by dx / 99 and dy / 49 of the range.
#include <gtest/gtest.h>

#include "CurveEditorHost.h"

namespace {

using Editor = CurveEditorHost;
using Poll = host::InputPoll;

constexpr int32_t kLeft = c4d::BFM_INPUT_MOUSELEFT;

Poll down(int32_t x, int32_t y, bool shift = false) { return {true, x, y, shift, false}; }

// threeKnots with the inner knot given user handles at (0.4, 0.3) and
// (0.6, 0.7), pixels (40, 35) and (60, 15).
sylvo::CurveParam withHandles(sylvo::CurveInterpolation type) {
    sylvo::CurveParam c = threeKnots();
    sylvo::CurvePoint p = *c.getPointById(2);
    p.interpolation = type;
    p.leftX = 0.4, p.leftY = 0.3, p.rightX = 0.6, p.rightY = 0.7;
    c.setPoint(p, false);
    return c;
}

struct Input : ::testing::Test {
    void SetUp() override {
        e.open();
        e.give(threeKnots());
    }
    // A left press at (x, y) with the polls that follow it.
    bool press(int32_t x, int32_t y, std::vector<Poll> polls = {}, int32_t qualifier = 0, bool twice = false) {
        e.host.controls.inputScript.assign(polls.begin(), polls.end());
        e.host.recorder.areaMessages.clear();
        e.host.recorder.dialogMessages.clear();
        return e.area->press(kLeft, x, y, qualifier, twice);
    }
    const sylvo::CurvePoint& knot(int32_t id) { return *e.curve().getPointById(id); }
    // One area message (the action of gadget 10052) and so one parent message.
    void expectOneMessage() {
        ASSERT_EQ(e.host.recorder.areaMessages.size(), 1u);
        const c4d::BaseContainer& m = e.host.recorder.areaMessages[0].message;
        EXPECT_EQ(m.GetId(), c4d::BFM_ACTION);
        EXPECT_EQ(m.GetLong(c4d::BFM_ACTION_ID), CurveGui::AREA);
        EXPECT_TRUE(m.GetBool(c4d::BFM_ACTION_VALCHG));
        ASSERT_EQ(e.sent().size(), 1u);
        EXPECT_TRUE(e.carriesCurrentValue(e.sent()[0].message));
    }
    void expectNoMessage() {
        EXPECT_TRUE(e.host.recorder.areaMessages.empty());
        EXPECT_TRUE(e.sent().empty());
    }
    Editor e;
};

TEST_F(Input, AKnotIsHitWithinFourPixelsOnBothAxes) {
    // The inner knot lies at (50, 25).
    struct Case {
        int32_t x, y;
        bool hit;
    } cases[] = {{54, 25, true}, {46, 29, true}, {54, 21, true}, {55, 25, false},
                 {45, 25, false}, {50, 30, false}, {50, 20, false}, {55, 30, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.y));
        e.ua().selection.clear();
        EXPECT_TRUE(press(c.x, c.y));
        EXPECT_EQ(e.ua().selection, c.hit ? std::set<int32_t>{2} : std::set<int32_t>{});
        if (c.hit) {
            expectOneMessage();
        } else {
            expectNoMessage();
        }
    }
}

TEST_F(Input, PressesWithoutAPointOrAnotherButtonAreNotTaken) {
    EXPECT_FALSE(e.area->press(c4d::BFM_INPUT_MOUSELEFT + 7, 50, 25));
    c4d::BaseContainer keyboard(c4d::BFM_INPUT);
    keyboard.SetLong(c4d::BFM_INPUT_DEVICE, c4d::BFM_INPUT_KEYBOARD);
    keyboard.SetLong(c4d::BFM_INPUT_CHANNEL, kLeft);
    keyboard.SetLong(c4d::BFM_INPUT_VALUE, 1);
    EXPECT_FALSE(e.ua().InputEvent(keyboard));
    c4d::BaseContainer release(c4d::BFM_INPUT);
    release.SetLong(c4d::BFM_INPUT_DEVICE, c4d::BFM_INPUT_MOUSE);
    release.SetLong(c4d::BFM_INPUT_CHANNEL, kLeft);
    EXPECT_FALSE(e.ua().InputEvent(release));
    CurveUserArea detached(0, nullptr);
    EXPECT_FALSE(detached.InputEvent(keyboard));
    detached.DrawMsg(0, 0, 10, 10, c4d::BaseContainer());
    expectNoMessage();
}

TEST_F(Input, HandlesOfSelectedKnotsWithUserHandlesArePickedFirst) {
    struct Case {
        const char* what;
        sylvo::CurveInterpolation type;
        bool selected;
        // After a press at the left handle (40, 35) and a drag 10 pixels left.
        double leftX, rightX, rightY;
        bool dragging;
    } cases[] = {
        // leftX 0.4 - 10/99; mirrored: rightX = 2 * 0.5 - leftX, rightY = 2 * 0.5 - 0.3.
        {"mirrored", sylvo::CurveInterpolation::Mirrored, true, 0.4 - 10.0 / 99, 0.6 + 10.0 / 99, 0.7, false},
        {"free", sylvo::CurveInterpolation::Free, true, 0.4 - 10.0 / 99, 0.6, 0.7, false},
        {"unselected", sylvo::CurveInterpolation::Mirrored, false, 0.4, 0.6, 0.7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        e.give(withHandles(c.type));
        e.ua().selection.clear();
        if (c.selected) e.ua().selection = {2};
        press(40, 35, {down(30, 35)});
        EXPECT_DOUBLE_EQ(knot(2).leftX, c.leftX);
        EXPECT_DOUBLE_EQ(knot(2).rightX, c.rightX);
        EXPECT_DOUBLE_EQ(knot(2).rightY, c.rightY);
        EXPECT_DOUBLE_EQ(knot(2).x, 0.5);
        EXPECT_EQ(e.ua().selection, c.selected ? std::set<int32_t>{2} : std::set<int32_t>{});
    }
}

TEST_F(Input, TheRightHandleMovesVerticallyAndMirrorsTheLeftForMirroredKnots) {
    e.give(withHandles(sylvo::CurveInterpolation::Mirrored));
    e.ua().selection = {2};
    // From (60, 15) 7 pixels down: rightY 0.7 - 7/49, leftY = 1 - rightY.
    press(60, 15, {down(60, 22)});
    EXPECT_DOUBLE_EQ(knot(2).rightY, 0.7 - 7.0 / 49);
    EXPECT_DOUBLE_EQ(knot(2).leftY, 1.0 - (0.7 - 7.0 / 49));
    EXPECT_DOUBLE_EQ(knot(2).y, 0.5);
    expectOneMessage();
}

TEST_F(Input, HandlesOfSmoothKnotsAndHiddenEndHandlesCannotBePicked) {
    // A smooth knot's handles: nothing lies within reach but the handles.
    e.ua().selection = {2};
    const sylvo::CurvePoint smooth = knot(2);
    c4d::Long hx = 0, hy = 0;
    e.ua().curveToPixel(smooth.leftX, smooth.leftY, hx, hy);
    ASSERT_GT(std::abs(hx - 50), 4);
    EXPECT_TRUE(press(hx, hy, {down(hx - 10, hy)}));
    EXPECT_TRUE(sameCurve(e.curve(), threeKnots()));
    expectNoMessage();

    // A selected free start knot with both handles on it: its left handle
    // is not drawn and cannot leave x = 0, so the press takes the right one,
    // which a drag to the right pulls out.
    sylvo::CurveParam c = threeKnots();
    ASSERT_TRUE(c.setPointInterpolation(0, sylvo::CurveInterpolation::Free));
    e.give(c);
    e.ua().selection = {0};
    press(1, 50, {down(11, 50)});
    EXPECT_DOUBLE_EQ(knot(0).rightX, 10.0 / 99);
    EXPECT_DOUBLE_EQ(knot(0).leftX, 0.0);
}

TEST_F(Input, PlainAndShiftClicksSetTheSelection) {
    struct Case {
        std::set<int32_t> before;
        bool shift;
        std::set<int32_t> after;
    } cases[] = {
        {{0, 1}, false, {2}},
        {{0, 1}, true, {0, 1, 2}},
        {{0, 2}, true, {0, 2}},
        {{9}, true, {2, 9}},  // a stale id stays in the set
    };
    for (const Case& c : cases) {
        e.ua().selection = c.before;
        press(50, 25, {Poll{false, 50, 25, c.shift, false}});
        EXPECT_EQ(e.ua().selection, c.after);
    }
    // Shift comes from the input state, not from the event's qualifier.
    e.ua().selection = {0};
    press(50, 25, {}, c4d::QSHIFT);
    EXPECT_EQ(e.ua().selection, std::set<int32_t>{2});
}

TEST_F(Input, AOnePollDragMovesTheKnotByThePixelsOverTheInnerSize) {
    struct Case {
        const char* what;
        uint32_t lock;
        int32_t toX, toY;
        double x, y;      // the knot after the drag
        double min, max;  // the range after the release
    } cases[] = {
        // x 0.5 + 10/99, y 0.5 + 10/49; all within the range.
        {"free", 0, 60, 15, 0.5 + 10.0 / 99, 0.5 + 10.0 / 49, 0.0, 1.0},
        // y 0.5 + 40/49 = 1.316...; the range grows by a tenth of 0 to y.
        {"above the range", 0, 50, -15, 0.5, 0.5 + 40.0 / 49, 0.0, (0.5 + 40.0 / 49) * 1.1},
        {"maximum locked", 2, 50, -15, 0.5, 1.0, 0.0, 1.0},
        {"minimum locked", 1, 50, 65, 0.5, 0.0, 0.0, 1.0},
        {"both locked", 3, 50, -15, 0.5, 1.0, 0.0, 1.0},
        // y 0.5 - 40/49 = -0.316...; the minimum grows by a tenth of the span y to 1.
        {"below, maximum locked", 2, 50, 65, 0.5, 0.5 - 40.0 / 49, (0.5 - 40.0 / 49) - 0.1 * (1.0 - (0.5 - 40.0 / 49)),
         1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sylvo::CurveParam curve = threeKnots();
        curve.setRangeLock(c.lock);
        e.give(curve);
        EXPECT_TRUE(press(50, 25, {down(c.toX, c.toY)}));
        EXPECT_DOUBLE_EQ(knot(2).x, c.x);
        EXPECT_DOUBLE_EQ(knot(2).y, c.y);
        EXPECT_DOUBLE_EQ(e.curve().getMin(), c.min);
        EXPECT_DOUBLE_EQ(e.curve().getMax(), c.max);
        EXPECT_FALSE(e.ua().dragging);
        EXPECT_EQ(e.ua().draggedId, 3);  // the point count
        expectOneMessage();
    }
}

TEST_F(Input, TheSelectedKnotsMoveTogetherAndStaleIdsAreSkipped) {
    e.ua().selection = {1, 2, 9};
    // Shift keeps the selection; 5 pixels down moves both knots by 5/49.
    press(50, 25, {Poll{true, 50, 30, true, false}});
    EXPECT_DOUBLE_EQ(knot(2).y, 0.5 - 5.0 / 49);
    EXPECT_DOUBLE_EQ(knot(1).y, 1.0 - 5.0 / 49);
    EXPECT_EQ(e.curve().getPointCount(), 3);
    expectOneMessage();
}

TEST_F(Input, AMoveBelowTheThresholdIsDroppedNotGathered) {
    // W - 1 = 20000: one pixel is 5e-5 of the width, two are 1e-4, neither above 1e-4.
    e.area->width = 20003;
    // The inner knot at px = 1 + 0.5 * 20000.
    press(10001, 25, {down(10002, 25), down(10003, 25), down(10005, 25)});
    EXPECT_DOUBLE_EQ(knot(2).x, 0.5);
    press(10001, 25, {down(10004, 25)});
    EXPECT_DOUBLE_EQ(knot(2).x, 0.5 + 3.0 / 20000);
}

TEST_F(Input, ARefusedWriteBackLeavesTheKnotAndTheDragGoesOn) {
    const int redraws = e.area->redraws;
    // 100 pixels right takes x beyond 1: refused. The next pass moves 10 from
    // there: the refused move is not carried over.
    press(50, 25, {down(150, 25), down(160, 25)});
    EXPECT_DOUBLE_EQ(knot(2).x, 0.5 + 10.0 / 99);
    EXPECT_EQ(e.area->redraws, redraws + 1);
    expectOneMessage();
}

TEST_F(Input, CtrlClicksAddAKnotOrMoveAnEndByWAndH) {
    struct Case {
        int32_t x, y;
        int32_t count;
        int32_t id;
        double knotX, knotY;
    } cases[] = {
        {1, 26, 3, 0, 0.0, 0.5},      // u = 0: the first end, v = 1 - 25/50
        {101, 26, 3, 1, 1.0, 0.5},    // u = 100/100: the last end, by its border pixel
        {100, 26, 4, 3, 0.99, 0.5},   // the drawn end pixel: u = 99/100, a new knot
        {26, 11, 4, 3, 0.25, 0.8},    // u = 25/100, v = 1 - 10/50
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        e.give(threeKnots());
        e.ua().selection = {2};
        const int redraws = e.area->redraws;
        EXPECT_TRUE(press(c.x, c.y, {down(0, 0)}, c4d::QCTRL));
        EXPECT_EQ(e.curve().getPointCount(), c.count);
        EXPECT_DOUBLE_EQ(knot(c.id).x, c.knotX);
        EXPECT_DOUBLE_EQ(knot(c.id).y, c.knotY);
        if (c.id > 1) {
            EXPECT_EQ(knot(c.id).interpolation, sylvo::CurveInterpolation::Smooth);
        }
        EXPECT_EQ(e.ua().selection, std::set<int32_t>{2});
        EXPECT_EQ(e.host.controls.inputScript.size(), 1u);  // no drag
        EXPECT_EQ(e.area->redraws, redraws + 1);
        expectOneMessage();
    }
}

TEST_F(Input, ADoubleClickIsTakenWithoutEffect) {
    EXPECT_TRUE(press(50, 25, {down(60, 25)}, 0, true));
    EXPECT_TRUE(e.ua().selection.empty());
    EXPECT_TRUE(sameCurve(e.curve(), threeKnots()));
    expectNoMessage();
}

TEST_F(Input, EveryScriptEndsTheDragAndAFailedReadEndsItAsARelease) {
    std::vector<Poll> held(500, down(50, 25));
    EXPECT_TRUE(press(50, 25, held));
    EXPECT_TRUE(e.host.controls.inputScript.empty());
    expectOneMessage();

    press(50, 25, {down(60, 25), Poll{true, 0, 0, false, true}, down(70, 25)});
    EXPECT_DOUBLE_EQ(knot(2).x, 0.5 + 10.0 / 99);
    EXPECT_EQ(e.host.controls.inputScript.size(), 1u);
    EXPECT_FALSE(e.ua().dragging);
    expectOneMessage();
}

TEST_F(Input, ATinyAreaChangesNothing) {
    for (const auto& [w, h] : {std::pair{2, 52}, std::pair{102, 3}}) {
        e.area->width = w;
        e.area->height = h;
        EXPECT_TRUE(press(1, 1, {down(1, 1)}, c4d::QCTRL));
        EXPECT_TRUE(press(0, 0, {down(1, 1)}));
        EXPECT_TRUE(e.area->press(c4d::BFM_INPUT_MOUSERIGHT, 0, 0));
        EXPECT_TRUE(sameCurve(e.curve(), threeKnots()));
        EXPECT_TRUE(e.host.recorder.popups.empty());
        expectNoMessage();
    }
}

TEST_F(Input, TheMultipleValuesStateStillEdits) {
    e.give(threeKnots(), 1);
    press(50, 25, {down(50, 20)});
    EXPECT_DOUBLE_EQ(knot(2).y, 0.5 + 5.0 / 49);
    expectOneMessage();
}

}  // namespace
