#pragma once

#include "SylvoObjectData.h"
#include "components/Hydra.h"

// The Hydra generator: copies of its children in rings.
class HydraObject : public SylvoObjectData, public sylvo::Hydra {
public:
    static constexpr c4d::Long ID = 1010598;
    // A new object, null when it cannot be made.
    static c4d::NodeData* Alloc();

    // The menu message makes the user's active object the Hydra's arm
    // element, or gives it a sphere when nothing is active.
    c4d::Bool Message(c4d::GeListNode* node, c4d::Long type, void* data) override;
    c4d::Bool GetDEnabling(c4d::GeListNode* node, const c4d::DescID& id, const c4d::GeData& t_data,
                           c4d::DESCFLAGS_ENABLE flags, const c4d::BaseContainer* itemdesc) override;
    // One handle, on the y axis at the radius; dragging it sets the radius.
    c4d::Long GetHandleCount(c4d::BaseObject* op) override;
    void GetHandle(c4d::BaseObject* op, c4d::Long i, c4d::HandleInfo& info) override;
    void SetHandle(c4d::BaseObject* op, c4d::Long i, c4d::Vector p, const c4d::HandleInfo& info) override;
};

bool RegisterHydraObject();
