#pragma once

#include "SylvoObjectData.h"
#include "components/Phyllotaxis.h"

// The Phyllotaxis generator: copies of its children on spirals.
class PhyllotaxisObject : public SylvoObjectData, public sylvo::Phyllotaxis {
public:
    static constexpr c4d::Long ID = 1009762;
    // A new object, null when it cannot be made.
    static c4d::NodeData* Alloc();

    // The menu message gives a new Phyllotaxis an arc as its profile; false
    // when the arc cannot be made.
    c4d::Bool Message(c4d::GeListNode* node, c4d::Long type, void* data) override;
    c4d::Bool GetDEnabling(c4d::GeListNode* node, const c4d::DescID& id, const c4d::GeData& t_data,
                           c4d::DESCFLAGS_ENABLE flags, const c4d::BaseContainer* itemdesc) override;
};

bool RegisterPhyllotaxisObject();
