#pragma once

#include "c4d/ObjectData.h"
#include "c4d/Types.h"

// The base of the plug-in's engine-backed objects.
class SylvoObjectData : public c4d::ObjectData {
public:
    // The dirty count last seen on the object linked at 1120; -1 when none
    // has been seen.
    c4d::Long linkDirty = -1;
};
