/*
 * Keeps the single table pointer through which memory calls reach the host; while it is null,
 * hostAlloc() answers null and hostFree() does nothing.
 */
#include "HostTable.h"

#include "c4d/GeResource.h"
#include "c4d/Memory.h"

namespace c4d {

namespace {
// Set by action 1, read by every forwarder.
const HostApi* table = nullptr;
}  // namespace

GeResource resource;

void setHostTable(const HostApi* t) { table = t; }

const HostApi* hostTable() { return table; }

void* hostAlloc(size_t bytes, const char* label) noexcept {
    return table ? table->alloc(table->context, bytes, label) : nullptr;
}

void hostFree(void* block) noexcept {
    if (table && block) table->free(table->context, block);
}

}  // namespace c4d
