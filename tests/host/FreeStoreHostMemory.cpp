// Test types of the host tests that link no entry glue derive from the
// plug-in classes of the host interface (custom data types, node data),
// whose blocks come from the glue's host allocator in a plug-in. In these
// tests the blocks come from the free store.
#include <new>

#include "c4d/Memory.h"

namespace c4d {

void* hostAlloc(size_t bytes, const char* label) noexcept {
    (void)label;
    return ::operator new(bytes, std::nothrow);
}

void hostFree(void* block) noexcept { ::operator delete(block); }

}  // namespace c4d
