/*
 * Connects one object parameter to the editor its GUI class makes. The constructor finds the
 * parameter's description, looks up the registered class and has it allocate the dialog. From then
 * on values go round: an action message reaches receive, is stored in the object, and the stored
 * value returns to the editor.
 */
#include "ParameterEditor.h"

#include "Describe.h"
#include "Host.h"
#include "c4d/BaseObject.h"
#include "c4d/Description.h"

namespace host {

c4d::iCustomGui* customGuiOf(HostDialog& dialog) { return static_cast<c4d::iCustomGui*>(dialog.owner()); }

ParameterEditor::ParameterEditor(Host& host, c4d::BaseObject* object, int32_t parameter, int32_t layoutMode,
                                 bool multipleValues)
    : host_(host), object_(object), parameter_(parameter), multipleValues_(multipleValues) {
    std::vector<DescribedParameter> described;
    if (!describeNode(host, object, described, false)) return;
    const DescribedParameter* entry = nullptr;
    for (const DescribedParameter& p : described) {
        // Only single-level ids match, and the last match wins.
        if (p.id.GetDepth() == 1 && p.id[0].id == parameter) entry = &p;
    }
    if (!entry) return;
    const Registration* reg =
        host.registry.find(RegisterFunction::CustomGuiPlugin, entry->settings.GetLong(c4d::DESC_CUSTOMGUI));
    if (!reg) return;
    class_ = static_cast<c4d::CustomGuiData*>(reg->classObject);
    dialog_ = host.dialogOf(class_->Alloc(entry->settings));
    if (!dialog_) return;
    gui_ = customGuiOf(*dialog_);
    dialog_->setId(parameter);
    // Hooked up before the layout and first value, so messages sent during those calls are
    // recorded too. It captures this, which is why the view can't be copied.
    dialog_->parent = [this](const c4d::BaseContainer& message) { receive(message); };
    gui_->CreateLayout();
    gui_->SetData(c4d::TriState<c4d::GeData>(stored(), multipleValues_ ? 1 : 0));
    gui_->SetLayoutMode(layoutMode);
}

ParameterEditor::~ParameterEditor() {
    // A dialog exists only if class_ was set, so no separate check is needed.
    if (dialog_) class_->Free(dialog_, gui_);
}

c4d::GeData ParameterEditor::stored() const {
    c4d::GeData value;
    object_->GetParameter(c4d::DescID(c4d::DescLevel(parameter_)), value, c4d::DESCFLAGS_GET_0);
    return value;
}

void ParameterEditor::receive(const c4d::BaseContainer& message) {
    messages.push_back(message);
    const c4d::GeData* value = message.GetDataPointer(c4d::BFM_ACTION_VALUE);
    if (!value) return;
    object_->SetParameter(c4d::DescID(c4d::DescLevel(parameter_)), *value, c4d::DESCFLAGS_SET_0);
    // Reads the value back, so the editor shows what the object kept, which may differ from what
    // was sent.
    gui_->SetData(c4d::TriState<c4d::GeData>(stored(), multipleValues_ ? 1 : 0));
}

}  // namespace host
