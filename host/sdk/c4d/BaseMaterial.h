/*
 * Declares the material node and routes its creation and destruction through the host's function
 * table.
 */
#pragma once

#include "c4d/BaseList2D.h"
#include "c4d/HostApi.h"

namespace c4d {

// A material of a document (Mmaterial).
class BaseMaterial : public BaseList2D {
public:
    BaseMaterial* GetNext() override = 0;
    BaseMaterial* GetPred() override = 0;

    static BaseMaterial* Alloc(Long type) {
        const HostApi* t = hostTable();
        return t ? t->materialAlloc(t->context, type) : nullptr;
    }
    static void Free(BaseMaterial*& material) {
        const HostApi* t = hostTable();
        if (t && material) t->atomFree(t->context, material);
        // The caller's pointer is cleared in every case, so a second Free does nothing.
        material = nullptr;
    }
};

}  // namespace c4d
