#pragma once

#include "c4d/CustomDataTypeClass.h"
#include "foundation/CurveParam.h"

// The value of a curve parameter as the host's containers hold it: a
// CurveParam that is host custom data of the curve type.
struct CurveData : public c4d::CustomDataType, public sylvo::CurveParam {
    CurveData() = default;
    explicit CurveData(const sylvo::CurveParam& curve) : sylvo::CurveParam(curve) {}
};

// The curve parameter type of the plug-in's objects: makes, copies, compares
// and stores curve values, and presents a curve to the attribute manager as
// sub-parameters (range, expression, and per control point its position,
// value, interpolation and handles).
//
// Stored record, level 3: Long point count; per point in index order Long
// id, Real x, y, leftX, leftY, rightX, rightY, Long interpolation; String
// expression; Real maximum; Real minimum; Long range lock. Level 2 stores
// per point only id, x and y, and one Long interpolation for all points
// after the minimum; level 1 as level 2 without the ids.
class CurveDataTypeClass : public c4d::CustomDataTypeClass {
public:
    static constexpr c4d::Long ID = 1010405;
    static constexpr c4d::Long DISK_LEVEL = 3;
    // A record giving more points is corrupt. Far beyond any curve made by
    // hand, and low enough that reading, which checks each point against
    // all the others, stays quick.
    static constexpr c4d::Long MAX_STORED_POINTS = 1024;

    // Sub-parameter ids. The point with id k has 1200 + 10 k + j, j = 0 x,
    // 1 value, 2 interpolation, 3 and 4 the incoming handle's x and value
    // offsets, 5 and 6 the outgoing handle's.
    static constexpr c4d::Long WHOLE_CURVE = 0;
    static constexpr c4d::Long EXPRESSION = 1000;
    static constexpr c4d::Long RANGE_MIN = 1001;
    static constexpr c4d::Long RANGE_MAX = 1002;
    static constexpr c4d::Long FIRST_POINT_PARAMETER = 1200;

    c4d::Long GetId() override;
    c4d::CustomDataType* AllocData() override;
    void FreeData(c4d::CustomDataType* data) override;
    c4d::Bool CopyData(const c4d::CustomDataType* src, c4d::CustomDataType* dest, c4d::AliasTrans* aliastrans) override;
    c4d::Long Compare(const c4d::CustomDataType* a, const c4d::CustomDataType* b) override;
    c4d::Bool WriteData(const c4d::CustomDataType* data, c4d::HyperFile* hf) override;
    // Reads the whole record before it changes the value: a record that
    // ends early or is malformed answers false and leaves the value as it
    // was. An unknown level prints an error and leaves the value, answering
    // true. The stored points are weighed against the finished curve, so a
    // record of a valid curve reads back to that curve whatever the order of
    // its points; of two stored points that clash, the first stays. An empty
    // expression text reads back as no expression.
    c4d::Bool ReadData(c4d::CustomDataType* data, c4d::HyperFile* hf, c4d::Long level) override;
    const char* GetResourceSym() override;
    const c4d::CustomProperty* GetProperties() override;
    void GetDefaultProperties(c4d::BaseContainer& properties) override;
    c4d::Bool GetDescription(const c4d::CustomDataType* data, c4d::Description* description, c4d::DESCFLAGS_DESC& flags,
                             const c4d::BaseContainer& parentDescription, c4d::DescID* singleId) override;
    c4d::Bool GetParameter(const c4d::CustomDataType* data, const c4d::DescID& id, c4d::GeData& value,
                           c4d::DESCFLAGS_GET& flags) override;
    c4d::Bool SetDParameter(c4d::CustomDataType* data, const c4d::DescID& id, const c4d::GeData& value,
                            c4d::DESCFLAGS_SET& flags) override;
};

// The data type and, once it is in, its editor GUI. A blank name resource
// registers nothing and answers true.
bool RegisterCurveDataType();
// The editor's function library, then the editor itself.
bool RegisterCurveGui();
