#pragma once

#include <cstdint>
#include <vector>

#include "HostDialog.h"
#include "c4d/BaseContainer.h"
#include "c4d/CustomGuiData.h"
#include "c4d/iCustomGui.h"

namespace c4d {
class BaseObject;
}

namespace host {

class Host;

// The custom GUI behind a dialog that a GUI class's Alloc answered.
c4d::iCustomGui* customGuiOf(HostDialog& dialog);

// The attribute manager's view of one parameter of an object: the editor
// its GUI makes for it, fed with the object's value. Every action message
// the editor sends is recorded here; its BFM_ACTION_VALUE is stored into
// the object's container through SetParameter, and the stored value is
// handed back to the editor through SetData. The editor is freed through
// its GUI class with the view; the user area the dialog attached belongs to
// the dialog, so the host never frees it.
class ParameterEditor {
public:
    // The parameter is found in the object's description (describeNode);
    // its settings go to Alloc. `multipleValues` hands the value in with the
    // tri-state flag 1. Nothing is shown (shown() false) when the parameter
    // has no GUI, or the GUI makes no editor.
    ParameterEditor(Host& host, c4d::BaseObject* object, int32_t parameter, int32_t layoutMode,
                    bool multipleValues = false);
    ParameterEditor(const ParameterEditor&) = delete;
    ParameterEditor& operator=(const ParameterEditor&) = delete;
    ~ParameterEditor();

    bool shown() const { return dialog_ != nullptr; }
    HostDialog* dialog() const { return dialog_; }
    c4d::iCustomGui* gui() const { return gui_; }
    // The object's stored value of the parameter.
    c4d::GeData stored() const;

    std::vector<c4d::BaseContainer> messages;

private:
    void receive(const c4d::BaseContainer& message);

    Host& host_;
    c4d::BaseObject* object_;
    int32_t parameter_;
    bool multipleValues_;
    c4d::CustomGuiData* class_ = nullptr;
    HostDialog* dialog_ = nullptr;
    c4d::iCustomGui* gui_ = nullptr;
};

}  // namespace host
