#include "CurveDataType.h"

#include <new>

#include "CurveGuiData.h"
#include "c4d/C4DLibrary.h"
#include "c4d/General.h"
#include "c4d/Registration.h"

c4d::Long CurveDataTypeClass::GetId() { return ID; }

bool RegisterCurveDataType() {
    const c4d::String name = c4d::GeLoadString(10028);
    if (!name.Content()) return true;
    c4d::RegisterDescription(CurveDataTypeClass::ID, "Dcurve");  // the type works without it
    auto* type = new (std::nothrow, "CurveDataTypeClass") CurveDataTypeClass;
    if (!type) return false;
    if (!c4d::RegisterCustomDataTypePlugin(name, 7, type, 3)) return false;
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
