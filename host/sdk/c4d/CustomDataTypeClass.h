#pragma once

#include "c4d/BaseContainer.h"
#include "c4d/BaseData.h"

namespace c4d {

// The value of a custom data type, as the host holds it.
struct CustomDataType {};

// A data type of the plug-in's own that host containers can hold. The host
// asks the class for its id at registration.
class CustomDataTypeClass : public BaseData {
public:
    virtual Long GetId() = 0;
    virtual CustomDataType* AllocData() { return nullptr; }
    virtual void FreeData(CustomDataType* data) { (void)data; }
    virtual Bool CopyData(const CustomDataType* src, CustomDataType* dest) {
        (void)src;
        (void)dest;
        return false;
    }
    virtual Long Compare(const CustomDataType* a, const CustomDataType* b) {
        (void)a;
        (void)b;
        return 0;
    }
    virtual const char* GetResourceSym() { return ""; }
    virtual void GetDefaultProperties(BaseContainer& properties) { (void)properties; }
};

}  // namespace c4d
