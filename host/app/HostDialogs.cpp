// The host's dialogs and popup menus.
#include "Host.h"
#include "HostDialog.h"

namespace host {

HostDialog* Host::openDialog(c4d::GeDialog* owner) {
    HostDialog* dialog = allocator.create<HostDialog>("HostDialog", *this, owner);
    if (dialog) dialogs_.insert(dialog);
    return dialog;
}

void Host::closeDialog(c4d::CDialog* handle) {
    auto* dialog = static_cast<HostDialog*>(handle);
    if (!dialogs_.erase(dialog)) return;
    allocator.destroy(dialog);
}

HostDialog* Host::dialogOf(c4d::CDialog* handle) const {
    auto* dialog = static_cast<HostDialog*>(handle);
    return dialogs_.count(dialog) ? dialog : nullptr;
}

// Records the call and answers the controls' choice; nothing is shown.
int32_t Host::showPopup(c4d::CDialog* parent, int32_t x, int32_t y, const c4d::BaseContainer& menu, int32_t flags) {
    recorder.popups.push_back({parent != nullptr, x, y, flags, menu, controls.popupChoice});
    return controls.popupChoice;
}

}  // namespace host
