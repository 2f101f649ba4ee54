// The curve area's popup menu: what it offers over a knot and over empty
// space, and what each choice does. Knot pixels as in CurveEditorHost: the
// start at (1, 50), a knot at (0.5, 0.5) at (50, 25).
#include <gtest/gtest.h>

#include "CurveEditorHost.h"
#include "PopupMenu.h"

namespace {

using Editor = CurveEditorHost;

// What both sorts of menu end with, over a knot and over empty space. The text holds for a curve
// with range lock 0, which puts the check on 900031, and with an expression, which leaves 900026
// enabled.
const char* const kTail =
    "separator\n"
    "900026 \"S10099\"\n"
    "900027 \"S10100\"\n"
    "  900028 \"S10101\"\n"
    "  900029 \"S10102\"\n"
    "  900030 \"S10103\"\n"
    "  900031 \"S10104\" checked\n"
    "900035 \"S10107\"\n";

// Inner knots 2, 3 and 4 at x 0.25, 0.5 and 0.75 on the line y = x.
sylvo::CurveParam fiveKnots() {
    // The ends hold ids 0 and 1, so the inner knots count from 2 in order of x.
    return sylvo::CurveParam({{0.0, 0.0}, {0.25, 0.25}, {0.5, 0.5}, {0.75, 0.75}, {1.0, 1.0}}, true, "id", 0.0, 1.0);
}

// Starts each test with an open editor showing threeKnots(). A test presses through rightPress,
// then compares the menu text, the curve and the recorder with what the press should have caused.
struct Popup : ::testing::Test {
    void SetUp() override {
        // open comes first because it makes the gui and the area that give and the presses use.
        e.open();
        e.give(threeKnots());
    }
    // A right press at (x, y) answered with `choice`; the menu as text.
    std::string rightPress(int32_t x, int32_t y, int32_t choice = 0) {
        // The answer has to be in place before the press, since the menu is shown and answered
        // inside press itself. Clearing the recorder lets a test count the popups and messages of
        // this press alone.
        e.host.controls.popupChoice = choice;
        e.host.recorder.popups.clear();
        e.host.recorder.areaMessages.clear();
        e.host.recorder.dialogMessages.clear();
        // Taken just before the press, so that redraws + 1 afterwards means exactly one redraw.
        redraws = e.area->redraws;
        EXPECT_TRUE(e.area->press(c4d::BFM_INPUT_MOUSERIGHT, x, y));
        // With no popup, or more than one, the text is empty and a comparison with an expected
        // menu fails.
        if (e.host.recorder.popups.size() != 1) return "";
        return host::printMenu(e.host.recorder.popups[0].menu);
    }
    // The submenu of `id` in the last menu, as text.
    std::string submenu(c4d::Long id) const {
        // Printing starts at depth 1, which gives the lines the same two-space indent they have
        // inside the whole menu.
        return host::printMenu(e.host.recorder.popups.back().menu.GetContainer(id), 1);
    }
    const sylvo::CurvePoint* knot(int32_t id) { return e.curve().getPointById(id); }
    Editor e;
    // The area's redraw count just before the last right press.
    int redraws = 0;
};

// The start knot lies at (1, 50), so a press at (3, 47) is two and three pixels off and still hits
// it. The knot is a corner, hence the check on 900022.
TEST_F(Popup, OverAnEndKnotDeleteAndMirroredAreDisabled) {
    EXPECT_EQ(rightPress(3, 47),
              std::string("900000 \"S10074\" disabled\n"
                          "900021 \"S10094\"\n"
                          "  900022 \"S10095\" checked\n"
                          "  900023 \"S10096\"\n"
                          "  900024 \"S10097\" disabled\n"
                          "  900025 \"S10098\"\n"
                          "900001 \"S10075\"\n"
                          "  900005 \"2.0\"\n"
                          "  900006 \"1.0\"\n"
                          "  900007 \"0.5\"\n"
                          "  900008 \"0.0\"\n"
                          "  900009 \"-0.5\"\n"
                          "  900010 \"-1.0\"\n"
                          "  900011 \"-2.0\"\n") +
                  kTail);
    const host::PopupCall& call = e.host.recorder.popups[0];
    // The menu is placed by the MOUSEPOS marker in both directions, not by the coordinates of the
    // press.
    EXPECT_FALSE(call.withDialog);
    EXPECT_EQ(call.x, c4d::MOUSEPOS);
    EXPECT_EQ(call.y, c4d::MOUSEPOS);
    EXPECT_EQ(call.flags, 72);
}

// The press at (53, 28) is three pixels off the knot at (50, 25) both ways. Mirrored, which an end
// knot cannot take, is here both enabled and checked.
TEST_F(Popup, OverAnInnerKnotEverythingIsEnabledAndItsTypeChecked) {
    sylvo::CurveParam c = threeKnots();
    ASSERT_TRUE(c.setPointInterpolation(2, sylvo::CurveInterpolation::Mirrored));
    e.give(c);
    const std::string menu = rightPress(53, 28);
    // The comparison stops before the preset submenu, as the presets and the tail do not depend on
    // which knot was hit.
    EXPECT_EQ(menu.substr(0, menu.find("900001")),
              "900000 \"S10074\"\n"
              "900021 \"S10094\"\n"
              "  900022 \"S10095\"\n"
              "  900023 \"S10096\"\n"
              "  900024 \"S10097\" checked\n"
              "  900025 \"S10098\"\n");
    // Handles play no part and neither does the selection.
    EXPECT_TRUE(e.ua().selection.empty());
}

// (20, 10) is far from the knots at (1, 50), (50, 25) and (100, 1). The delete, type and preset
// entries give way to four add entries, one for each interpolation kind, and none of them is
// checked.
TEST_F(Popup, OverEmptySpaceItOffersAddingAKnot) {
    EXPECT_EQ(rightPress(20, 10), std::string("900015 \"S10089\"\n"
                                              "  900016 \"S10090\"\n"
                                              "  900017 \"S10091\"\n"
                                              "  900018 \"S10092\"\n"
                                              "  900019 \"S10093\"\n") +
                                      kTail);
}

TEST_F(Popup, PresetsFollowTheUnitAndLeaveOutWhatLiesBeyondALockedEnd) {
    // The degree sign as the single Latin-1 byte B0. Keeping it in a string of its own stops a
    // digit or letter after it from being taken into the hex escape.
    const std::string deg = " \xB0";
    struct Case {
        c4d::Long unit;
        // A bit mask: 1 locks the minimum, 2 the maximum, 3 both. A free end filters nothing on
        // its side.
        uint32_t lock;
        // Limits in curve units, which for unit 2 are radians. With the maximum locked at 2, 90
        // degrees (1.571) stays and 180 degrees (3.142) goes, while the free minimum lets -222.492
        // degrees (-3.883) stay.
        double min, max;
        std::string entries;
    } cases[] = {
        {2, 2, 0.0, 2.0,
         "  900004 \"90" + deg + "\"\n  900008 \"0" + deg + "\"\n  900012 \"-90" + deg + "\"\n  900013 \"-180" + deg +
             "\"\n  900014 \"-222.492" + deg + " (phi)\"\n"},
        {2, 0, 0.0, 2.0,
         "  900002 \"222.492" + deg + " (phi)\"\n  900003 \"180" + deg + "\"\n  900004 \"90" + deg +
             "\"\n  900008 \"0" + deg + "\"\n  900012 \"-90" + deg + "\"\n  900013 \"-180" + deg +
             "\"\n  900014 \"-222.492" + deg + " (phi)\"\n"},
        {1, 0, 0.0, 1.0,
         "  900005 \"200 %\"\n  900006 \"100 %\"\n  900007 \"50 %\"\n  900008 \"0 %\"\n  900009 \"-50 %\"\n"
         "  900010 \"-100 %\"\n  900011 \"-200 %\"\n"},
        {3, 0, 0.0, 1.0,
         "  900005 \"200 m\"\n  900006 \"100 m\"\n  900007 \"50 m\"\n  900008 \"0 m\"\n  900009 \"-50 m\"\n"
         "  900010 \"-100 m\"\n  900011 \"-200 m\"\n"},
        // Values equal to the locked ends stay.
        {5, 3, -1.0, 1.0, "  900006 \"1.0\"\n  900007 \"0.5\"\n  900008 \"0.0\"\n  900009 \"-0.5\"\n  900010 \"-1.0\"\n"},
        {0, 1, -0.5, 1.0,
         "  900005 \"2.0\"\n  900006 \"1.0\"\n  900007 \"0.5\"\n  900008 \"0.0\"\n  900009 \"-0.5\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        e.ua().unit = c.unit;
        sylvo::CurveParam curve = threeKnots();
        curve.setRangeLock(c.lock);
        // A lock does not stop these setters: with lock 2 the 90 degree preset is offered because
        // the maximum has moved from 1 to 2.
        curve.setMin(c.min);
        curve.setMax(c.max);
        e.give(curve);
        // The range decides where the start knot is drawn: on -1 to 1 its y of 0 lies halfway up.
        // The pixel is therefore asked of the area, after the curve has been given.
        c4d::Long px = 0, py = 0;
        e.ua().curveToPixel(0.0, 0.0, px, py);
        rightPress(px, py);
        EXPECT_EQ(submenu(900001), c.entries);
    }
}

TEST_F(Popup, TheLockSubmenuChecksTheCurrentLockAndBakeNeedsAnExpression) {
    // The entries run against the lock value: lock 3 is 900028, lock 2 is 900029, lock 1 is 900030
    // and lock 0 is 900031.
    for (uint32_t lock = 0; lock < 4; ++lock) {
        sylvo::CurveParam c = threeKnots();
        c.setRangeLock(lock);
        e.give(c);
        rightPress(20, 10);
        const std::string locks = submenu(900027);
        EXPECT_EQ(std::count(locks.begin(), locks.end(), '\n'), 4);
        // First and last occurrence agree when there is one check, but also when there is none, so
        // the next expectation is needed to show that the right entry has it.
        EXPECT_EQ(locks.find("checked"), locks.rfind("checked"));
        EXPECT_NE(locks.find(std::to_string(900028 + (3 - lock)) + " \"S" + std::to_string(10101 + (3 - lock)) +
                             "\" checked"),
                  std::string::npos);
    }
    e.give(sylvo::CurveParam({}, true, "", 0.0, 1.0));
    EXPECT_NE(rightPress(20, 10).find("900026 \"S10099\" disabled\n"), std::string::npos);
}

TEST_F(Popup, DeleteRemovesTheKnotAndTheSelectedOnesButNeverAnEnd) {
    struct Case {
        int32_t x, y;  // the pressed knot
        // Ids selected before the press. The pressed knot need not be among them: in the first
        // case knot 3 is pressed, 2 and 4 are selected, and all three go.
        std::set<int32_t> selection;
        std::vector<int32_t> left;  // inner ids after the choice
    } cases[] = {
        {50, 25, {2, 4}, {}},
        {1, 50, {0, 3}, {2, 4}},   // on the start: only the selected inner knot goes
        {50, 25, {9}, {2, 4}},     // a stale id is refused by the curve
    };
    for (const Case& c : cases) {
        e.give(fiveKnots());
        e.ua().selection = c.selection;
        rightPress(c.x, c.y, 900000);
        std::vector<int32_t> left;
        // Points are indexed in order of x, so leaving out the first and the last index leaves the
        // inner knots.
        for (int32_t i = 1; i + 1 < e.curve().getPointCount(); ++i) {
            left.push_back(static_cast<int32_t>(e.curve().getPointByIndex(static_cast<uint32_t>(i))->id));
        }
        EXPECT_EQ(left, c.left);
        // The selection is emptied even where it held an end or a stale id that was not deleted.
        EXPECT_TRUE(e.ua().selection.empty());
        // One redraw and one area message for the whole choice, however many knots it removed.
        EXPECT_EQ(e.area->redraws, redraws + 1);
        ASSERT_EQ(e.host.recorder.areaMessages.size(), 1u);
        EXPECT_TRUE(e.carriesCurrentValue(e.sent().at(0).message));
    }
}

// Each case builds the expected curve with the curve's own setters and compares it with what the
// menu choice made. For phi, y becomes 3.8832221 and the free maximum grows by a tenth of that, to
// about 4.2715.
TEST_F(Popup, EveryOtherChoiceChangesTheCurveAsItsOperationDoes) {
    struct Case {
        const char* what;
        sylvo::CurveParam (*before)();
        int32_t x, y, choice;
        sylvo::CurveParam (*after)();
    } cases[] = {
        {"preset under a double lock", [] { auto c = threeKnots(); c.setRangeLock(3); return c; }, 50, 25, 900006,
         [] { auto c = threeKnots(); c.setRangeLock(3); c.setPointY(2, 1.0); return c; }},
        // y 2 grows the free maximum by a tenth of the span 0 to 2.
        {"preset with a free end", threeKnots, 50, 25, 900005,
         [] { auto c = threeKnots(); c.setPointY(2, 2.0); c.setMax(2.2); return c; }},
        {"phi", threeKnots, 50, 25, 900002,
         [] { auto c = threeKnots(); c.setPointY(2, 3.8832221); c.setMax(3.8832221 + 0.1 * 3.8832221); return c; }},
        // (26, 11): u = 25/100, v = 1 - 10/50, by W and H as a Ctrl click.
        {"add a free knot", threeKnots, 26, 11, 900019,
         [] { auto c = threeKnots(); c.addPoint(sylvo::CurveInterpolation::Free, 0.25, 0.8); return c; }},
        {"type", threeKnots, 50, 25, 900025,
         [] { auto c = threeKnots(); c.setPointInterpolation(2, sylvo::CurveInterpolation::Free); return c; }},
        {"lock the maximum", threeKnots, 20, 10, 900029, [] { auto c = threeKnots(); c.setRangeLock(2); return c; }},
        {"lock nothing", [] { auto c = threeKnots(); c.setRangeLock(3); return c; }, 20, 10, 900031, threeKnots},
        // Points 0 to 1 with a margin of 0.1.
        {"fit", [] { auto c = threeKnots(); c.setMin(-5.0); c.setMax(5.0); return c; }, 20, 10, 900035,
         [] { auto c = threeKnots(); c.setMin(-0.1); c.setMax(1.1); return c; }},
        {"a knot choice over empty space", threeKnots, 20, 10, 900000, threeKnots},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        e.give(c.before());
        rightPress(c.x, c.y, c.choice);
        EXPECT_TRUE(sameCurve(e.curve(), c.after()));
        // Also asked of the case that leaves the curve as it was: an entry that finds no knot to
        // act on still redraws and sends its message.
        EXPECT_EQ(e.area->redraws, redraws + 1);
        ASSERT_EQ(e.host.recorder.areaMessages.size(), 1u);
        // The message is compared with the editor's present curve, so one holding the curve from
        // before the edit would fail.
        EXPECT_TRUE(e.carriesCurrentValue(e.sent().at(0).message));
    }
}

// Eighteen samples and the two kept ends make 20 points, spaced 1/19 apart in x.
TEST_F(Popup, BakingReplacesTheInnerKnotsByEighteenSamples) {
    sylvo::CurveParam c = threeKnots();
    ASSERT_TRUE(c.setExpression("x*2"));
    e.give(c);
    rightPress(20, 10, 900026);
    EXPECT_EQ(e.curve().getPointCount(), 20);
    // The doubling now sits in the knots, so the expression must fall back to the identity. Were
    // x*2 kept, the curve would be doubled twice.
    EXPECT_EQ(e.curve().getExpression(), "id(x)");
    // The knot at i / 19 holds twice the old curve there; the ends 0 and 2.
    EXPECT_DOUBLE_EQ(e.curve().getPointByIndex(19)->y, 2.0);
    EXPECT_DOUBLE_EQ(e.curve().getPointByIndex(1)->x, 1.0 / 19);
    // c is the test's own curve from before the baking. evaluateSpline leaves out its expression,
    // so the factor 2 is put in by hand.
    EXPECT_DOUBLE_EQ(e.curve().getPointByIndex(1)->y, 2.0 * c.evaluateSpline(1.0 / 19));
}

// The host answers 0 when no entry is chosen. Curve, selection and redraw count stay, yet the
// message still goes out once.
TEST_F(Popup, DismissingSendsTheMessageWithoutARedraw) {
    e.ua().selection = {2};
    rightPress(50, 25, 0);
    EXPECT_TRUE(sameCurve(e.curve(), threeKnots()));
    EXPECT_EQ(e.ua().selection, std::set<int32_t>{2});
    EXPECT_EQ(e.area->redraws, redraws);
    ASSERT_EQ(e.host.recorder.areaMessages.size(), 1u);
    ASSERT_EQ(e.sent().size(), 1u);
    EXPECT_TRUE(e.carriesCurrentValue(e.sent()[0].message));
}

}  // namespace
