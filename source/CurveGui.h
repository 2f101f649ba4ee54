#pragma once

#include "CurveUserArea.h"
#include "c4d/iCustomGui.h"
#include "foundation/CurveParam.h"

// The curve editor of one curve parameter: the curve area and, in the
// maximised layout, fields for the selected knot, the range and the
// expression. It edits its own copy of the curve and hands every edit to
// its parent as an action message carrying the new value.
class CurveGui : public c4d::iCustomGui {
public:
    // Gadget ids.
    static constexpr c4d::Long GROUP = 10062;
    static constexpr c4d::Long AREA = 10052;
    static constexpr c4d::Long ROW = 10063;
    static constexpr c4d::Long KNOT_X = 10064;
    static constexpr c4d::Long KNOT_Y = 10066;
    static constexpr c4d::Long RANGE_MIN = 10068;
    static constexpr c4d::Long RANGE_MAX = 10070;
    static constexpr c4d::Long EXPRESSION = 10072;

    CurveGui(const c4d::BaseContainer& settings, c4d::CustomGuiData* plugin);

    c4d::Bool CreateLayout() override;
    c4d::Bool InitValues() override;
    c4d::Bool Command(c4d::Long id, const c4d::BaseContainer& message) override;
    // False, changing nothing, for a value without a curve.
    c4d::Bool SetData(const c4d::TriState<c4d::GeData>& value) override;
    c4d::TriState<c4d::GeData> GetData() override;
    void updateFields();

    c4d::BaseContainer settings;
    sylvo::CurveParam curve;
    bool multipleValues = false;
    CurveUserArea userArea;

protected:
    c4d::Bool onLayoutModeChanged() override;

private:
    void addField(c4d::Long label, c4d::Long field);
};
