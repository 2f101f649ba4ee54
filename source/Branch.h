#pragma once

#include "SylvoObjectData.h"
#include "components/Branch.h"

// The Branch generator: copies of its children along a path.
class BranchObject : public SylvoObjectData, public sylvo::Branch {
public:
    static constexpr c4d::Long ID = 1009761;
    // A new object, null when it cannot be made.
    static c4d::NodeData* Alloc();
};

bool RegisterBranchObject();
