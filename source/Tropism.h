#pragma once

#include "SylvoObjectData.h"
#include "c4d/Matrix.h"
#include "components/Tropism.h"

// The Tropism modifier: bends the path splines below a generator.
class TropismObject : public SylvoObjectData, public sylvo::Tropism {
public:
    static constexpr c4d::Long ID = 1011500;
    // A new object, null when it cannot be made.
    static c4d::NodeData* Alloc();

    c4d::Bool GetDEnabling(c4d::GeListNode* node, const c4d::DescID& id, const c4d::GeData& t_data,
                           c4d::DESCFLAGS_ENABLE flags, const c4d::BaseContainer* itemdesc) override;
    // Marks the modifier data-dirty when the object linked at 7002 or one of
    // its ancestors moved, and, while all its siblings are modifiers, when
    // its parent's world matrix changed: all of it, or only the axes in
    // mode 0, where the pull does not depend on where the path stands.
    void CheckDirty(c4d::BaseObject* op, c4d::BaseDocument* doc) override;

    // Neither stored nor copied; a copy starts as a new object.
    // The sum of the matrix dirty counts of the target and its ancestors,
    // as last seen; -1 before the first check.
    c4d::Long linkDirtySum = -1;
    // The parent's world matrix as last seen.
    c4d::Matrix parentMatrix;
};

bool RegisterTropismObject();
