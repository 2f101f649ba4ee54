#pragma once

#include <cstdint>

#include "DrawList.h"
#include "Raster.h"
#include "c4d/GeUserArea.h"

namespace host {

class HostDialog;

// The host's side of one user area: its size and place, the commands of
// its last drawing, its input and its messages to the dialog. Tests set the
// size and drive the input.
class HostUserArea final : public c4d::UserAreaSite {
public:
    HostUserArea(HostDialog& dialog, c4d::GeUserArea* area) : dialog_(dialog), area_(area) {}

    c4d::GeUserArea* area() const { return area_; }

    int32_t gadgetId = 0;
    int32_t flags = 0;
    int32_t attachments = 0;
    int32_t width = 0;
    int32_t height = 0;
    // The area's top left corner in global coordinates; not at zero, so a
    // position used without Global2Local shows.
    int32_t originX = 37;
    int32_t originY = 211;
    int32_t redraws = 0;
    // The commands of the last drawing (Redraw and draw start a fresh list).
    DrawList commands;

    // What the host does to show the area: DrawMsg into a fresh list.
    void draw();
    Image picture() const { return rasterise(commands, width, height); }
    // A button press at the local position (x, y) as the host delivers it: a
    // mouse event with the global position. InputEvent's answer.
    bool press(int32_t channel, int32_t x, int32_t y, int32_t qualifier = 0, bool doubleClick = false);

    c4d::Long GetId() override { return gadgetId; }
    c4d::Long GetWidth() override { return width; }
    c4d::Long GetHeight() override { return height; }
    c4d::Bool IsEnabled() override;
    void GetBorderSize(c4d::Long type, c4d::Long& left, c4d::Long& top, c4d::Long& right, c4d::Long& bottom) override;
    void Global2Local(c4d::Long& x, c4d::Long& y) override;
    void OffScreenOn() override;
    void DrawSetPen(const c4d::GeData& colour) override;
    void DrawLine(c4d::Long x1, c4d::Long y1, c4d::Long x2, c4d::Long y2) override;
    void DrawRectangle(c4d::Long x1, c4d::Long y1, c4d::Long x2, c4d::Long y2) override;
    void DrawSetTextCol(const c4d::GeData& foreground, const c4d::GeData& background) override;
    void DrawText(const c4d::String& text, c4d::Long x, c4d::Long y) override;
    void DrawBorder(c4d::Long type, c4d::Long x1, c4d::Long y1, c4d::Long x2, c4d::Long y2) override;
    c4d::Long DrawGetFontHeight() override;
    c4d::Long DrawGetTextWidth(const c4d::String& text) override;
    void Redraw() override;
    c4d::Bool GetInputState(c4d::Long device, c4d::Long channel, c4d::BaseContainer& result) override;
    c4d::Bool SendParentMessage(const c4d::BaseContainer& message) override;

private:
    void add(DrawCommand::Kind kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    HostDialog& dialog_;
    c4d::GeUserArea* area_;
    // The last position GetInputState answered, local.
    int32_t lastX_ = 0;
    int32_t lastY_ = 0;
};

}  // namespace host
