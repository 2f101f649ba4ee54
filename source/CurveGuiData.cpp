#include "CurveGuiData.h"

#include "CurveDataType.h"

namespace {
const c4d::Long kShownTypes[] = {CurveDataTypeClass::ID};
}

c4d::Long CurveGuiData::GetId() { return ID; }

c4d::CDialog* CurveGuiData::Alloc(const c4d::BaseContainer& settings) {
    (void)settings;
    return nullptr;
}

// Alloc makes no editor, so there is never one to destroy.
void CurveGuiData::Free(c4d::CDialog* dialog, void* userData) {
    (void)dialog;
    (void)userData;
}

const char* CurveGuiData::GetResourceSym() { return "CURVE"; }

c4d::Long CurveGuiData::GetResourceDataType(const c4d::Long*& table) {
    table = kShownTypes;
    return 1;
}
