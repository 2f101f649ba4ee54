// The curve area's mouse input: Ctrl clicks add knots, clicks pick and
// select, and a held left button drags knots or handles.
#include <cmath>
#include <cstdlib>

#include "CurveUserArea.h"
#include "c4d/GuiIds.h"

namespace {

constexpr int64_t kPickTolerance = 5;
constexpr double kMoveThreshold = 0.0001;

bool near(c4d::Long mx, c4d::Long my, c4d::Long px, c4d::Long py) {
    return std::llabs(int64_t{mx} - px) < kPickTolerance && std::llabs(int64_t{my} - py) < kPickTolerance;
}

// Sets the handle to the mirror image of the other one through the knot.
void mirror(double x, double y, double fromX, double fromY, double& toX, double& toY) {
    toX = 2.0 * x - fromX;
    toY = 2.0 * y - fromY;
}

}  // namespace

c4d::Bool CurveUserArea::InputEvent(const c4d::BaseContainer& message) {
    if (!curve || message.GetLong(c4d::BFM_INPUT_DEVICE) != c4d::BFM_INPUT_MOUSE) return false;
    const c4d::Long channel = message.GetLong(c4d::BFM_INPUT_CHANNEL);
    const bool pressed = message.GetLong(c4d::BFM_INPUT_VALUE) != 0;
    const bool right = channel == c4d::BFM_INPUT_MOUSERIGHT && pressed;
    if (!right && !(channel == c4d::BFM_INPUT_MOUSELEFT && pressed)) return false;
    const Frame f = frame();
    if (!f.roomy()) return true;
    return right ? popup(f, message) : leftPress(f, message);
}

// Handles are tested only where they are drawn: for a selected knot with
// user handles, the left one except on the first knot and the right one
// except on the last. Then the knot itself; the first hit in index order
// wins.
CurveUserArea::Hit CurveUserArea::pick(c4d::Long mx, c4d::Long my, int32_t& id) const {
    const int32_t n = curve->getPointCount();
    for (int32_t i = 0; i < n; ++i) {
        const sylvo::CurvePoint* knot = curve->getPointByIndex(static_cast<uint32_t>(i));
        if (!knot) continue;
        id = static_cast<int32_t>(knot->id);
        c4d::Long px = 0, py = 0;
        if (selection.count(id) && sylvo::hasUserHandles(knot->interpolation)) {
            curveToPixel(knot->leftX, knot->leftY, px, py);
            if (i > 0 && near(mx, my, px, py)) return Hit::LeftHandle;
            curveToPixel(knot->rightX, knot->rightY, px, py);
            if (i < n - 1 && near(mx, my, px, py)) return Hit::RightHandle;
        }
        curveToPixel(knot->x, knot->y, px, py);
        if (near(mx, my, px, py)) return Hit::Knot;
    }
    return Hit::None;
}

bool CurveUserArea::leftPress(const Frame& f, const c4d::BaseContainer& message) {
    c4d::Long mx = 0, my = 0;
    localPosition(message, mx, my);
    if (message.GetLong(c4d::BFM_INPUT_QUALIFIER) & c4d::QCTRL) {
        double u = 0.0, v = 0.0;
        pixelToCurve(f, mx, my, u, v);
        curve->addPoint(sylvo::CurveInterpolation::Smooth, u, v);
        Redraw();
        sendAction();
        return true;
    }
    if (message.GetBool(c4d::BFM_INPUT_DOUBLECLICK)) return true;
    int32_t id = 0;
    const Hit hit = pick(mx, my, id);
    if (hit == Hit::None) return true;
    if (hit == Hit::Knot) {
        c4d::BaseContainer shift;
        const bool held = GetInputState(c4d::BFM_INPUT_KEYBOARD, c4d::KEY_SHIFT, shift) &&
                          shift.GetLong(c4d::BFM_INPUT_VALUE) != 0;
        if (!held) selection.clear();
        selection.insert(id);
    }
    dragLoop(f, hit, id, mx, my);
    if (dragging && curve->getRangeLock() != 3) curve->expandRange();
    dragging = false;
    draggedId = curve->getPointCount();
    sendAction();
    return true;
}

// Runs while reads say the left button is down; a read that fails ends the
// drag as a release would, since its answer would otherwise stand for ever.
// The previous position moves on every pass, so a move below the threshold
// is dropped, not gathered.
void CurveUserArea::dragLoop(const Frame& f, Hit hit, int32_t hitId, c4d::Long mx, c4d::Long my) {
    dragging = hit == Hit::Knot;
    draggedId = hitId;
    c4d::Long prevX = mx, prevY = my;
    for (;;) {
        c4d::BaseContainer state;
        if (!GetInputState(c4d::BFM_INPUT_MOUSE, c4d::BFM_INPUT_MOUSELEFT, state)) return;
        if (state.GetLong(c4d::BFM_INPUT_VALUE) == 0) return;
        c4d::Long nx = 0, ny = 0;
        localPosition(state, nx, ny);
        bool written = false;
        if (!selection.empty()) {
            const double dx = static_cast<double>(int64_t{nx} - prevX) / (f.innerW - 1);
            const double dy = static_cast<double>(int64_t{ny} - prevY) / (f.innerH - 1);
            if (hit == Hit::Knot) {
                for (int32_t id : selection) written = dragStep(hit, id, dx, dy) || written;
            } else {
                written = dragStep(hit, hitId, dx, dy);
            }
        }
        if (written) Redraw();
        prevX = nx;
        prevY = ny;
    }
}

// One pass for one knot: the horizontal move, then the vertical one on the
// knot as the first left it. Each goes through setPoint, which may refuse
// it. Whether either was stored.
bool CurveUserArea::dragStep(Hit hit, int32_t id, double dx, double dy) {
    bool written = false;
    const sylvo::CurvePoint* found = curve->getPointById(id);
    if (!found) return false;
    const bool mirrored = found->interpolation == sylvo::CurveInterpolation::Mirrored;
    if (std::fabs(dx) > kMoveThreshold) {
        sylvo::CurvePoint p = *found;
        if (hit == Hit::Knot) {
            p.x += dx, p.leftX += dx, p.rightX += dx;
        } else if (hit == Hit::LeftHandle) {
            p.leftX += dx;
            if (mirrored) mirror(p.x, p.y, p.leftX, p.leftY, p.rightX, p.rightY);
        } else {
            p.rightX += dx;
            if (mirrored) mirror(p.x, p.y, p.rightX, p.rightY, p.leftX, p.leftY);
        }
        written = curve->setPoint(p, false);
    }
    if (std::fabs(dy) > kMoveThreshold) {
        found = curve->getPointById(id);
        if (!found) return written;
        sylvo::CurvePoint p = *found;
        const double min = curve->getMin(), max = curve->getMax();
        const double base = hit == Hit::LeftHandle ? p.leftY : hit == Hit::RightHandle ? p.rightY : p.y;
        double target = base + (min - max) * dy;
        if (curve->isMaxLocked() && target > max) target = max;
        if (curve->isMinLocked() && target < min) target = min;
        if (hit == Hit::Knot) {
            const double shift = target - p.y;
            p.y += shift, p.leftY += shift, p.rightY += shift;
        } else if (hit == Hit::LeftHandle) {
            p.leftY = target;
            if (mirrored) mirror(p.x, p.y, p.leftX, p.leftY, p.rightX, p.rightY);
        } else {
            p.rightY = target;
            if (mirrored) mirror(p.x, p.y, p.rightX, p.rightY, p.leftX, p.leftY);
        }
        written = curve->setPoint(p, false) || written;
    }
    return written;
}
