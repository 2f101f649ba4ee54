#pragma once

#include "c4d/TagData.h"

// The hidden tag that carries a placed copy's instance values.
class SylvoTag : public c4d::TagData {
public:
    static constexpr c4d::Long ID = 1011272;
    static c4d::NodeData* Alloc();
};

bool RegisterSylvoTag();
