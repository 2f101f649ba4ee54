// The curve editor's dialog: its layout in each mode, its fields, their
// commands and the action messages that hand each edit to the parent.
#include <gtest/gtest.h>

#include "CurveEditorHost.h"
#include "c4d/Description.h"

namespace {

using Editor = CurveEditorHost;

// The printed layout of a dialog that was never switched: one outer group with the drawing area in
// it. Mode 0 gives exactly this text.
const char* const kAreaOnly =
    "group 10062 flags 56 columns 1 rows 0 title \"\"\n"
    "  userarea 10052 flags 56 size 280x45 attached\n";

TEST(CurveEditorDialog, ModesZeroAndOneShowTheAreaAloneAndModeTwoAddsTheRows) {
    for (c4d::Long mode : {c4d::LAYOUTMODE_NONE, c4d::LAYOUTMODE_MINIMIZED}) {
        Editor e;
        e.open(mode);
        // Mode 1 was switched to, so its layout went into the flushed group.
        const std::string expected = mode == 0 ? std::string(kAreaOnly)
                                               : "group 10062 flags 56 columns 1 rows 0 title \"\"\n"
                                                 "  group 10062 flags 56 columns 1 rows 0 title \"\"\n"
                                                 "    userarea 10052 flags 56 size 280x45 attached\n";
        EXPECT_EQ(e.dialog->print(), expected) << mode;
    }
    Editor e;
    e.open(c4d::LAYOUTMODE_MAXIMIZED);
    // With nothing selected, the two knot fields are disabled at 0. The range fields show the
    // default curve's 0 and 1, and the text field its expression. The three rows share group id
    // 10063, so a row can't be told from the others by its id alone.
    EXPECT_EQ(e.dialog->print(),
              "group 10062 flags 56 columns 1 rows 0 title \"\"\n"
              "  group 10062 flags 56 columns 1 rows 0 title \"\"\n"
              "    userarea 10052 flags 56 size 280x45 attached\n"
              "    group 10063 flags 8 columns 0 rows 1 title \"\"\n"
              "      text 10065 flags 0 size 0x0 \"S10065\"\n"
              "      number 10064 flags 0 size 60x10 value 0 limits -1e+308 1e+308 step 0.1 format 1 disabled\n"
              "      text 10067 flags 0 size 0x0 \"S10067\"\n"
              "      number 10066 flags 0 size 60x10 value 0 limits -1e+308 1e+308 step 0.1 format 1 disabled\n"
              "    group 10063 flags 8 columns 0 rows 1 title \"\"\n"
              "      text 10069 flags 0 size 0x0 \"S10069\"\n"
              "      number 10068 flags 0 size 60x10 value 0 limits -1e+308 1e+308 step 0.1 format 1\n"
              "      text 10071 flags 0 size 0x0 \"S10071\"\n"
              "      number 10070 flags 0 size 60x10 value 1 limits -1e+308 1e+308 step 0.1 format 1\n"
              "    group 10063 flags 56 columns 0 rows 1 title \"\"\n"
              "      text 10073 flags 0 size 0x0 \"S10073\"\n"
              "      textfield 10072 flags 56 size 40x10 \"id(x)\"\n");
    // Opening in mode 2 means one switch away from the initial layout, and that switch reports one
    // layout change.
    EXPECT_EQ(e.dialog->layoutChanges(), 1);
}

TEST(CurveEditorDialog, SwitchingModesKeepsCurveSelectionAndSettingsAndAttachesTheAreaOnce) {
    Editor e;
    c4d::BaseContainer settings;
    settings.SetLong(1000, 2);
    e.open(c4d::LAYOUTMODE_NONE, settings);
    e.give(threeKnots());
    e.ua().selection = {2};
    // Taken in mode 0 with the curve already set. The same counts after five switches show that no
    // labelled block is leaked or lost on the way.
    const auto blocks = e.host.allocator.liveByLabel();
    // Passes through both small layouts and comes back to the full one each time, so the rows are
    // torn down and rebuilt repeatedly.
    for (c4d::Long mode : {2, 0, 2, 1, 2}) {
        e.gui->SetLayoutMode(mode);
        EXPECT_EQ(e.dialog->areaRecords(), 1u);
        int attached = 0;
        // Walks the whole gadget tree with an explicit stack and counts the gadgets that hold this
        // area. A count of 2 would mean an old layout kept it, and 0 that the new one failed to
        // attach it.
        std::vector<const host::Gadget*> todo{&e.dialog->root()};
        while (!todo.empty()) {
            const host::Gadget* g = todo.back();
            todo.pop_back();
            attached += g->attached == &e.ua();
            for (const auto& c : g->children) todo.push_back(c.get());
        }
        EXPECT_EQ(attached, 1) << mode;
    }
    EXPECT_TRUE(sameCurve(e.curve(), threeKnots()));
    EXPECT_EQ(e.ua().selection, (std::set<int32_t>{2}));
    EXPECT_EQ(e.gui->settings.GetLong(1000), 2);
    EXPECT_EQ(e.ua().unit, 2);
    // The fields show the selected knot in the unit's format.
    EXPECT_EQ(e.dialog->gadget(CurveGui::KNOT_Y)->value, 0.5);
    EXPECT_EQ(e.dialog->gadget(CurveGui::KNOT_Y)->format, c4d::FORMAT_DEGREE);
    EXPECT_EQ(e.host.allocator.liveByLabel(), blocks);
}

TEST(CurveEditorDialog, TheUnitChoosesTheFormatsAndKnotXStaysPlain) {
    // The set member separates a missing unit setting from one that is present but unknown, such
    // as 7 or -1. Both end in the plain real format.
    struct Case {
        bool set;
        c4d::Long unit;
        c4d::Long format;
    } cases[] = {{false, 0, c4d::FORMAT_REAL},  {true, 1, c4d::FORMAT_PERCENT}, {true, 2, c4d::FORMAT_DEGREE},
                 {true, 3, c4d::FORMAT_METER},  {true, 7, c4d::FORMAT_REAL},    {true, -1, c4d::FORMAT_REAL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        Editor e;
        c4d::BaseContainer settings;
        if (c.set) settings.SetLong(1000, c.unit);
        e.open(c4d::LAYOUTMODE_MAXIMIZED, settings);
        for (c4d::Long id : {CurveGui::KNOT_Y, CurveGui::RANGE_MIN, CurveGui::RANGE_MAX}) {
            EXPECT_EQ(e.dialog->gadget(id)->format, c.format) << id;
        }
        // A knot's x is a position along the curve, not a value of it, so the unit leaves it
        // alone.
        EXPECT_EQ(e.dialog->gadget(CurveGui::KNOT_X)->format, c4d::FORMAT_REAL);
    }
}

// A stale id (a knot the curve no longer has) is not counted as selected.
TEST(CurveEditorDialog, TheKnotFieldsShowTheOneSelectedKnotTheCurveHolds) {
    struct Case {
        std::set<int32_t> selection;
        bool enabled;
        double x, y;
    } cases[] = {{{}, false, 0.0, 0.0}, {{0, 2}, false, 0.0, 0.0}, {{2, 9}, true, 0.5, 0.5}, {{1}, true, 1.0, 1.0}};
    for (const Case& c : cases) {
        Editor e;
        e.open();
        // The selection is a plain set, and writing to it updates no field. It has to be in place
        // before give(), which refreshes the fields from the curve and the selection together.
        e.ua().selection = c.selection;
        e.give(threeKnots());
        const host::Gadget& x = *e.dialog->gadget(CurveGui::KNOT_X);
        const host::Gadget& y = *e.dialog->gadget(CurveGui::KNOT_Y);
        EXPECT_EQ(x.enabled, c.enabled);
        EXPECT_EQ(y.enabled, c.enabled);
        EXPECT_EQ(x.value, c.x);
        EXPECT_EQ(y.value, c.y);
        // The stale id is left out of the count but stays in the set: showing the fields doesn't
        // tidy the selection.
        EXPECT_EQ(e.ua().selection, c.selection);
    }
}

// Each field edit changes the curve as its operation does and sends one
// message carrying the current value, also when the curve refused it.
TEST(CurveEditorDialog, EachFieldEditChangesTheCurveAndSendsOneMessage) {
    struct Case {
        const char* what;
        std::set<int32_t> selection;
        c4d::Long field;
        double value;
        const char* text;
        // Builds the expected curve anew for each case by applying the matching curve operation to
        // threeKnots(). The lambdas capture nothing, so they convert to this function pointer.
        // Cases that must change nothing name threeKnots itself.
        sylvo::CurveParam (*expected)();
    } cases[] = {
        {"knot x", {2}, CurveGui::KNOT_X, 0.25, nullptr,
         [] { auto c = threeKnots(); c.setPointX(2, 0.25); return c; }},
        {"knot x beyond 1 is refused", {2}, CurveGui::KNOT_X, 1.5, nullptr, threeKnots},
        {"knot x without a selection", {}, CurveGui::KNOT_X, 0.25, nullptr, threeKnots},
        {"knot x with a stale id only", {7}, CurveGui::KNOT_X, 0.25, nullptr, threeKnots},
        // y 2 grows the maximum by a tenth of the span 0 to 2: 2.2.
        {"knot y", {2}, CurveGui::KNOT_Y, 2.0, nullptr,
         [] { auto c = threeKnots(); c.setPointY(2, 2.0); c.setMax(2.2); return c; }},
        {"knot y with two selected", {0, 2}, CurveGui::KNOT_Y, 2.0, nullptr, threeKnots},
        {"minimum", {}, CurveGui::RANGE_MIN, -1.0, nullptr, [] { auto c = threeKnots(); c.setMin(-1.0); return c; }},
        {"maximum", {}, CurveGui::RANGE_MAX, 3.0, nullptr, [] { auto c = threeKnots(); c.setMax(3.0); return c; }},
        {"expression", {}, CurveGui::EXPRESSION, 0.0, "x*2",
         [] { auto c = threeKnots(); c.setExpression("x*2"); return c; }},
        {"unparsable expression", {}, CurveGui::EXPRESSION, 0.0, "x*(", threeKnots},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Editor e;
        e.open();
        e.give(threeKnots());
        // Set after the curve went in, so the edit has to look up the selection when the command
        // arrives and can't rely on what the fields last showed.
        e.ua().selection = c.selection;
        // A case with text types into the expression field, and the others type a number.
        const bool typed = c.text ? e.dialog->typeString(c.field, c.text) : e.dialog->typeReal(c.field, c.value);
        ASSERT_TRUE(typed);
        EXPECT_TRUE(sameCurve(e.curve(), c.expected()));
        // Exactly one message is expected even where the curve stayed as it was. It then carries
        // the unchanged value back to the parent.
        ASSERT_EQ(e.sent().size(), 1u);
        // The sender and the action id are both the dialog's id, not the edited field's. The
        // parent therefore sees the whole editor as one gadget with one value.
        EXPECT_EQ(e.sent()[0].from, Editor::kDialogId);
        EXPECT_EQ(e.sent()[0].message.GetId(), c4d::BFM_ACTION);
        EXPECT_EQ(e.sent()[0].message.GetLong(c4d::BFM_ACTION_ID), Editor::kDialogId);
        EXPECT_TRUE(e.carriesCurrentValue(e.sent()[0].message));
    }
}

TEST(CurveEditorDialog, TheMessageIsACopyOfTheIncomingOneAndOtherIdsSendNothing) {
    Editor e;
    e.open();
    c4d::BaseContainer incoming(c4d::BFM_ACTION);
    // The action id and the value are set to things the outgoing message must not keep. Key 77 is
    // unrelated to the editor and has to come through unchanged.
    incoming.SetLong(c4d::BFM_ACTION_ID, CurveGui::AREA);
    incoming.SetLong(77, 5);
    incoming.SetReal(c4d::BFM_ACTION_VALUE, 9.0);
    EXPECT_TRUE(e.gui->Command(CurveGui::AREA, incoming));
    ASSERT_EQ(e.sent().size(), 1u);
    EXPECT_EQ(e.sent()[0].message.GetLong(77), 5);
    EXPECT_EQ(e.sent()[0].message.GetLong(c4d::BFM_ACTION_ID), Editor::kDialogId);
    EXPECT_TRUE(e.carriesCurrentValue(e.sent()[0].message));
    // An id the dialog doesn't handle is still answered with true, but the message count stays at
    // 1.
    EXPECT_TRUE(e.gui->Command(12345, incoming));
    EXPECT_EQ(e.sent().size(), 1u);
}

TEST(CurveEditorDialog, OnlyAnExpressionOtherThanTheIdentitySetsTheFlag) {
    // Both spellings of the identity, with and without its argument, leave the flag unset.
    const std::pair<const char*, bool> cases[] = {{"id", false}, {"id(x)", false}, {"x*2", true}, {"cos(x)", true}};
    Editor e;
    e.open();
    for (const auto& [text, flag] : cases) {
        sylvo::CurveParam c;
        ASSERT_TRUE(c.setExpression(text));
        e.give(c);
        EXPECT_EQ(e.ua().expressionFlag, flag) << text;
    }
    e.give(sylvo::CurveParam({}, true, "", 0.0, 1.0));
    EXPECT_FALSE(e.ua().expressionFlag);
    EXPECT_EQ(e.dialog->gadget(CurveGui::EXPRESSION)->text, "");
}

TEST(CurveEditorDialog, SetDataNeedsACurveAndCopiesTheMultipleValuesState) {
    Editor e;
    e.open();
    e.give(threeKnots());
    // Remembered before the refused calls, so that the checks can tell whether either of them
    // caused a redraw.
    const int redraws = e.area->redraws;
    // An integer and an empty value are both turned away before anything changes. The integer
    // comes with state 1, yet multipleValues stays false, so the type is checked before the state
    // is copied.
    EXPECT_FALSE(e.gui->SetData(c4d::TriState<c4d::GeData>(c4d::GeData(c4d::Long(3)), 1)));
    EXPECT_FALSE(e.gui->SetData(c4d::TriState<c4d::GeData>()));
    EXPECT_TRUE(sameCurve(e.curve(), threeKnots()));
    EXPECT_FALSE(e.gui->multipleValues);
    EXPECT_EQ(e.area->redraws, redraws);

    sylvo::CurveParam other;
    other.setMax(4.0);
    // The second argument is the tri-state. 1 marks differing values, and the flag has to reach
    // both the dialog and its drawing area, with one redraw for the whole update.
    EXPECT_TRUE(e.give(other, 1));
    EXPECT_TRUE(sameCurve(e.curve(), other));
    EXPECT_TRUE(e.gui->multipleValues);
    EXPECT_TRUE(e.ua().multipleValues);
    EXPECT_EQ(e.area->redraws, redraws + 1);
    // The value read back is a single definite curve with state 0, even while the dialog still
    // shows the multiple-values state it was given.
    EXPECT_EQ(e.gui->GetData().GetTri(), 0);
}

}  // namespace
