// The curve area's geometry, drawing and action message. Input is in
// CurveUserAreaInput.cpp, the popup menu in CurvePopup.cpp.
#include "CurveUserArea.h"

#include <algorithm>
#include <cmath>

#include "CurveUnit.h"
#include "c4d/GuiIds.h"
#include "foundation/Count.h"

namespace {

constexpr c4d::Long kBorderStyle = 1;
constexpr c4d::Long kBackground = 1000;
constexpr c4d::Long kMultipleBackground = 1017;
constexpr c4d::Long kZeroLine = 1007;
constexpr c4d::Long kLightTone = 1102;
constexpr c4d::Long kDarkTone = 1103;
constexpr c4d::Long kDisabledText = 1159;
constexpr c4d::Long kReadoutText = 998;
constexpr c4d::Long kTextBackground = 999;
const c4d::Vector kFill(0.5, 0.5, 0.5);
const c4d::Vector kBlack(0.0, 0.0, 0.0);
const c4d::Vector kSelected(1.0, 0.4, 0.0);
const c4d::Vector kExpressionText(1.0, 0.0, 0.0);

// Coordinates worked out in 64 bits, handed to the host in its int range.
c4d::Long clampLong(int64_t v) {
    // Callers may add offsets to a row already at the limit: INT32_MAX + 1 comes back as INT32_MAX
    // instead of wrapping round.
    return static_cast<c4d::Long>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

bool hasUserHandles(const sylvo::CurvePoint& p) { return sylvo::hasUserHandles(p.interpolation); }

// The value as the readout shows it in the unit.
c4d::String readoutValue(c4d::Long unit, double y) {
    // Angles are held in radians and percentages as fractions, so M_PI / 2 reads as 90 degrees and
    // 0.5 as 50 %.
    switch (unit) {
        case CURVEUNIT_PERCENT: return c4d::RealToString(y * 100.0) + c4d::String(" %");
        case CURVEUNIT_DEGREE: return c4d::RealToString(y * 180.0 / M_PI) + c4d::String(" ") + degreeSign();
        case CURVEUNIT_METER: return c4d::RealToString(y) + c4d::String(" m");
        default: return c4d::RealToString(y);
    }
}

}  // namespace

CurveUserArea::Frame CurveUserArea::frame() const {
    Frame f;
    f.w = GetWidth();
    f.h = GetHeight();
    GetBorderSize(kBorderStyle, f.l, f.t, f.r, f.b);
    // The inner size is what the borders leave over. It can be zero or negative in a very small
    // area, so code that divides by it needs a frame with room.
    f.innerW = f.w - f.l - f.r;
    f.innerH = f.h - f.t - f.b;
    return f;
}

// Maps x from 0 to 1 onto the first to last inner column, and y from the maximum at the top to the
// minimum at the bottom. With l = t = 1, an inner size of 101 by 101 and the range 0 to 1, the
// point (0.5, 0.25) lands on pixel (51, 76). Points far outside stop at the int limits. Without a
// curve px and py keep the caller's values.
void CurveUserArea::curveToPixel(double x, double y, c4d::Long& px, c4d::Long& py) const {
    if (!curve) return;
    const Frame f = frame();
    const double min = curve->getMin(), max = curve->getMax();
    px = sylvo::saturatingCast<int32_t>(f.l + x * (f.innerW - 1));
    py = sylvo::saturatingCast<int32_t>(f.t + (1.0 - (y - min) / (max - min)) * (f.innerH - 1));
}

// Needs a curve and a non-zero inner size. It divides by the full inner size where curveToPixel
// scales by one less, so a round trip is not exact: with l = 1 and innerW = 100, x = 1 is drawn at
// column 100, which reads back as 0.99.
void CurveUserArea::pixelToCurve(const Frame& f, c4d::Long mx, c4d::Long my, double& u, double& v) const {
    const double min = curve->getMin(), max = curve->getMax();
    u = static_cast<double>(mx - f.l) / f.innerW;
    v = min + (max - min) * (1.0 - static_cast<double>(my - f.t) / f.innerH);
}

void CurveUserArea::localPosition(const c4d::BaseContainer& message, c4d::Long& x, c4d::Long& y) const {
    x = message.GetLong(c4d::BFM_INPUT_X);
    y = message.GetLong(c4d::BFM_INPUT_Y);
    Global2Local(&x, &y);
}

// Selected ids the curve no longer knows are skipped, so a leftover id does not hide the one real
// knot. A second real knot makes the answer null.
const sylvo::CurvePoint* CurveUserArea::soleSelectedKnot() const {
    if (!curve) return nullptr;
    const sylvo::CurvePoint* found = nullptr;
    for (int32_t id : selection) {
        const sylvo::CurvePoint* p = curve->getPointById(id);
        if (!p) continue;
        if (found) return nullptr;
        found = p;
    }
    return found;
}

// The message carries the area's gadget id. CurveGui::Command handles it as AREA: it refreshes the
// fields and passes the whole curve on to its own parent.
void CurveUserArea::sendAction() {
    c4d::BaseContainer action(c4d::BFM_ACTION);
    action.SetLong(c4d::BFM_ACTION_ID, GetId());
    action.SetBool(c4d::BFM_ACTION_VALCHG, true);
    SendParentMessage(action);
}

void CurveUserArea::DrawMsg(c4d::Long x1, c4d::Long y1, c4d::Long x2, c4d::Long y2, const c4d::BaseContainer& message) {
    (void)x1, (void)y1, (void)x2, (void)y2, (void)message;
    if (!curve) return;
    const Frame f = frame();
    // Drawing goes to an off-screen buffer first, which avoids flicker while the layers are
    // painted over each other.
    OffScreenOn();
    DrawSetPen(multipleValues ? kMultipleBackground : kBackground);
    DrawRectangle(0, 0, f.w, f.h);
    // When several differing values are shown, no single curve would be right, so only the
    // background and the border are drawn. Otherwise the order sets what lies on top: curve, zero
    // line, expression mark, then knots.
    if (!multipleValues && f.roomy()) {
        const bool enabled = IsEnabled();
        drawCurve(f, enabled);
        drawZeroLine(f, enabled);
        if (expressionFlag) {
            DrawSetTextCol(enabled ? c4d::GeData(kExpressionText) : c4d::GeData(kDisabledText),
                           c4d::GeData(kTextBackground));
            DrawText("f(x)", 3, 3);
        }
        drawKnots(f, enabled);
    }
    // The border comes last so that it covers strokes that run into the edge.
    DrawBorder(kBorderStyle, 0, 0, f.w - 1, f.h - 1);
}

// One row per pixel column from l - 1 (the first only gives the second its
// previous row), sampled at u = (x - l) / W from the knot curve alone.
void CurveUserArea::drawCurve(const Frame& f, bool enabled) {
    std::vector<int64_t> rows;
    for (c4d::Long x = f.l - 1; x < f.w - f.r; ++x) {
        c4d::Long px = 0, py = 0;
        // Only the row is wanted, so x is passed as 0.0 and px is ignored.
        curveToPixel(0.0, curve->evaluateSpline(static_cast<double>(x - f.l) / f.innerW), px, py);
        rows.push_back(py);
    }
    // The first stored row belongs to column l - 1, hence the shift: column l is at index 1.
    auto rowAt = [&](c4d::Long x) { return rows[static_cast<size_t>(x - (f.l - 1))]; };
    if (enabled) {
        DrawSetPen(kFill);
        // Each column is filled with a vertical line from the bottom edge to the curve's row.
        for (c4d::Long x = f.l; x < f.w - f.r; ++x) DrawLine(x, f.h - f.b, x, clampLong(rowAt(x)));
        return;
    }
    // A disabled curve looks engraved: a dark outline, then a light copy one pixel to the right
    // and one down.
    DrawSetPen(kDarkTone);
    for (c4d::Long x = f.l; x < f.w - f.r; ++x) DrawLine(x - 1, clampLong(rowAt(x - 1)), x, clampLong(rowAt(x)));
    DrawSetPen(kLightTone);
    for (c4d::Long x = f.l; x < f.w - f.r; ++x) {
        DrawLine(x, clampLong(rowAt(x - 1) + 1), x + 1, clampLong(rowAt(x) + 1));
    }
}

// The row is compared with H as it stands, so a zero on the bottom inner
// row (t + H - 1 = H with a one-pixel border) is not drawn.
void CurveUserArea::drawZeroLine(const Frame& f, bool enabled) {
    c4d::Long px = 0, z = 0;
    curveToPixel(0.0, 0.0, px, z);
    // Widened to 64 bits so that zero + 1 cannot overflow when the row was cut off at the int
    // limit.
    const int64_t zero = z;
    if (0 < zero && zero < f.innerH) {
        DrawSetPen(enabled ? kZeroLine : kDarkTone);
        DrawLine(f.l, z, f.w - f.r, z);
    }
    // The light line is tested on its own row, so either line can appear alone: with innerH = 100,
    // a zero on row 0 draws just the light one on row 1, and a zero on row 99 just the dark one.
    if (!enabled && 0 < zero + 1 && zero + 1 < f.innerH) {
        DrawSetPen(kLightTone);
        DrawLine(f.l, z + 1, f.w - f.r, z + 1);
    }
}

// Cuts the rectangle to the inner area first and moves it by (dx, dy) afterwards, so a moved
// rectangle can reach past the inner area by that offset. One wholly outside ends up with its
// edges crossed and is dropped.
void CurveUserArea::fillInner(const Frame& f, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t dx, int64_t dy) {
    x1 = std::max<int64_t>(x1, f.l);
    y1 = std::max<int64_t>(y1, f.t);
    x2 = std::min<int64_t>(x2, f.w - f.r);
    y2 = std::min<int64_t>(y2, f.h - f.b);
    if (x1 > x2 || y1 > y2) return;
    DrawRectangle(clampLong(x1 + dx), clampLong(y1 + dy), clampLong(x2 + dx), clampLong(y2 + dy));
}

void CurveUserArea::drawKnots(const Frame& f, bool enabled) {
    const int32_t n = curve->getPointCount();
    for (int32_t i = 0; i < n; ++i) {
        const sylvo::CurvePoint* knot = curve->getPointByIndex(static_cast<uint32_t>(i));
        if (!knot) continue;
        c4d::Long px = 0, py = 0;
        curveToPixel(knot->x, knot->y, px, py);
        const int64_t x = px, y = py;
        if (!enabled) {
            if (-2 < x && x < f.w + 1 && -2 < y && y < f.h + 1) {
                DrawSetPen(kLightTone);
                // The light square is moved by one pixel and drawn first; the dark one then covers
                // all but its right and lower rim.
                fillInner(f, x - 1, y - 1, x + 1, y + 1, 1, 1);
                DrawSetPen(kDarkTone);
                fillInner(f, x - 1, y - 1, x + 1, y + 1);
            }
        } else {
            const bool selected = selection.count(static_cast<int32_t>(knot->id)) > 0;
            c4d::Long lx = 0, ly = 0, rx = 0, ry = 0;
            curveToPixel(knot->leftX, knot->leftY, lx, ly);
            curveToPixel(knot->rightX, knot->rightY, rx, ry);
            // Corner knots get no handle lines. The first knot has no left handle to show and the
            // last no right one, since no curve runs on that side.
            if (selected && knot->interpolation != sylvo::CurveInterpolation::Corner) {
                DrawSetPen(kBlack);
                if (i > 0) DrawLine(px, py, lx, ly);
                if (i < n - 1) DrawLine(px, py, rx, ry);
            }
            if (-2 < x && x < f.w + 2 && -2 < y && y < f.h + 2) {
                DrawSetPen(selected ? kSelected : kBlack);
                // Two crossed rectangles, one taller and one wider, make a dot five pixels across
                // without its four corner pixels.
                fillInner(f, x - 1, y - 2, x + 1, y + 2);
                fillInner(f, x - 2, y - 1, x + 2, y + 1);
            }
            // The end squares mark handles the user can set; other knots that are not corners show
            // the lines alone.
            if (selected && hasUserHandles(*knot)) {
                DrawSetPen(kBlack);
                if (i > 0) fillInner(f, int64_t{lx} - 1, int64_t{ly} - 1, int64_t{lx} + 1, int64_t{ly} + 1);
                if (i < n - 1) fillInner(f, int64_t{rx} - 1, int64_t{ry} - 1, int64_t{rx} + 1, int64_t{ry} + 1);
            }
        }
        if (dragging && static_cast<int32_t>(knot->id) == draggedId) drawReadout(f, *knot, px, py);
    }
}

// Beside the knot; above it near the bottom edge and left of it near the
// right edge.
void CurveUserArea::drawReadout(const Frame& f, const sylvo::CurvePoint& knot, c4d::Long px, c4d::Long py) {
    const c4d::String text = c4d::String("[") + c4d::RealToString(knot.x) + c4d::String(" | ") +
                             readoutValue(unit, knot.y) + c4d::String("]");
    DrawSetTextCol(c4d::GeData(kReadoutText), c4d::GeData(kTextBackground));
    const int64_t fontHeight = DrawGetFontHeight(), textWidth = DrawGetTextWidth(text);
    // With innerH = 100 and a font height of 12, a knot on row 95 would need row 107, so the text
    // moves up to row 83 and starts at the knot's own column. With innerW = 200 and a text 60
    // wide, a knot at column 150 would then reach 210, so the text starts at 90 instead.
    int64_t tx = int64_t{px} + 10, ty = py;
    if (int64_t{py} + fontHeight > f.innerH) {
        ty = int64_t{py} - fontHeight;
        tx = px;
    }
    if (tx + textWidth > f.innerW) tx = int64_t{px} - textWidth;
    DrawText(text, clampLong(tx), clampLong(ty));
}
