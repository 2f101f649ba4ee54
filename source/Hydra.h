#pragma once

#include "SylvoObjectData.h"
#include "components/Hydra.h"

// The Hydra generator: copies of its children in rings.
class HydraObject : public SylvoObjectData, public sylvo::Hydra {
public:
    static constexpr c4d::Long ID = 1010598;
    // A new object, null when it cannot be made.
    static c4d::NodeData* Alloc();
};

bool RegisterHydraObject();
