#pragma once

#include <cstdint>
#include <set>

#include "c4d/GeUserArea.h"
#include "foundation/CurveParam.h"

// The curve editor's drawing and editing surface: the curve of the edited
// parameter with its knots and handles. The left button selects, drags and
// (with Ctrl) adds knots; the right button opens the popup menu
// (CurvePopup.cpp). Every edit goes through the curve's own operations and
// ends with an action message to the dialog.
class CurveUserArea : public c4d::GeUserArea {
public:
    CurveUserArea(c4d::Long unit, sylvo::CurveParam* curve) : unit(unit), curve(curve) {}

    void DrawMsg(c4d::Long x1, c4d::Long y1, c4d::Long x2, c4d::Long y2, const c4d::BaseContainer& message) override;
    c4d::Bool InputEvent(const c4d::BaseContainer& message) override;

    // The pixel of a curve position: px = l + x (W - 1), py = t + (1 - (y -
    // min) / (max - min)) (H - 1), each truncated toward zero with NaN as 0
    // and far values at the ends of the int range. Without a curve the
    // outputs are left as they are.
    void curveToPixel(double x, double y, c4d::Long& px, c4d::Long& py) const;

    // The one selected knot, counting only ids the curve holds; null when
    // there are none or several. Ids of knots the curve no longer has stay in
    // the selection but are never used as knots.
    const sylvo::CurvePoint* soleSelectedKnot() const;

    bool expressionFlag = false;
    bool multipleValues = false;
    c4d::Long unit;
    sylvo::CurveParam* curve;
    bool dragging = false;
    std::set<int32_t> selection;
    int32_t draggedId = 0;

private:
    // The area's sizes: w, h, the borders l, t, r, b of style 1, and the
    // inner width W and height H.
    struct Frame {
        c4d::Long w = 0, h = 0, l = 0, t = 0, r = 0, b = 0, innerW = 0, innerH = 0;
        // An inner area below 2 pixels either way has no room for a curve:
        // it is drawn as background and border only and ignores input.
        bool roomy() const { return innerW >= 2 && innerH >= 2; }
    };
    Frame frame() const;
    // The curve position of a local pixel, by W and H (Ctrl click, popup add).
    void pixelToCurve(const Frame& f, c4d::Long mx, c4d::Long my, double& u, double& v) const;
    // The event's position made local.
    void localPosition(const c4d::BaseContainer& message, c4d::Long& x, c4d::Long& y) const;
    void sendAction();

    void drawCurve(const Frame& f, bool enabled);
    void drawZeroLine(const Frame& f, bool enabled);
    void drawKnots(const Frame& f, bool enabled);
    void drawReadout(const Frame& f, const sylvo::CurvePoint& knot, c4d::Long px, c4d::Long py);
    // Fills the rectangle, moved by (dx, dy) after it was clipped to the
    // inner area; nothing when the clipped rectangle is empty.
    void fillInner(const Frame& f, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t dx = 0, int64_t dy = 0);

    enum class Hit { None, Knot, LeftHandle, RightHandle };
    Hit pick(c4d::Long mx, c4d::Long my, int32_t& id) const;
    bool leftPress(const Frame& f, const c4d::BaseContainer& message);
    void dragLoop(const Frame& f, Hit hit, int32_t hitId, c4d::Long mx, c4d::Long my);
    bool dragStep(Hit hit, int32_t id, double dx, double dy);
    bool popup(const Frame& f, const c4d::BaseContainer& message);
};
