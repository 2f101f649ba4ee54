#pragma once

#include "SylvoObjectData.h"
#include "components/Variation.h"

// The Variation generator: a choice among its children.
class VariationObject : public SylvoObjectData, public sylvo::Variation {
public:
    static constexpr c4d::Long ID = 1011514;
    // A new object, null when it cannot be made.
    static c4d::NodeData* Alloc();
};

bool RegisterVariationObject();
