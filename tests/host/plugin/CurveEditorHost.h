#pragma once

#include <string>
#include <vector>

#include "CurveGui.h"
#include "CurveTypeHost.h"
#include "HostDialog.h"
#include "HostUserArea.h"
#include "c4d/GuiIds.h"

// A curve editor made in process as the attribute manager makes it: laid
// out, then switched to a layout mode. Its area is 102 x 52 pixels, so with
// the one-pixel border the inner area is W = 100 by H = 50 and a curve
// position (x, y) on the range 0 to 1 lies at px = 1 + trunc(99 x), py = 1 +
// trunc(49 (1 - y)).
struct CurveEditorHost : CurveTypeHost {
    static constexpr c4d::Long kDialogId = 4242;

    ~CurveEditorHost() { close(); }

    void open(c4d::Long mode = c4d::LAYOUTMODE_MAXIMIZED, const c4d::BaseContainer& settings = c4d::BaseContainer(),
              int32_t width = 102, int32_t height = 52) {
        gui = new (std::nothrow, "CurveGui") CurveGui(settings, nullptr);
        dialog = host.dialogOf(gui->Get());
        dialog->setId(kDialogId);
        gui->CreateLayout();
        gui->SetLayoutMode(mode);
        area = dialog->areaAt(CurveGui::AREA);
        area->width = width;
        area->height = height;
    }
    void openWithUnit(c4d::Long unit, c4d::Long mode = c4d::LAYOUTMODE_MAXIMIZED) {
        c4d::BaseContainer settings;
        settings.SetLong(1000, unit);
        open(mode, settings);
    }
    void close() {
        delete gui;
        gui = nullptr;
    }

    // Hands the curve in as the host does.
    bool give(const sylvo::CurveParam& curve, c4d::Long tri = 0) {
        c4d::GeData value;
        value.SetCustomDataType(type, CurveData(curve));
        return gui->SetData(c4d::TriState<c4d::GeData>(value, tri));
    }
    sylvo::CurveParam& curve() { return gui->curve; }
    CurveUserArea& ua() { return gui->userArea; }

    // The messages the dialog sent its parent.
    const std::vector<host::ParentMessage>& sent() const { return host.recorder.dialogMessages; }
    // Whether a message's value is the editor's current curve (the class's Compare).
    bool carriesCurrentValue(const c4d::BaseContainer& message) {
        const c4d::GeData* v = message.GetDataPointer(c4d::BFM_ACTION_VALUE);
        c4d::CustomDataType* d = v ? v->GetCustomDataType(CurveDataTypeClass::ID) : nullptr;
        const c4d::GeData now = gui->GetData().GetValue();
        return d && type->Compare(d, now.GetCustomDataType(CurveDataTypeClass::ID)) == 0;
    }

    CurveGui* gui = nullptr;
    host::HostDialog* dialog = nullptr;
    host::HostUserArea* area = nullptr;
};

// Same range, lock, points (with ids and kinds) and expression text. The
// curve's own equals also asks for the same shared expression tree, which
// two separately parsed curves never have.
inline bool sameCurve(const sylvo::CurveParam& a, const sylvo::CurveParam& b) {
    if (a.getMin() != b.getMin() || a.getMax() != b.getMax() || a.getRangeLock() != b.getRangeLock() ||
        a.getExpression() != b.getExpression() || a.getPointCount() != b.getPointCount()) {
        return false;
    }
    for (int32_t i = 0; i < a.getPointCount(); ++i) {
        const sylvo::CurvePoint& p = *a.getPointByIndex(static_cast<uint32_t>(i));
        const sylvo::CurvePoint& q = *b.getPointByIndex(static_cast<uint32_t>(i));
        if (p.x != q.x || p.y != q.y || p.leftX != q.leftX || p.leftY != q.leftY || p.rightX != q.rightX ||
            p.rightY != q.rightY || p.interpolation != q.interpolation || p.id != q.id) {
            return false;
        }
    }
    return true;
}

// Corner ends (0, 0) and (1, 1) and one smooth inner knot (0.5, 0.5), id 2.
inline sylvo::CurveParam threeKnots() {
    return sylvo::CurveParam(sylvo::CurveInterpolation::Smooth, 0.0, 1.0, 0.0, 0.5, 1.0);
}
