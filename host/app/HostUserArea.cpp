/*
 * Records what a user area draws as a list of commands and gives it scripted input in place of a
 * real mouse and keyboard. Drawing starts with an emptied list and a call of the area's DrawMsg,
 * whose drawing calls come back here and are appended in call order. A press goes to the area as
 * one event; an area that follows a drag then polls GetInputState, which takes its answers from
 * the script in the host's controls. Positions are stored locally and leave as global ones with
 * the origin added.
 */
#include "HostUserArea.h"

#include "BitmapFont.h"
#include "Host.h"
#include "HostDialog.h"
#include "c4d/GuiIds.h"

namespace host {

void HostUserArea::draw() {
    commands.clear();
    area_->DrawMsg(0, 0, width, height, c4d::BaseContainer());
}

bool HostUserArea::press(int32_t channel, int32_t x, int32_t y, int32_t qualifier, bool doubleClick) {
    // Stored before the event goes out, because the area may poll GetInputState from inside
    // InputEvent, and an empty script answers with this position.
    lastX_ = x;
    lastY_ = y;
    c4d::BaseContainer event(c4d::BFM_INPUT);
    event.SetLong(c4d::BFM_INPUT_DEVICE, c4d::BFM_INPUT_MOUSE);
    event.SetLong(c4d::BFM_INPUT_CHANNEL, channel);
    event.SetLong(c4d::BFM_INPUT_VALUE, 1);
    event.SetLong(c4d::BFM_INPUT_QUALIFIER, qualifier);
    // With the origin at 37, a press at local x 5 is sent as 42, and Global2Local turns it back
    // into 5.
    event.SetLong(c4d::BFM_INPUT_X, x + originX);
    event.SetLong(c4d::BFM_INPUT_Y, y + originY);
    event.SetBool(c4d::BFM_INPUT_DOUBLECLICK, doubleClick);
    return area_->InputEvent(event);
}

c4d::Bool HostUserArea::IsEnabled() { return dialog_.host().controls.userAreasEnabled; }

// Border style 1 is one pixel on each side; every other style none.
void HostUserArea::GetBorderSize(c4d::Long type, c4d::Long& left, c4d::Long& top, c4d::Long& right,
                                 c4d::Long& bottom) {
    const c4d::Long n = type == 1 ? 1 : 0;
    left = top = right = bottom = n;
}

void HostUserArea::Global2Local(c4d::Long& x, c4d::Long& y) {
    x -= originX;
    y -= originY;
}

// Sets the kind and coordinates alone. Callers fill in colour, text or style through
// commands.back() straight afterwards, before another command is added.
void HostUserArea::add(DrawCommand::Kind kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    DrawCommand c;
    c.kind = kind;
    c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2;
    commands.push_back(c);
}

void HostUserArea::OffScreenOn() { add(DrawCommand::OffScreen, 0, 0, 0, 0); }

void HostUserArea::DrawSetPen(const c4d::GeData& colour) {
    add(DrawCommand::Pen, 0, 0, 0, 0);
    commands.back().colour = Colour::of(colour);
}

void HostUserArea::DrawLine(c4d::Long x1, c4d::Long y1, c4d::Long x2, c4d::Long y2) {
    add(DrawCommand::Line, x1, y1, x2, y2);
}

void HostUserArea::DrawRectangle(c4d::Long x1, c4d::Long y1, c4d::Long x2, c4d::Long y2) {
    add(DrawCommand::Rectangle, x1, y1, x2, y2);
}

void HostUserArea::DrawSetTextCol(const c4d::GeData& foreground, const c4d::GeData& background) {
    add(DrawCommand::TextColours, 0, 0, 0, 0);
    commands.back().colour = Colour::of(foreground);
    commands.back().background = Colour::of(background);
}

void HostUserArea::DrawText(const c4d::String& text, c4d::Long x, c4d::Long y) {
    add(DrawCommand::Text, x, y, 0, 0);
    commands.back().text = text.Bytes();
}

void HostUserArea::DrawBorder(c4d::Long type, c4d::Long x1, c4d::Long y1, c4d::Long x2, c4d::Long y2) {
    add(DrawCommand::Border, x1, y1, x2, y2);
    commands.back().style = type;
}

c4d::Long HostUserArea::DrawGetFontHeight() { return BitmapFont::kHeight; }

c4d::Long HostUserArea::DrawGetTextWidth(const c4d::String& text) { return BitmapFont::textWidth(text.Bytes()); }

// Draws at once, so DrawMsg has finished when this returns. DrawMsg must not call it, or the two
// would recurse without end. Direct calls of draw are not counted in redraws.
void HostUserArea::Redraw() {
    ++redraws;
    draw();
}

// The mouse is read from the controls' input script, one poll per call,
// answered with the global position. An empty script answers "released"
// at the last position, so no drag loop can wait forever. Shift is read
// from the poll still to come (not held when there is none); a keyboard
// read does not use the poll up.
c4d::Bool HostUserArea::GetInputState(c4d::Long device, c4d::Long channel, c4d::BaseContainer& result) {
    std::deque<InputPoll>& script = dialog_.host().controls.inputScript;
    if (device == c4d::BFM_INPUT_KEYBOARD) {
        // Looks at the front poll without removing it, so asking for Shift between two mouse reads
        // does not shift the script. Other keys read as not held.
        const bool held = channel == c4d::KEY_SHIFT && !script.empty() && script.front().shift;
        result = c4d::BaseContainer(c4d::BFM_INPUT);
        result.SetLong(c4d::BFM_INPUT_DEVICE, device);
        result.SetLong(c4d::BFM_INPUT_CHANNEL, channel);
        result.SetLong(c4d::BFM_INPUT_VALUE, held ? 1 : 0);
        return true;
    }
    if (device != c4d::BFM_INPUT_MOUSE) return false;
    InputPoll poll{false, lastX_, lastY_, false, false};
    if (!script.empty()) {
        poll = script.front();
        script.pop_front();
    }
    // A failing poll is used up, but result and the last position keep their values.
    if (poll.fails) return false;
    // Remembered for when the script runs out: after a single poll held down at (5, 6), the next
    // call answers released at (5, 6), again with the origin added.
    lastX_ = poll.x;
    lastY_ = poll.y;
    result = c4d::BaseContainer(c4d::BFM_INPUT);
    result.SetLong(c4d::BFM_INPUT_DEVICE, device);
    result.SetLong(c4d::BFM_INPUT_CHANNEL, channel);
    result.SetLong(c4d::BFM_INPUT_VALUE, poll.down ? 1 : 0);
    result.SetLong(c4d::BFM_INPUT_QUALIFIER, poll.shift ? c4d::QSHIFT : 0);
    result.SetLong(c4d::BFM_INPUT_X, poll.x + originX);
    result.SetLong(c4d::BFM_INPUT_Y, poll.y + originY);
    return true;
}

c4d::Bool HostUserArea::SendParentMessage(const c4d::BaseContainer& message) {
    return dialog_.fromArea(gadgetId, message);
}

}  // namespace host
