#include "SylvoTag.h"

#include <new>

#include "RegisterRow.h"
#include "c4d/Ids.h"

c4d::NodeData* SylvoTag::Alloc() { return new (std::nothrow, "SylvoTag") SylvoTag; }

bool RegisterSylvoTag() {
    return registerTagRow(SylvoTag::ID, 10008,
                          c4d::TAG_VISIBLE | c4d::TAG_HIERARCHICAL | c4d::PLUGINFLAG_HIDE | c4d::PLUGINFLAG_HIDEPLUGINMENU,
                          SylvoTag::Alloc, "Tsylvodata", "mossgate_small.tif");
}
