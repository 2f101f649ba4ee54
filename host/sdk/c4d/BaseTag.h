#pragma once

#include "c4d/BaseList2D.h"
#include "c4d/HostApi.h"

namespace c4d {

// A tag: the host's own types and plug-in tags alike.
class BaseTag : public BaseList2D {
public:
    BaseTag* GetNext() override = 0;
    BaseTag* GetPred() override = 0;

    static BaseTag* Alloc(Long type) {
        const HostApi* t = hostTable();
        return t ? t->tagAlloc(t->context, type) : nullptr;
    }
    static void Free(BaseTag*& tag) {
        const HostApi* t = hostTable();
        if (t && tag) t->atomFree(t->context, tag);
        tag = nullptr;
    }
};

}  // namespace c4d
