#pragma once

#include "c4d/BaseTag.h"

namespace c4d {

// A tag holding an array of fixed-size records: the points (Tpoint),
// polygons (Tpolygon), segments (Tsegment) and line parameters (Tline) of
// point objects, and the UVW coordinates of a mesh (Tuvw). The records are
// the object's to change in place; their count changes only through the
// object's ResizeObject.
class VariableTag : public BaseTag {
public:
    virtual Long GetDataCount() const = 0;
    // Null when the tag holds no records.
    virtual const void* GetDataAddressR() const = 0;
    virtual void* GetDataAddressW() = 0;

protected:
    // Puts a call the host forgave in its record of misuse.
    virtual void noteMisuse(const char* what) const = 0;
};

}  // namespace c4d
