#pragma once

#include "c4d/C4DAtom.h"
#include "c4d/HostApi.h"

namespace c4d {

// A list of atoms; it does not own them.
class AtomArray {
public:
    AtomArray(const AtomArray&) = delete;
    AtomArray& operator=(const AtomArray&) = delete;

    virtual Long GetCount() const = 0;
    // Null outside the list.
    virtual C4DAtom* GetIndex(Long i) const = 0;
    virtual Bool Append(C4DAtom* atom) = 0;
    virtual void Flush() = 0;

    static AtomArray* Alloc() {
        const HostApi* t = hostTable();
        return t ? t->atomArrayAlloc(t->context) : nullptr;
    }
    static void Free(AtomArray*& array) {
        const HostApi* t = hostTable();
        if (t && array) t->atomArrayFree(t->context, array);
        array = nullptr;
    }

protected:
    AtomArray() = default;
    virtual ~AtomArray() = default;
};

}  // namespace c4d
