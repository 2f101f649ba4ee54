#pragma once

#include "SylvoObjectData.h"
#include "components/Deviation.h"

// The Deviation modifier: disturbs the path splines below a generator.
class DeviationObject : public SylvoObjectData, public sylvo::Deviation {
public:
    static constexpr c4d::Long ID = 1015132;
    // A new object, null when it cannot be made.
    static c4d::NodeData* Alloc();

    // Marks the modifier data-dirty when its grandparent (the Branch whose
    // node settings it reads) is: the Deviation follows that Branch only.
    void CheckDirty(c4d::BaseObject* op, c4d::BaseDocument* doc) override;
};

bool RegisterDeviationObject();
