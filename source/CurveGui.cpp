/*
 * Builds the curve editor's gadgets and keeps them in step with the editor's own curve. A value
 * comes in through SetData, which overwrites that curve and refreshes the gadgets through
 * InitValues. An edit comes in through Command, which changes the curve and sends the parent a
 * message carrying what GetData answers. The user area works on the same curve through a pointer,
 * so its edits are already in place when its action message reaches Command.
 */
#include "CurveGui.h"

#include "CurveDataType.h"
#include "CurveUnit.h"
#include "c4d/General.h"

namespace {

constexpr c4d::Long kFillWidth = 56;
constexpr c4d::Long kLeft = 8;
constexpr c4d::Long kAttachFlags = 4;
constexpr c4d::Real kFieldLimit = 1e308;
constexpr c4d::Real kFieldStep = 0.1;

// The match is exact: "id( x )" or "x" counts as an expression and turns the area's mark on.
bool isIdentity(const std::string& text) { return text.empty() || text == "id" || text == "id(x)"; }

}  // namespace

// The user area keeps the address of the member curve. SetData therefore assigns into that member,
// and the pointer stays good for the editor's whole life.
CurveGui::CurveGui(const c4d::BaseContainer& settings_, c4d::CustomGuiData* plugin)
    : c4d::iCustomGui(settings_, plugin), settings(settings_), userArea(curveUnitOf(settings_), &curve) {}

// The label number serves twice, as the static text's gadget id and as its string resource id.
void CurveGui::addField(c4d::Long label, c4d::Long field) {
    AddStaticText(label, 0, 0, 0, c4d::GeLoadString(label), 0);
    AddEditNumberArrows(field, 0, 60, 10);
}

c4d::Bool CurveGui::CreateLayout() {
    GroupBegin(GROUP, kFillWidth, 1, 0, c4d::String(), 0);
    AddUserArea(AREA, kFillWidth, 280, 45);
    // The fields exist in this layout mode only, so updateFields tests the same mode before it
    // touches them.
    if (GetLayoutMode() == c4d::LAYOUTMODE_MAXIMIZED) {
        GroupBegin(ROW, kLeft, 0, 1, c4d::String(), 0);
        addField(10065, KNOT_X);
        addField(10067, KNOT_Y);
        GroupEnd();
        GroupBegin(ROW, kLeft, 0, 1, c4d::String(), 0);
        addField(10069, RANGE_MIN);
        addField(10071, RANGE_MAX);
        GroupEnd();
        GroupBegin(ROW, kFillWidth, 0, 1, c4d::String(), 0);
        AddStaticText(10073, 0, 0, 0, c4d::GeLoadString(10073), 0);
        AddEditText(EXPRESSION, kFillWidth, 40, 10);
        GroupEnd();
    }
    GroupEnd();
    AttachUserArea(userArea, AREA, kAttachFlags);
    return true;
}

// The knot x field is always a plain number; the others take the unit's format.
void CurveGui::updateFields() {
    if (GetLayoutMode() != c4d::LAYOUTMODE_MAXIMIZED) return;
    const c4d::Long format = curveUnitFormat(curveUnitOf(settings));
    const sylvo::CurvePoint* knot = userArea.soleSelectedKnot();
    // With no knot or several knots selected, both fields are disabled and show 0.
    Enable(KNOT_X, knot != nullptr);
    Enable(KNOT_Y, knot != nullptr);
    SetReal(KNOT_X, knot ? knot->x : 0.0, -kFieldLimit, kFieldLimit, kFieldStep, c4d::FORMAT_REAL);
    SetReal(KNOT_Y, knot ? knot->y : 0.0, -kFieldLimit, kFieldLimit, kFieldStep, format);
    SetReal(RANGE_MIN, curve.getMin(), -kFieldLimit, kFieldLimit, kFieldStep, format);
    SetReal(RANGE_MAX, curve.getMax(), -kFieldLimit, kFieldLimit, kFieldStep, format);
    const std::string text = curve.getExpression();
    SetString(EXPRESSION, c4d::String(text.c_str()));
}

c4d::Bool CurveGui::InitValues() {
    updateFields();
    userArea.expressionFlag = !isIdentity(curve.getExpression());
    userArea.multipleValues = multipleValues;
    userArea.Redraw();
    return true;
}

// Every handled id ends with the action message, also when the curve
// refused the edit, so the parent always has the current value.
c4d::Bool CurveGui::Command(c4d::Long id, const c4d::BaseContainer& message) {
    c4d::Real value = 0.0;
    const sylvo::CurvePoint* knot = userArea.soleSelectedKnot();
    switch (id) {
        case KNOT_X:
            GetReal(KNOT_X, value);
            if (knot) curve.setPointX(knot->id, value);
            userArea.Redraw();
            break;
        case KNOT_Y:
            GetReal(KNOT_Y, value);
            // The range is widened only when the curve took the new y; a refused value leaves it
            // as it was.
            if (knot && curve.setPointY(static_cast<int32_t>(knot->id), value)) curve.expandRange();
            userArea.Redraw();
            break;
        case RANGE_MIN:
            GetReal(RANGE_MIN, value);
            curve.setMin(value);
            userArea.Redraw();
            break;
        case RANGE_MAX:
            GetReal(RANGE_MAX, value);
            curve.setMax(value);
            userArea.Redraw();
            break;
        case EXPRESSION: {
            c4d::String text;
            GetString(EXPRESSION, text);
            curve.setExpression(text.Bytes());
            userArea.Redraw();
            break;
        }
        // The area has already changed the shared curve or its selection, so only the fields need
        // refreshing here.
        case AREA: updateFields(); break;
        default: return true;
    }
    // The copy keeps the message's other entries, while the sender id becomes this editor's own
    // and any old value makes way for the whole curve.
    c4d::BaseContainer action(message);
    action.SetLong(c4d::BFM_ACTION_ID, GetId());
    action.RemoveData(c4d::BFM_ACTION_VALUE);
    action.SetData(c4d::BFM_ACTION_VALUE, GetData().GetValue());
    SendParentMessage(action);
    return true;
}

c4d::Bool CurveGui::SetData(const c4d::TriState<c4d::GeData>& value) {
    const auto* data = static_cast<const CurveData*>(value.GetValue().GetCustomDataType(CurveDataTypeClass::ID));
    if (!data) return false;
    curve = *data;
    multipleValues = value.GetTri() == 1;
    return InitValues();
}

// The tristate is always 0 here, even while multipleValues is set: the editor hands out one
// definite curve.
c4d::TriState<c4d::GeData> CurveGui::GetData() {
    c4d::GeData value;
    value.SetCustomDataType(CurveDataTypeClass::ID, CurveData(curve));
    return c4d::TriState<c4d::GeData>(value, 0);
}

c4d::Bool CurveGui::onLayoutModeChanged() {
    // The old gadgets must go before CreateLayout adds the set for the new mode under the same
    // ids; the fields are filled before the host is told to lay the group out again.
    LayoutFlushGroup(GROUP);
    CreateLayout();
    updateFields();
    return LayoutChanged(GROUP);
}
