/*
 * Creates and deletes curve editors for the host and names the data type they edit.
 */
#include "CurveGuiData.h"

#include <new>

#include "CurveDataType.h"
#include "CurveGui.h"

namespace {
const c4d::Long kShownTypes[] = {CurveDataTypeClass::ID};
}

c4d::Long CurveGuiData::GetId() { return ID; }

// An editor without the host's side of its dialog could show nothing.
c4d::CDialog* CurveGuiData::Alloc(const c4d::BaseContainer& settings) {
    auto* gui = new (std::nothrow, "CurveGui") CurveGui(settings, this);
    if (!gui) return nullptr;
    // The editor is not handed out yet, so it has to be deleted here or it would leak.
    if (!gui->Get()) {
        delete gui;
        return nullptr;
    }
    return gui->Get();
}

void CurveGuiData::Free(c4d::CDialog* dialog, void* gui) {
    if (dialog && gui) delete static_cast<c4d::iCustomGui*>(gui);
}

const char* CurveGuiData::GetResourceSym() { return "CURVE"; }

c4d::Long CurveGuiData::GetResourceDataType(const c4d::Long*& table) {
    // The host receives a pointer, so the table has static storage; the answer 1 is its length.
    table = kShownTypes;
    return 1;
}
