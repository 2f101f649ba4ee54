// The curve area's popup menu: over a knot its deletion, interpolation type
// and preset values; over empty space adding a knot; always baking the
// expression, the range lock and fitting the range.
#include <cmath>
#include <cstdlib>

#include "CurveUnit.h"
#include "CurveUserArea.h"
#include "c4d/GeDialog.h"
#include "c4d/General.h"
#include "c4d/GuiIds.h"

namespace {

// The types, adds, presets and locks each take a run of consecutive ids, because popup turns a
// choice into a value by subtracting the first id of its run: 900024 - kFirstType gives
// interpolation 2.
enum : c4d::Long {
    kDelete = 900000,
    kPresets = 900001,
    kFirstPreset = 900002,
    kLastPreset = 900014,
    kAdd = 900015,
    kFirstAdd = 900016,
    kLastAdd = 900019,
    kTypes = 900021,
    kFirstType = 900022,
    kLastType = 900025,
    kBake = 900026,
    kLocks = 900027,
    kLockBoth = 900028,
    kLockNone = 900031,
    kFit = 900035,
};

constexpr c4d::Long kPopupFlags = 72;
constexpr int32_t kBakeCount = 20;

// The stored phi preset: exactly this value, not one worked out to more digits.
constexpr double kPhi = 3.8832221;

struct Preset {
    c4d::Long id;
    double value;
};

// The entries must stay in id order without gaps, since popup indexes the table with the chosen id
// minus kFirstPreset: 900005 gives index 3, the value 2.0.
constexpr Preset kPresetValues[] = {
    {900002, kPhi},      {900003, M_PI}, {900004, M_PI / 2}, {900005, 2.0},       {900006, 1.0},
    {900007, 0.5},       {900008, 0.0},  {900009, -0.5},     {900010, -1.0},      {900011, -2.0},
    {900012, -M_PI / 2}, {900013, -M_PI}, {900014, -kPhi},
};

c4d::String res(c4d::Long id) { return c4d::GeLoadString(id); }

c4d::String marked(c4d::String text, bool checked, bool disabled = false) {
    if (checked) text += c4d::String(c4d::POPUP_CHECKED);
    if (disabled) text += c4d::String(c4d::POPUP_DISABLED);
    return text;
}

c4d::String degrees(const char* number, const char* after = "") {
    return c4d::String(number) + c4d::String(" ") + degreeSign() + c4d::String(after);
}

// The preset's text in the unit; empty when the unit does not offer it.
c4d::String presetText(c4d::Long unit, c4d::Long id) {
    // Only the label is in degrees; the value set on the knot is in radians, so id 900004 reads 90
    // and stores M_PI / 2.
    if (unit == CURVEUNIT_DEGREE) {
        switch (id) {
            case 900002: return degrees("222.492", " (phi)");
            case 900003: return degrees("180");
            case 900004: return degrees("90");
            case 900008: return degrees("0");
            case 900012: return degrees("-90");
            case 900013: return degrees("-180");
            case 900014: return degrees("-222.492", " (phi)");
            default: return c4d::String();
        }
    }
    static const char* const kPlain[] = {"2.0", "1.0", "0.5", "0.0", "-0.5", "-1.0", "-2.0"};
    static const char* const kPercent[] = {"200 %", "100 %", "50 %", "0 %", "-50 %", "-100 %", "-200 %"};
    static const char* const kMetre[] = {"200 m", "100 m", "50 m", "0 m", "-50 m", "-100 m", "-200 m"};
    // Outside degrees only the seven ids from 900005 to 900011 have a text. Id 900007 gives index
    // 2, which reads "50 %" in percent and "0.5" as a plain number. The three tables must keep the
    // same order.
    if (id < 900005 || id > 900011) return c4d::String();
    const size_t i = static_cast<size_t>(id - 900005);
    if (unit == CURVEUNIT_PERCENT) return kPercent[i];
    if (unit == CURVEUNIT_METER) return kMetre[i];
    return kPlain[i];
}

}  // namespace

// Finds the knot under the mouse, builds the menu to suit, shows it and applies the one entry
// chosen. The same position decides which knot is hit and where an added knot goes.
bool CurveUserArea::popup(const Frame& f, const c4d::BaseContainer& message) {
    c4d::Long mx = 0, my = 0;
    localPosition(message, mx, my);
    const sylvo::CurvePoint* knot = nullptr;
    const int32_t n = curve->getPointCount();
    for (int32_t i = 0; i < n && !knot; ++i) {
        const sylvo::CurvePoint* p = curve->getPointByIndex(static_cast<uint32_t>(i));
        c4d::Long px = 0, py = 0;
        if (p) curveToPixel(p->x, p->y, px, py);
        // A knot is hit within 4 pixels on both axes, and the first in index order wins. The
        // difference is taken in 64 bits because a far-off knot's pixel can lie at the limit of
        // the int range.
        if (p && std::llabs(int64_t{mx} - px) < 5 && std::llabs(int64_t{my} - py) < 5) knot = p;
    }

    c4d::BaseContainer menu;
    if (knot) {
        // Ids 0 and 1 are treated as the end points: their deletion is greyed out, and so is
        // interpolation type 2.
        const bool end = knot->id <= 1;
        const auto type = static_cast<uint32_t>(knot->interpolation);
        menu.SetString(kDelete, marked(res(10074), false, end));
        c4d::BaseContainer types;
        // In a popup container the string under id 1 is the submenu's title, not an entry to
        // choose.
        types.SetString(1, res(10094));
        for (c4d::Long t = 0; t < 4; ++t) {
            types.SetString(kFirstType + t, marked(res(10095 + t), type == static_cast<uint32_t>(t), end && t == 2));
        }
        menu.SetContainer(kTypes, types);
        c4d::BaseContainer presets;
        presets.SetString(1, res(10075));
        for (const Preset& p : kPresetValues) {
            const c4d::String text = presetText(unit, p.id);
            if (!text.Content()) continue;
            // A locked limit hides the presets beyond it: with the maximum locked at 1.0, the
            // preset 2.0 is left out.
            if (curve->isMaxLocked() && curve->getMax() < p.value) continue;
            if (curve->isMinLocked() && curve->getMin() > p.value) continue;
            presets.SetString(p.id, text);
        }
        menu.SetContainer(kPresets, presets);
    } else {
        c4d::BaseContainer add;
        add.SetString(1, res(10089));
        for (c4d::Long t = 0; t < 4; ++t) add.SetString(kFirstAdd + t, res(10090 + t));
        menu.SetContainer(kAdd, add);
    }
    menu.SetString(0, c4d::String());
    menu.SetString(kBake, marked(res(10099), false, !curve->hasExpression()));
    c4d::BaseContainer locks;
    locks.SetString(1, res(10100));
    for (c4d::Long i = 0; i < 4; ++i) {
        // The lock values run against the entries: the first entry stands for 3 and the last for
        // 0. The choice is turned back below with the same 3 - i.
        locks.SetString(kLockBoth + i, marked(res(10101 + i), curve->getRangeLock() == static_cast<uint32_t>(3 - i)));
    }
    menu.SetContainer(kLocks, locks);
    menu.SetString(kFit, res(10107));

    // The id is copied before the curve is edited; the branches below work with it and use the
    // pointer only to tell whether a knot was hit.
    const int32_t knotId = knot ? static_cast<int32_t>(knot->id) : -1;
    const c4d::Long chosen = c4d::ShowPopupMenu(nullptr, c4d::MOUSEPOS, c4d::MOUSEPOS, menu, kPopupFlags);
    if (chosen == kDelete && knot) {
        // Deleting takes the clicked knot and the selected ones as well. The selection is then
        // emptied, so it keeps no ids of removed knots.
        if (knotId > 1) curve->removePoint(static_cast<uint32_t>(knotId));
        for (int32_t id : selection) {
            if (id >= 0) curve->removePoint(static_cast<uint32_t>(id));
        }
        selection.clear();
    } else if (chosen >= kFirstPreset && chosen <= kLastPreset && knot) {
        curve->setPointY(knotId, kPresetValues[chosen - kFirstPreset].value);
        // Lock value 3 holds both ends of the range, so there is nothing to widen.
        if (curve->getRangeLock() != 3) curve->expandRange();
    } else if (chosen >= kFirstAdd && chosen <= kLastAdd) {
        double u = 0.0, v = 0.0;
        // The new knot goes where the menu was opened, not where the mouse stood when the entry
        // was picked.
        pixelToCurve(f, mx, my, u, v);
        curve->addPoint(static_cast<sylvo::CurveInterpolation>(chosen - kFirstAdd), u, v);
    } else if (chosen >= kFirstType && chosen <= kLastType && knot) {
        curve->setPointInterpolation(knotId, static_cast<sylvo::CurveInterpolation>(chosen - kFirstType));
    } else if (chosen == kBake) {
        curve->bakeExpression(kBakeCount, sylvo::CurveInterpolation::Corner);
    } else if (chosen >= kLockBoth && chosen <= kLockNone) {
        curve->setRangeLock(static_cast<uint32_t>(3 - (chosen - kLockBoth)));
    } else if (chosen == kFit) {
        curve->fitRange();
    }
    // A choice of 0 changes nothing and needs no redraw, but the action message is sent in that
    // case too.
    if (chosen != 0) Redraw();
    sendAction();
    return true;
}
