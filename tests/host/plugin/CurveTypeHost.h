#pragma once

#include <string>

#include "CurveDataType.h"
#include "InProcessHost.h"
#include "c4d/HyperFile.h"

// The in-process plug-in layer with the curve data type registered as row 1
// of the start does it. Every string resource 10000 to 10200 reads "S<id>".
struct CurveTypeHost : InProcessHost {
    CurveTypeHost() {
        for (int32_t id = 10000; id <= 10200; ++id) host.controls.stringOverrides[id] = std::string("S").append(std::to_string(id));
        registered = RegisterCurveDataType();
        type = static_cast<CurveDataTypeClass*>(host.dataType(CurveDataTypeClass::ID));
    }

    // A fresh value made by the class, as the host makes one.
    CurveData* alloc() { return static_cast<CurveData*>(type->AllocData()); }
    void free(CurveData* data) { type->FreeData(data); }

    bool registered = false;
    CurveDataTypeClass* type = nullptr;
};

// A stored value's tokens, written one by one, so a test can cut a record
// after any of them.
struct Token {
    enum Kind { Long, Real, Text } kind;
    double number = 0.0;
    std::string text;

    static Token l(c4d::Long v) { return {Long, static_cast<double>(v), ""}; }
    static Token r(double v) { return {Real, v, ""}; }
    static Token s(const std::string& v) { return {Text, 0.0, v}; }

    void write(c4d::HyperFile& hf) const {
        if (kind == Long) hf.WriteLong(static_cast<c4d::Long>(number));
        if (kind == Real) hf.WriteReal(number);
        if (kind == Text) hf.WriteString(c4d::String(text.c_str()));
    }
};

inline c4d::HyperFile streamOf(const std::vector<Token>& tokens, size_t count = SIZE_MAX) {
    c4d::HyperFile hf;
    for (size_t i = 0; i < tokens.size() && i < count; ++i) tokens[i].write(hf);
    return c4d::HyperFile(hf.GetBytes().data(), hf.GetBytes().size());
}
