#pragma once

#include "c4d/CustomDataTypeClass.h"

// The curve parameter type of the plug-in's objects.
class CurveDataTypeClass : public c4d::CustomDataTypeClass {
public:
    static constexpr c4d::Long ID = 1010405;
    c4d::Long GetId() override;
};

// The data type and, once it is in, its editor GUI. A blank name resource
// registers nothing and answers true.
bool RegisterCurveDataType();
// The editor's function library, then the editor itself.
bool RegisterCurveGui();
