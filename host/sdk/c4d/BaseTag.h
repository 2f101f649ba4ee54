#pragma once

#include "c4d/BaseList2D.h"
#include "c4d/HostApi.h"

namespace c4d {

class BaseObject;

// A tag: the host's own types and plug-in tags alike.
class BaseTag : public BaseList2D {
public:
    BaseTag* GetNext() override = 0;
    BaseTag* GetPred() override = 0;

    // The object that carries the tag, null for a free tag.
    virtual BaseObject* GetObject() = 0;
    // TAG_* and PLUGINFLAG_* flags: a plug-in tag's registered info, the
    // host's own for its types.
    virtual Long GetInfo() = 0;

    static BaseTag* Alloc(Long type) {
        const HostApi* t = hostTable();
        return t ? t->tagAlloc(t->context, type) : nullptr;
    }
    // A tag still on an object is taken off first (a misuse the host
    // records: KillTag is the way to remove a tag).
    static void Free(BaseTag*& tag) {
        const HostApi* t = hostTable();
        if (t && tag) t->atomFree(t->context, tag);
        tag = nullptr;
    }
};

}  // namespace c4d
