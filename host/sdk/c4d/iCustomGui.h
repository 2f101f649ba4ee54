#pragma once

#include "c4d/BaseContainer.h"
#include "c4d/CustomGuiData.h"
#include "c4d/GeData.h"
#include "c4d/GeDialog.h"
#include "c4d/GuiIds.h"

namespace c4d {

// A value the attribute manager hands a GUI, with its tri-state flag: 1
// when the selected objects hold different values.
template <class T>
class TriState {
public:
    TriState() = default;
    TriState(const T& value, Long tri = 0) : value_(value), tri_(tri) {}
    const T& GetValue() const { return value_; }
    Long GetTri() const { return tri_; }

private:
    T value_{};
    Long tri_ = 0;
};

// The dialog of a custom GUI: one per shown parameter, made by the GUI
// class's Alloc. The host hands values in with SetData, reads them with
// GetData and switches the layout mode.
class iCustomGui : public GeDialog {
public:
    iCustomGui(const BaseContainer& settings, CustomGuiData* plugin) : plugin_(plugin) { (void)settings; }

    virtual Bool SetData(const TriState<GeData>& value) {
        (void)value;
        return false;
    }
    virtual TriState<GeData> GetData() { return TriState<GeData>(); }
    virtual Bool SupportLayoutSwitch() { return false; }
    // Stores the mode and, when it changed, runs the layout-changed hook.
    virtual void SetLayoutMode(Long mode) {
        if (mode == layoutMode_) return;
        layoutMode_ = mode;
        onLayoutModeChanged();
    }
    virtual Long GetLayoutMode() { return layoutMode_; }

    CustomGuiData* GetPlugin() const { return plugin_; }

protected:
    virtual Bool onLayoutModeChanged() { return true; }

private:
    CustomGuiData* plugin_;
    Long layoutMode_ = LAYOUTMODE_NONE;
};

}  // namespace c4d
