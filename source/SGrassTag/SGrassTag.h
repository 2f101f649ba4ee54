#pragma once

#include "c4d/TagData.h"

// The grass tag, which hands a grass generator to the host's hair system.
class SGrassTag : public c4d::TagData {
public:
    static constexpr c4d::Long ID = 1019021;
    static c4d::NodeData* Alloc();
};

bool RegisterSGrassTag();
