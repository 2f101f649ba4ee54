#pragma once

#include "c4d/CustomGuiData.h"

// The curve editor's custom GUI class.
class CurveGuiData : public c4d::CustomGuiData {
public:
    static constexpr c4d::Long ID = 1010406;
    c4d::Long GetId() override;
};
