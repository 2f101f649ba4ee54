// The modal side of a dialog: its title, custom GUIs and button rows, and
// the modal run. Nothing is shown: a run makes the layout, sets the values
// and hands the scripted clicks (controls.dialogClicks) to the dialog's
// Command until the dialog closes itself; when the clicks run out first,
// the host closes it, as a user closing the window would.
#include "Host.h"
#include "HostDialog.h"

namespace host {

namespace {

std::string flag(bool b) { return b ? "1" : "0"; }

// The settings as "id=value" words; numbers only, as GUI settings are.
std::string settingsText(const c4d::BaseContainer& settings) {
    std::string out;
    for (c4d::Long i = 0, id; (id = settings.GetIndexId(i)) != c4d::NOTOK; ++i) {
        out += " " + std::to_string(id) + "=" + std::to_string(settings.GetLong(id));
    }
    return out;
}

}  // namespace

c4d::Bool HostBitmapButton::SetImage(const c4d::Filename& file, c4d::Bool copy) {
    image = file.GetString().Bytes();
    dialog_.note("SetImage " + HostDialog::quoted(image) + " " + flag(copy));
    return true;
}

c4d::Bool HostDialog::SetTitle(const c4d::String& title) {
    note("SetTitle " + quoted(title.Bytes()));
    title_ = title.Bytes();
    return true;
}

// Only the bitmap button is one of this host's GUIs.
c4d::BaseCustomGui* HostDialog::AddCustomGui(c4d::Long id, c4d::Long type, const c4d::String& name, c4d::Long flags,
                                             c4d::Long minWidth, c4d::Long minHeight,
                                             const c4d::BaseContainer& settings) {
    note("AddCustomGui " + std::to_string(id) + " " + std::to_string(type) + " " + quoted(name.Bytes()) + " " +
         std::to_string(flags) + " " + std::to_string(minWidth) + " " + std::to_string(minHeight) +
         settingsText(settings));
    if (type != c4d::CUSTOMGUI_BITMAPBUTTON || host_.controls.absentLibraries.count(type)) return nullptr;
    Gadget* g = add(Gadget::CustomGui, id, flags, minWidth, minHeight);
    g->type = type;
    g->text = name.Bytes();
    guis_.push_back(std::make_unique<HostBitmapButton>(*this));
    return guis_.back().get();
}

c4d::Bool HostDialog::AddDlgGroup(c4d::Long kind) {
    note("AddDlgGroup " + std::to_string(kind));
    add(Gadget::DlgGroup, 0, 0, 0, 0)->type = kind;
    return true;
}

c4d::Bool HostDialog::RestoreLayout(c4d::Long pluginId, c4d::Long subId, void* layout) {
    host_.recorder.restoredLayouts.push_back({pluginId, subId, layout});
    return true;
}

c4d::Bool HostDialog::OpenModal(c4d::Long x, c4d::Long y, c4d::Long width, c4d::Long height) {
    calls_.clear();
    note("Open " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
         std::to_string(height));
    closed_ = false;
    ModalRun run;
    run.layoutMade = owner_->CreateLayout();
    if (run.layoutMade) {
        note(std::string("InitValues ") + flag(owner_->InitValues()));
        while (!closed_ && !host_.controls.dialogClicks.empty()) {
            const int32_t id = host_.controls.dialogClicks.front();
            host_.controls.dialogClicks.pop_front();
            note("Command " + std::to_string(id));
            c4d::BaseContainer action(c4d::BFM_ACTION);
            action.SetLong(c4d::BFM_ACTION_ID, id);
            note("answer " + flag(owner_->Command(id, action)));
        }
        if (!closed_) note("host closes");
    }
    closed_ = true;
    const bool made = run.layoutMade;
    run.calls = calls_;
    run.result = result_;
    host_.recorder.modalRuns.push_back(std::move(run));
    return made;
}

c4d::Bool HostDialog::CloseModal(c4d::Bool result) {
    note("Close " + flag(result));
    if (closed_) return false;
    closed_ = true;
    result_ = result;
    return true;
}

}  // namespace host
