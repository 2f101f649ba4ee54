#pragma once

#include "c4d/DescID.h"
#include "c4d/GeData.h"
#include "c4d/Types.h"

namespace c4d {

class AliasTrans;

// The root of every host object. The host makes and destroys atoms; the
// plug-in only calls them.
class C4DAtom {
public:
    C4DAtom(const C4DAtom&) = delete;
    C4DAtom& operator=(const C4DAtom&) = delete;

    // The type id: a builtin id such as Onull or a plug-in id.
    virtual Long GetType() const = 0;
    // Whether the atom is of type `type` or of the base class `type` names.
    virtual Bool IsInstanceOf(Long type) const = 0;
    // Sends a node message; plug-in nodes hand it to their NodeData.
    virtual Bool Message(Long type, void* data = nullptr) = 0;

    // A new copy of the atom, null when it cannot be made. The host copies
    // name, container, geometry and tags, and the children unless flags hold
    // COPYFLAGS_NO_HIERARCHY; never a cache or a place in a document. A
    // plug-in node's copy is made by its allocator and Init, gets the
    // container and then its NodeData's CopyTo. The caller owns the copy.
    virtual C4DAtom* GetClone(Long flags, AliasTrans* trn) {
        (void)flags;
        (void)trn;
        return nullptr;
    }

    // Parameters by id. One level names a parameter of the atom: its node
    // data is asked first, then the host reads or writes the container
    // unless the node data did it. Two levels name a sub-parameter of a
    // custom value stored in the container, which its class reads or sets.
    // The defaults, for atoms without parameters, reach nothing.
    virtual Bool GetParameter(const DescID& id, GeData& value, DESCFLAGS_GET flags) {
        (void)id;
        (void)value;
        (void)flags;
        return false;
    }
    virtual Bool SetParameter(const DescID& id, const GeData& value, DESCFLAGS_SET flags) {
        (void)id;
        (void)value;
        (void)flags;
        return false;
    }

protected:
    C4DAtom() = default;
    virtual ~C4DAtom() = default;
};

}  // namespace c4d
