#pragma once

#include "c4d/BaseSelect.h"
#include "c4d/BaseTag.h"

namespace c4d {

// A named selection of polygons (Tpolygonselection). The host keeps it
// within the object's polygon count.
class SelectionTag : public BaseTag {
public:
    virtual BaseSelect* GetBaseSelect() = 0;
};

}  // namespace c4d
