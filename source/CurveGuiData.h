#pragma once

#include "c4d/CustomGuiData.h"

// The curve editor's custom GUI class: it shows parameters of the curve
// data type with a CurveGui. Alloc answers the editor's host dialog (null
// when the editor cannot be made); Free takes that dialog and the editor.
class CurveGuiData : public c4d::CustomGuiData {
public:
    static constexpr c4d::Long ID = 1010406;
    c4d::Long GetId() override;
    c4d::CDialog* Alloc(const c4d::BaseContainer& settings) override;
    void Free(c4d::CDialog* dialog, void* gui) override;
    const char* GetResourceSym() override;
    c4d::Long GetResourceDataType(const c4d::Long*& table) override;
};
