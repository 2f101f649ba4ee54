#pragma once

#include "c4d/TagData.h"

// The hidden tag that carries a placed copy's instance values.
class SylvoTag : public c4d::TagData {
public:
    static constexpr c4d::Long ID = 1011272;
    static c4d::NodeData* Alloc();
    // A new tag reads growth 6000 = 1.0 and index 6001 = 0; the count,
    // thickness and density are left out.
    c4d::Bool Init(c4d::GeListNode* node) override;
};

bool RegisterSylvoTag();
