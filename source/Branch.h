#pragma once

#include "SylvoObjectData.h"
#include "components/Branch.h"

// The Branch generator: copies of its children along a path.
class BranchObject : public SylvoObjectData, public sylvo::Branch {
public:
    static constexpr c4d::Long ID = 1009761;
    // Long, the node-arrangement preset: 0 none, 1 to 6 a preset.
    static constexpr c4d::Long PRESET = 1349;
    // A new object, null when it cannot be made.
    static c4d::NodeData* Alloc();

    c4d::Bool Init(c4d::GeListNode* node) override;
    // The menu message gives a new Branch its profile circle, its path and
    // a Phong tag; false when one of them cannot be made (what was made
    // stays).
    c4d::Bool Message(c4d::GeListNode* node, c4d::Long type, void* data) override;
    c4d::Bool GetDEnabling(c4d::GeListNode* node, const c4d::DescID& id, const c4d::GeData& t_data,
                           c4d::DESCFLAGS_ENABLE flags, const c4d::BaseContainer* itemdesc) override;
    // Setting a preset writes its node curves; setting one of the values a
    // preset writes clears the preset.
    c4d::Bool SetDParameter(c4d::GeListNode* node, const c4d::DescID& id, const c4d::GeData& value,
                            c4d::DESCFLAGS_SET& flags) override;
};

bool RegisterBranchObject();
