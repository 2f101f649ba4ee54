#pragma once

#include "SylvoObjectData.h"
#include "components/Variation.h"

// The Variation generator: a choice among its children.
class VariationObject : public SylvoObjectData, public sylvo::Variation {
public:
    static constexpr c4d::Long ID = 1011514;
    // A new object, null when it cannot be made.
    static c4d::NodeData* Alloc();

    // A Variation keeps its children's copies separate.
    c4d::Bool Init(c4d::GeListNode* node) override;
    c4d::Bool GetDEnabling(c4d::GeListNode* node, const c4d::DescID& id, const c4d::GeData& t_data,
                           c4d::DESCFLAGS_ENABLE flags, const c4d::BaseContainer* itemdesc) override;
};

bool RegisterVariationObject();
