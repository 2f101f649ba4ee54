#pragma once

#include "c4d/BaseContainer.h"
#include "c4d/BaseData.h"
#include "c4d/BitmapButton.h"
#include "c4d/GeUserArea.h"
#include "c4d/GuiIds.h"
#include "c4d/HostApi.h"
#include "c4d/String.h"

namespace c4d {

class GeDialog;

// The host's side of one dialog: its gadgets, their values, and its parent.
// It is also the handle by which the host knows a dialog (a custom GUI's
// Alloc answers it). Gadgets are found by id; the first one in layout order
// answers when several share an id.
class CDialog {
public:
    virtual Long GetId() = 0;
    virtual Bool GroupBegin(Long id, Long flags, Long columns, Long rows, const String& title, Long groupFlags) = 0;
    virtual Bool GroupEnd() = 0;
    virtual Bool AddUserArea(Long id, Long flags, Long minWidth, Long minHeight) = 0;
    virtual Bool AddStaticText(Long id, Long flags, Long minWidth, Long minHeight, const String& text,
                               Long borderStyle) = 0;
    virtual Bool AddEditNumberArrows(Long id, Long flags, Long minWidth, Long minHeight) = 0;
    virtual Bool AddEditText(Long id, Long flags, Long minWidth, Long minHeight) = 0;
    // Binds the area to the user-area gadget `id`; null when there is none.
    virtual UserAreaSite* AttachUserArea(GeUserArea* area, Long id, Long flags) = 0;
    virtual Bool LayoutFlushGroup(Long id) = 0;
    virtual Bool LayoutChanged(Long id) = 0;
    virtual Bool SetReal(Long id, Real value, Real min, Real max, Real step, Long format) = 0;
    virtual Bool SetString(Long id, const String& text) = 0;
    virtual Bool GetReal(Long id, Real& value) = 0;
    virtual Bool GetString(Long id, String& text) = 0;
    virtual Bool Enable(Long id, Bool enabled) = 0;
    virtual Bool SendParentMessage(const BaseContainer& message) = 0;
    virtual Bool SetTitle(const String& title) = 0;
    // A custom GUI of the type; null when the type's library is absent.
    virtual BaseCustomGui* AddCustomGui(Long id, Long type, const String& name, Long flags, Long minWidth,
                                        Long minHeight, const BaseContainer& settings) = 0;
    // The host's button row of the kind (DLG_OK, ...).
    virtual Bool AddDlgGroup(Long kind) = 0;
    // Places the dialog as the host's saved layout data has it.
    virtual Bool RestoreLayout(Long pluginId, Long subId, void* layout) = 0;
    // A modal run of the owning GeModalDialog, and its end.
    virtual Bool OpenModal(Long x, Long y, Long width, Long height) = 0;
    virtual Bool CloseModal(Bool result) = 0;

protected:
    ~CDialog() = default;
};

// A plug-in dialog. The host's side is opened with the dialog and closed
// with it; while the host has none, every call does nothing and answers
// false or a neutral value.
class GeDialog : public BaseData {
public:
    GeDialog() {
        if (const HostApi* t = hostTable()) site_ = t->dialogOpen(t->context, this);
    }
    ~GeDialog() override {
        if (const HostApi* t = hostTable(); t && site_) t->dialogClose(t->context, site_);
    }

    virtual Bool CreateLayout() { return true; }
    virtual Bool InitValues() { return true; }
    virtual Bool Command(Long id, const BaseContainer& message) {
        (void)id, (void)message;
        return false;
    }
    // An action message of a gadget becomes Command with the gadget's id.
    virtual Bool Message(const BaseContainer& message, BaseContainer& result) {
        (void)result;
        if (message.GetId() == BFM_ACTION) return Command(message.GetLong(BFM_ACTION_ID), message);
        return false;
    }

    // The host's handle of this dialog; null when the host has none.
    CDialog* Get() const { return site_; }

    Long GetId() const { return site_ ? site_->GetId() : 0; }
    Bool GroupBegin(Long id, Long flags, Long columns, Long rows, const String& title, Long groupFlags) {
        return site_ && site_->GroupBegin(id, flags, columns, rows, title, groupFlags);
    }
    Bool GroupEnd() { return site_ && site_->GroupEnd(); }
    Bool AddUserArea(Long id, Long flags, Long minWidth = 0, Long minHeight = 0) {
        return site_ && site_->AddUserArea(id, flags, minWidth, minHeight);
    }
    Bool AddStaticText(Long id, Long flags, Long minWidth, Long minHeight, const String& text, Long borderStyle) {
        return site_ && site_->AddStaticText(id, flags, minWidth, minHeight, text, borderStyle);
    }
    Bool AddEditNumberArrows(Long id, Long flags, Long minWidth = 0, Long minHeight = 0) {
        return site_ && site_->AddEditNumberArrows(id, flags, minWidth, minHeight);
    }
    Bool AddEditText(Long id, Long flags, Long minWidth = 0, Long minHeight = 0) {
        return site_ && site_->AddEditText(id, flags, minWidth, minHeight);
    }
    Bool AttachUserArea(GeUserArea& area, Long id, Long flags) {
        UserAreaSite* s = site_ ? site_->AttachUserArea(&area, id, flags) : nullptr;
        if (s) area.site_ = s;
        return s != nullptr;
    }
    Bool LayoutFlushGroup(Long id) { return site_ && site_->LayoutFlushGroup(id); }
    Bool LayoutChanged(Long id) { return site_ && site_->LayoutChanged(id); }
    Bool SetReal(Long id, Real value, Real min, Real max, Real step, Long format) {
        return site_ && site_->SetReal(id, value, min, max, step, format);
    }
    Bool SetString(Long id, const String& text) { return site_ && site_->SetString(id, text); }
    Bool GetReal(Long id, Real& value) const { return site_ && site_->GetReal(id, value); }
    Bool GetString(Long id, String& text) const { return site_ && site_->GetString(id, text); }
    Bool Enable(Long id, Bool enabled) { return site_ && site_->Enable(id, enabled); }
    Bool SendParentMessage(const BaseContainer& message) { return site_ && site_->SendParentMessage(message); }
    Bool SetTitle(const String& title) { return site_ && site_->SetTitle(title); }
    BaseCustomGui* AddCustomGui(Long id, Long type, const String& name, Long flags, Long minWidth, Long minHeight,
                                const BaseContainer& settings) {
        return site_ ? site_->AddCustomGui(id, type, name, flags, minWidth, minHeight, settings) : nullptr;
    }
    Bool AddDlgGroup(Long kind) { return site_ && site_->AddDlgGroup(kind); }
    Bool RestoreLayout(Long pluginId, Long subId, void* layout) {
        return site_ && site_->RestoreLayout(pluginId, subId, layout);
    }

private:
    CDialog* site_ = nullptr;
};

// Shows a popup menu (entries are Strings under their ids, submenus are
// containers whose id 1 holds the title) and answers the chosen id, 0 when
// the menu is dismissed. x and y are global, MOUSEPOS for the mouse position.
inline Long ShowPopupMenu(CDialog* parent, Long x, Long y, const BaseContainer& menu, Long flags) {
    const HostApi* t = hostTable();
    return t ? t->showPopupMenu(t->context, parent, x, y, menu, flags) : 0;
}

}  // namespace c4d
