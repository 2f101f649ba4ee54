#pragma once

#include "c4d/BaseData.h"
#include "c4d/DescID.h"
#include "c4d/Types.h"

namespace c4d {

class AliasTrans;
class BaseContainer;
class Description;
class GeData;
class HyperFile;

// The value of a custom data type, as the host holds it. A data type's value
// class derives from it.
struct CustomDataType {};

// One property a description may set on a parameter of a custom data type:
// its kind, its id in the parameter's settings and its keyword in
// description files. A table of them ends with a CUSTOMTYPE_END entry.
enum CUSTOMTYPE : Long {
    CUSTOMTYPE_END = 0,
    CUSTOMTYPE_FLAG = 1,  // a keyword alone; sets a Bool true
    CUSTOMTYPE_LONG = 2,  // a keyword and an integer
    CUSTOMTYPE_REAL = 3,  // a keyword and a decimal number
};
struct CustomProperty {
    CUSTOMTYPE type = CUSTOMTYPE_END;
    Long id = 0;
    const char* keyword = nullptr;
};

// A data type of the plug-in's own that host containers can hold. The host
// asks the class for its id at registration and calls it for every value:
// GeData copies make a value with AllocData and fill it with CopyData, and
// free it with FreeData; containers compare values with Compare (0 means
// equal); scenes store them with WriteData and read them with ReadData at
// the disk level the type was registered with. The defaults below are the
// host's.
class CustomDataTypeClass : public BaseData {
public:
    virtual Long GetId() = 0;
    virtual CustomDataType* AllocData() { return nullptr; }
    virtual void FreeData(CustomDataType* data) { (void)data; }
    virtual Bool CopyData(const CustomDataType* src, CustomDataType* dest, AliasTrans* aliastrans) {
        (void)src;
        (void)dest;
        (void)aliastrans;
        return false;
    }
    virtual Long Compare(const CustomDataType* a, const CustomDataType* b) {
        (void)a;
        (void)b;
        return 0;
    }
    virtual Bool WriteData(const CustomDataType* data, HyperFile* hf) {
        (void)data;
        (void)hf;
        return false;
    }
    virtual Bool ReadData(CustomDataType* data, HyperFile* hf, Long level) {
        (void)data;
        (void)hf;
        (void)level;
        return false;
    }
    // The keyword that names the type as a parameter kind in description
    // files.
    virtual const char* GetResourceSym() { return ""; }
    virtual const CustomProperty* GetProperties() { return nullptr; }
    // The settings a parameter of this type starts from.
    virtual void GetDefaultProperties(BaseContainer& properties) { (void)properties; }

    // Sub-parameters of a value. The host's defaults answer whether the
    // flag says the class did the work.
    virtual Bool GetDescription(const CustomDataType* data, Description* description, DESCFLAGS_DESC& flags,
                                const BaseContainer& parentDescription, DescID* singleId) {
        (void)data;
        (void)description;
        (void)parentDescription;
        (void)singleId;
        return HasDescFlag(flags, DESCFLAGS_DESC_LOADED);
    }
    virtual Bool GetParameter(const CustomDataType* data, const DescID& id, GeData& value, DESCFLAGS_GET& flags) {
        (void)data;
        (void)id;
        (void)value;
        return HasDescFlag(flags, DESCFLAGS_GET_PARAM_GET);
    }
    virtual Bool SetDParameter(CustomDataType* data, const DescID& id, const GeData& value, DESCFLAGS_SET& flags) {
        (void)data;
        (void)id;
        (void)value;
        return HasDescFlag(flags, DESCFLAGS_SET_PARAM_SET);
    }
};

}  // namespace c4d
