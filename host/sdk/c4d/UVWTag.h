#pragma once

#include "c4d/VariableTag.h"
#include "c4d/Vector.h"

namespace c4d {

// The UVW coordinates of a polygon's corners a, b, c and d.
struct UVWStruct {
    Vector a;
    Vector b;
    Vector c;
    Vector d;
};

// One UVWStruct per polygon. Reads outside the array give zeros, writes
// outside it change nothing.
class UVWTag : public VariableTag {
public:
    UVWStruct Get(Long i) const {
        if (i < 0 || i >= GetDataCount()) return UVWStruct();
        return static_cast<const UVWStruct*>(GetDataAddressR())[i];
    }
    void Set(Long i, const UVWStruct& uvw) {
        if (i < 0 || i >= GetDataCount()) return;
        static_cast<UVWStruct*>(GetDataAddressW())[i] = uvw;
    }
    // Entry `srcIndex` of src to entry `dstIndex` of dst; nothing when
    // either is missing or out of range.
    static void Copy(UVWTag* dst, Long dstIndex, const UVWTag* src, Long srcIndex) {
        if (!dst || !src || srcIndex < 0 || srcIndex >= src->GetDataCount()) return;
        dst->Set(dstIndex, src->Get(srcIndex));
    }
};

}  // namespace c4d
