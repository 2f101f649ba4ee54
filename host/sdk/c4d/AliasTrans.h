#pragma once

#include "c4d/HostApi.h"

namespace c4d {

class BaseDocument;

// Carries links from originals to their clones: made, initialised with the
// document, handed to clone calls, then run once with Translate.
class AliasTrans {
public:
    AliasTrans(const AliasTrans&) = delete;
    AliasTrans& operator=(const AliasTrans&) = delete;
    virtual Bool Init(BaseDocument* doc) = 0;
    virtual void Translate(Bool connectOldLinks) = 0;

    static AliasTrans* Alloc() {
        const HostApi* t = hostTable();
        return t ? t->aliasTransAlloc(t->context) : nullptr;
    }
    static void Free(AliasTrans*& trans) {
        const HostApi* t = hostTable();
        if (t && trans) t->aliasTransFree(t->context, trans);
        trans = nullptr;
    }

protected:
    AliasTrans() = default;
    virtual ~AliasTrans() = default;
};

}  // namespace c4d
