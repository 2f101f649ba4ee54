#pragma once

#include "SylvoObjectData.h"
#include "components/Tropism.h"

// The Tropism modifier: bends the path splines below a generator.
class TropismObject : public SylvoObjectData, public sylvo::Tropism {
public:
    static constexpr c4d::Long ID = 1011500;
    // A new object, null when it cannot be made.
    static c4d::NodeData* Alloc();
};

bool RegisterTropismObject();
