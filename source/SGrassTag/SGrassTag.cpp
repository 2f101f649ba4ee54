#include "SGrassTag/SGrassTag.h"

#include <new>

#include "RegisterRow.h"
#include "c4d/Ids.h"

c4d::NodeData* SGrassTag::Alloc() { return new (std::nothrow, "SGrassTag") SGrassTag; }

bool RegisterSGrassTag() {
    return registerTagRow(SGrassTag::ID, 10026, c4d::TAG_VISIBLE | c4d::TAG_EXPRESSION, SGrassTag::Alloc,
                          "TSGrassTag", "SGrassTag.tif");
}
