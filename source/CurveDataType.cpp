// The curve data type: making, copying and comparing values, the parameter
// properties, and registration. Stored records and sub-parameters are in
// CurveDataTypeRecord.cpp and CurveDataTypeParameters.cpp.
#include "CurveDataType.h"

#include <new>

#include "CurveGuiData.h"
#include "CurveUnit.h"
#include "c4d/BaseContainer.h"
#include "c4d/C4DLibrary.h"
#include "c4d/Description.h"
#include "c4d/General.h"
#include "c4d/Memory.h"
#include "c4d/Registration.h"

namespace {

constexpr c4d::Long kFixedLimitsProperty = 1001;

const c4d::CustomProperty kProperties[] = {
    {c4d::CUSTOMTYPE_LONG, kCurveUnitProperty, "UNIT"},
    {c4d::CUSTOMTYPE_FLAG, kFixedLimitsProperty, "FIXEDLIMITS"},
    {c4d::CUSTOMTYPE_END, 0, nullptr},
};

}  // namespace

c4d::Long CurveDataTypeClass::GetId() { return ID; }

c4d::CustomDataType* CurveDataTypeClass::AllocData() { return c4d::NewObj<CurveData>("CurveData"); }

void CurveDataTypeClass::FreeData(c4d::CustomDataType* data) {
    auto* curve = static_cast<CurveData*>(data);
    c4d::DeleteObj(curve);
}

// Assignment copies range, points, lock and the shared expression tree with
// its letters and bound variables; onto itself it changes nothing.
c4d::Bool CurveDataTypeClass::CopyData(const c4d::CustomDataType* src, c4d::CustomDataType* dest,
                                       c4d::AliasTrans* aliastrans) {
    (void)aliastrans;
    if (!src || !dest) return false;
    if (src != dest) {
        static_cast<sylvo::CurveParam&>(*static_cast<CurveData*>(dest)) = *static_cast<const CurveData*>(src);
    }
    return true;
}

c4d::Long CurveDataTypeClass::Compare(const c4d::CustomDataType* a, const c4d::CustomDataType* b) {
    if (!a || !b) return 0;
    return static_cast<const CurveData*>(a)->equals(*static_cast<const CurveData*>(b)) ? 0 : 1;
}

const char* CurveDataTypeClass::GetResourceSym() { return "CURVE"; }

const c4d::CustomProperty* CurveDataTypeClass::GetProperties() { return kProperties; }

void CurveDataTypeClass::GetDefaultProperties(c4d::BaseContainer& properties) {
    properties.SetLong(c4d::DESC_CUSTOMGUI, CurveGuiData::ID);
    properties.SetLong(c4d::DESC_ANIMATE, c4d::DESC_ANIMATE_ON);
    properties.SetLong(kCurveUnitProperty, 0);
    properties.SetBool(kFixedLimitsProperty, false);
}

bool RegisterCurveDataType() {
    const c4d::String name = c4d::GeLoadString(10028);
    if (!name.Content()) return true;
    c4d::RegisterDescription(CurveDataTypeClass::ID, "Dcurve");  // the type works without it
    auto* type = new (std::nothrow, "CurveDataTypeClass") CurveDataTypeClass;
    if (!type) return false;
    if (!c4d::RegisterCustomDataTypePlugin(name, 7, type, CurveDataTypeClass::DISK_LEVEL)) return false;
    return RegisterCurveGui();
}

bool RegisterCurveGui() {
    // The host reads the record for as long as the plug-in is loaded.
    static c4d::CustomGuiLibrary library;
    c4d::FillCustomGuiLibrary(library, 1000);
    if (!c4d::InstallLibrary(CurveGuiData::ID, &library.head, 1000, sizeof library)) return false;
    auto* gui = new (std::nothrow, "CurveGuiData") CurveGuiData;
    if (!gui) return false;
    return c4d::RegisterCustomGuiPlugin("CurveGuiData", 1, gui);
}
