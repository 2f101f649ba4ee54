#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GadgetTree.h"
#include "HostBitmapButton.h"
#include "c4d/GeDialog.h"

namespace host {

class Host;
class HostUserArea;

// The host's side of one plug-in dialog: the gadget tree its layout calls
// build, the values of its fields, the user areas it attached and its
// parent. Gadgets are added to the innermost open group; after
// LayoutFlushGroup the flushed group is the one open.
class HostDialog final : public c4d::CDialog {
public:
    HostDialog(Host& host, c4d::GeDialog* owner);
    HostDialog(const HostDialog&) = delete;
    HostDialog& operator=(const HostDialog&) = delete;
    ~HostDialog();

    c4d::GeDialog* owner() const { return owner_; }
    Host& host() const { return host_; }
    void setId(int32_t id) { id_ = id; }

    // Receives the dialog's parent messages after the recorder has them.
    std::function<void(const c4d::BaseContainer&)> parent;

    // The top-level gadgets as indented text.
    std::string print() const;
    Gadget* gadget(int32_t id) { return root_.find(id); }
    const Gadget& root() const { return root_; }
    // The host's record of the area attached to gadget `id` (null when none is).
    HostUserArea* areaAt(int32_t id);
    size_t areaRecords() const { return areas_.size(); }
    int32_t layoutChanges() const { return layoutChanges_; }

    // Typing into a field as the host does: the field takes the value, then
    // the dialog's Command runs with the field's id and an action message.
    // False when the id names no field of that kind.
    bool typeReal(int32_t id, double value);
    bool typeString(int32_t id, const std::string& text);
    // A user area's message to its dialog: recorded, then the dialog's Message.
    bool fromArea(int32_t gadgetId, const c4d::BaseContainer& message);

    c4d::Long GetId() override { return id_; }
    c4d::Bool GroupBegin(c4d::Long id, c4d::Long flags, c4d::Long columns, c4d::Long rows, const c4d::String& title,
                         c4d::Long groupFlags) override;
    c4d::Bool GroupEnd() override;
    c4d::Bool AddUserArea(c4d::Long id, c4d::Long flags, c4d::Long minWidth, c4d::Long minHeight) override;
    c4d::Bool AddStaticText(c4d::Long id, c4d::Long flags, c4d::Long minWidth, c4d::Long minHeight,
                            const c4d::String& text, c4d::Long borderStyle) override;
    c4d::Bool AddEditNumberArrows(c4d::Long id, c4d::Long flags, c4d::Long minWidth, c4d::Long minHeight) override;
    c4d::Bool AddEditText(c4d::Long id, c4d::Long flags, c4d::Long minWidth, c4d::Long minHeight) override;
    c4d::UserAreaSite* AttachUserArea(c4d::GeUserArea* area, c4d::Long id, c4d::Long flags) override;
    c4d::Bool LayoutFlushGroup(c4d::Long id) override;
    c4d::Bool LayoutChanged(c4d::Long id) override;
    c4d::Bool SetReal(c4d::Long id, c4d::Real value, c4d::Real min, c4d::Real max, c4d::Real step,
                      c4d::Long format) override;
    c4d::Bool SetString(c4d::Long id, const c4d::String& text) override;
    c4d::Bool GetReal(c4d::Long id, c4d::Real& value) override;
    c4d::Bool GetString(c4d::Long id, c4d::String& text) override;
    c4d::Bool Enable(c4d::Long id, c4d::Bool enabled) override;
    c4d::Bool SendParentMessage(const c4d::BaseContainer& message) override;
    // The modal part (HostModalDialog.cpp).
    c4d::Bool SetTitle(const c4d::String& title) override;
    c4d::BaseCustomGui* AddCustomGui(c4d::Long id, c4d::Long type, const c4d::String& name, c4d::Long flags,
                                     c4d::Long minWidth, c4d::Long minHeight,
                                     const c4d::BaseContainer& settings) override;
    c4d::Bool AddDlgGroup(c4d::Long kind) override;
    c4d::Bool RestoreLayout(c4d::Long pluginId, c4d::Long subId, void* layout) override;
    c4d::Bool OpenModal(c4d::Long x, c4d::Long y, c4d::Long width, c4d::Long height) override;
    c4d::Bool CloseModal(c4d::Bool result) override;

    // The dialog's calls since it was made or last opened modally, one line
    // each with its arguments, as `GroupBegin 1000 0 0 5 "" 0`.
    const std::vector<std::string>& calls() const { return calls_; }
    void note(const std::string& call) { calls_.push_back(call); }
    static std::string quoted(const std::string& text) { return "\"" + text + "\""; }
    std::string title() const { return title_; }

private:
    Gadget* add(Gadget::Kind kind, int32_t id, int32_t flags, int32_t minWidth, int32_t minHeight);
    Gadget* field(int32_t id, Gadget::Kind kind);
    bool pathTo(Gadget& from, const Gadget* target, std::vector<Gadget*>& path);

    Host& host_;
    c4d::GeDialog* owner_;
    int32_t id_ = 0;
    Gadget root_;
    std::vector<Gadget*> open_;
    std::vector<std::unique_ptr<HostUserArea>> areas_;
    int32_t layoutChanges_ = 0;
    std::vector<std::string> calls_;
    std::string title_;
    std::vector<std::unique_ptr<HostBitmapButton>> guis_;
    bool closed_ = true;
    bool result_ = false;
};

}  // namespace host
