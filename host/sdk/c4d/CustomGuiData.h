#pragma once

#include "c4d/BaseContainer.h"
#include "c4d/BaseData.h"

namespace c4d {

// The host's handle of one GUI element made by a custom GUI.
class CDialog;

// An editor the attribute manager shows for parameters of given data types.
class CustomGuiData : public BaseData {
public:
    virtual Long GetId() = 0;
    virtual CDialog* Alloc(const BaseContainer& settings) {
        (void)settings;
        return nullptr;
    }
    // Destroys an editor made by Alloc: its host dialog and the GUI object.
    virtual void Free(CDialog* dialog, void* userData) {
        (void)dialog;
        (void)userData;
    }
    virtual const char* GetResourceSym() { return ""; }
    // The data types the editor shows: a table and its length.
    virtual Long GetResourceDataType(const Long*& table) {
        table = nullptr;
        return 0;
    }
};

}  // namespace c4d
