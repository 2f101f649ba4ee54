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
// outside it change nothing; the host notes both as misuse.
class UVWTag : public VariableTag {
public:
    UVWStruct Get(Long i) const {
        if (i < 0 || i >= GetDataCount()) {
            noteMisuse("UVW read out of range");
            return UVWStruct();
        }
        return static_cast<const UVWStruct*>(GetDataAddressR())[i];
    }
    void Set(Long i, const UVWStruct& uvw) {
        if (i < 0 || i >= GetDataCount()) {
            noteMisuse("UVW write out of range");
            return;
        }
        static_cast<UVWStruct*>(GetDataAddressW())[i] = uvw;
    }
    // Entry `srcIndex` of src to entry `dstIndex` of dst; nothing when
    // either is missing or out of range (the host notes an index out of
    // range as misuse).
    static void Copy(UVWTag* dst, Long dstIndex, const UVWTag* src, Long srcIndex) {
        if (!dst || !src) return;
        if (srcIndex < 0 || srcIndex >= src->GetDataCount()) {
            src->noteMisuse("UVW read out of range");
            return;
        }
        dst->Set(dstIndex, src->Get(srcIndex));
    }
};

}  // namespace c4d
