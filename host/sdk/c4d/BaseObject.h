#pragma once

#include "c4d/BaseList2D.h"
#include "c4d/HostApi.h"

namespace c4d {

// A scene object: the host's own types and plug-in objects alike.
class BaseObject : public BaseList2D {
public:
    BaseObject* GetNext() override = 0;
    BaseObject* GetPred() override = 0;
    BaseObject* GetUp() override = 0;
    BaseObject* GetDown() override = 0;
    BaseObject* GetDownLast() override = 0;

    // A new object of the type (a plug-in object is made through its
    // registered allocator and initialised); null when it cannot be made.
    static BaseObject* Alloc(Long type) {
        const HostApi* t = hostTable();
        return t ? t->objectAlloc(t->context, type) : nullptr;
    }
    // Takes the object out of its tree and destroys it with its children.
    static void Free(BaseObject*& object) {
        const HostApi* t = hostTable();
        if (t && object) t->atomFree(t->context, object);
        object = nullptr;
    }
};

}  // namespace c4d
