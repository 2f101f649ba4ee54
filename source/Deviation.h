#pragma once

#include "SylvoObjectData.h"
#include "components/Deviation.h"

// The Deviation modifier: disturbs the path splines below a generator.
class DeviationObject : public SylvoObjectData, public sylvo::Deviation {
public:
    static constexpr c4d::Long ID = 1015132;
    // A new object, null when it cannot be made.
    static c4d::NodeData* Alloc();
};

bool RegisterDeviationObject();
