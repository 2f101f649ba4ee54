#pragma once

#include "SylvoObjectData.h"
#include "components/Phyllotaxis.h"

// The Phyllotaxis generator: copies of its children on spirals.
class PhyllotaxisObject : public SylvoObjectData, public sylvo::Phyllotaxis {
public:
    static constexpr c4d::Long ID = 1009762;
    // A new object, null when it cannot be made.
    static c4d::NodeData* Alloc();
};

bool RegisterPhyllotaxisObject();
