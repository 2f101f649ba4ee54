/*
 * Gives a new tag its two starting values and registers the type with the host, which makes
 * instances through Alloc.
 */
#include "SylvoTag.h"

#include <new>

#include "RegisterRow.h"
#include "c4d/BaseTag.h"
#include "c4d/Ids.h"
#include "foundation/ParameterSource.h"

c4d::NodeData* SylvoTag::Alloc() { return new (std::nothrow, "SylvoTag") SylvoTag; }

c4d::Bool SylvoTag::Init(c4d::GeListNode* node) {
    // The node is taken to be a tag without a test, so this class must be registered as one.
    c4d::BaseContainer* data = static_cast<c4d::BaseTag*>(node)->GetDataInstance();
    data->SetReal(static_cast<c4d::Long>(sylvo::ParamId::Growth), 1.0);
    data->SetLong(static_cast<c4d::Long>(sylvo::ParamId::InstanceIndex), 0);
    return true;
}

bool RegisterSylvoTag() {
    return registerTagRow(SylvoTag::ID, 10008,
                          c4d::TAG_VISIBLE | c4d::TAG_HIERARCHICAL | c4d::PLUGINFLAG_HIDE | c4d::PLUGINFLAG_HIDEPLUGINMENU,
                          SylvoTag::Alloc, "Tsylvodata", "mossgate_small.tif");
}
