#pragma once

#include "c4d/BaseContainer.h"
#include "c4d/GeData.h"
#include "c4d/String.h"
#include "c4d/Vector.h"

namespace c4d {

// The host's side of one user area: its size and position, drawing, input
// state and messages. Made by the host when a dialog attaches the area.
class UserAreaSite {
public:
    virtual Long GetId() = 0;
    virtual Long GetWidth() = 0;
    virtual Long GetHeight() = 0;
    virtual Bool IsEnabled() = 0;
    virtual void GetBorderSize(Long type, Long& left, Long& top, Long& right, Long& bottom) = 0;
    virtual void Global2Local(Long& x, Long& y) = 0;
    virtual void OffScreenOn() = 0;
    // A colour is a Long (a host colour id) or a Vector (red, green, blue in [0, 1]).
    virtual void DrawSetPen(const GeData& colour) = 0;
    virtual void DrawLine(Long x1, Long y1, Long x2, Long y2) = 0;
    virtual void DrawRectangle(Long x1, Long y1, Long x2, Long y2) = 0;
    virtual void DrawSetTextCol(const GeData& foreground, const GeData& background) = 0;
    virtual void DrawText(const String& text, Long x, Long y) = 0;
    virtual void DrawBorder(Long type, Long x1, Long y1, Long x2, Long y2) = 0;
    virtual Long DrawGetFontHeight() = 0;
    virtual Long DrawGetTextWidth(const String& text) = 0;
    virtual void Redraw() = 0;
    virtual Bool GetInputState(Long device, Long channel, BaseContainer& result) = 0;
    virtual Bool SendParentMessage(const BaseContainer& message) = 0;

protected:
    ~UserAreaSite() = default;
};

class GeDialog;

// A plug-in's drawing and input surface inside a dialog. Until a dialog
// attaches it every call does nothing and answers a neutral value.
class GeUserArea {
public:
    GeUserArea() = default;
    GeUserArea(const GeUserArea&) = delete;
    GeUserArea& operator=(const GeUserArea&) = delete;
    virtual ~GeUserArea() = default;

    // The whole area is to be drawn; (x1, y1, x2, y2) is the part the host needs.
    virtual void DrawMsg(Long x1, Long y1, Long x2, Long y2, const BaseContainer& message) {
        (void)x1, (void)y1, (void)x2, (void)y2, (void)message;
    }
    // True when the event was handled.
    virtual Bool InputEvent(const BaseContainer& message) {
        (void)message;
        return false;
    }

    Long GetId() const { return site_ ? site_->GetId() : 0; }
    Long GetWidth() const { return site_ ? site_->GetWidth() : 0; }
    Long GetHeight() const { return site_ ? site_->GetHeight() : 0; }
    Bool IsEnabled() const { return site_ && site_->IsEnabled(); }
    void GetBorderSize(Long type, Long& left, Long& top, Long& right, Long& bottom) const {
        left = top = right = bottom = 0;
        if (site_) site_->GetBorderSize(type, left, top, right, bottom);
    }
    void Global2Local(Long* x, Long* y) const {
        if (site_ && x && y) site_->Global2Local(*x, *y);
    }
    void OffScreenOn() {
        if (site_) site_->OffScreenOn();
    }
    void DrawSetPen(const Vector& colour) {
        if (site_) site_->DrawSetPen(GeData(colour));
    }
    void DrawSetPen(Long hostColour) {
        if (site_) site_->DrawSetPen(GeData(hostColour));
    }
    void DrawLine(Long x1, Long y1, Long x2, Long y2) {
        if (site_) site_->DrawLine(x1, y1, x2, y2);
    }
    void DrawRectangle(Long x1, Long y1, Long x2, Long y2) {
        if (site_) site_->DrawRectangle(x1, y1, x2, y2);
    }
    void DrawSetTextCol(const GeData& foreground, const GeData& background) {
        if (site_) site_->DrawSetTextCol(foreground, background);
    }
    void DrawText(const String& text, Long x, Long y) {
        if (site_) site_->DrawText(text, x, y);
    }
    void DrawBorder(Long type, Long x1, Long y1, Long x2, Long y2) {
        if (site_) site_->DrawBorder(type, x1, y1, x2, y2);
    }
    Long DrawGetFontHeight() const { return site_ ? site_->DrawGetFontHeight() : 0; }
    Long DrawGetTextWidth(const String& text) const { return site_ ? site_->DrawGetTextWidth(text) : 0; }
    void Redraw() {
        if (site_) site_->Redraw();
    }
    Bool GetInputState(Long device, Long channel, BaseContainer& result) const {
        return site_ && site_->GetInputState(device, channel, result);
    }
    Bool SendParentMessage(const BaseContainer& message) { return site_ && site_->SendParentMessage(message); }

private:
    friend class GeDialog;
    UserAreaSite* site_ = nullptr;
};

}  // namespace c4d
