#pragma once

#include "SylvoObjectData.h"
#include "components/Tropism.h"

// The Tropism modifier: bends the path splines below a generator.
class TropismObject : public SylvoObjectData, public sylvo::Tropism {
public:
    static constexpr c4d::Long ID = 1011500;
    // A new object, null when it cannot be made.
    static c4d::NodeData* Alloc();

    c4d::Bool GetDEnabling(c4d::GeListNode* node, const c4d::DescID& id, const c4d::GeData& t_data,
                           c4d::DESCFLAGS_ENABLE flags, const c4d::BaseContainer* itemdesc) override;
};

bool RegisterTropismObject();
