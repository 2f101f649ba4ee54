#pragma once

#include "c4d/Types.h"

namespace c4d {

// The head of a function library a plug-in installs with InstallLibrary.
struct C4DLibrary {
    Long version;
    Long size;
};

// The function library of a custom GUI: the head and the host's standard
// GUI entries. The host reads the entries it knows; the rest stay null.
struct CustomGuiLibrary {
    C4DLibrary head;
    void* entries[64];
};
static_assert(sizeof(CustomGuiLibrary) == 520, "the custom GUI library record is 520 bytes");

// Clears a record and fills its head for the given version.
inline void FillCustomGuiLibrary(CustomGuiLibrary& library, Long version) {
    library = CustomGuiLibrary{};
    library.head.version = version;
    library.head.size = static_cast<Long>(sizeof(CustomGuiLibrary));
}

}  // namespace c4d
