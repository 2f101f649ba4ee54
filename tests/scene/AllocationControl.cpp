/*
 * Replaces the global operator new and delete with versions over malloc and free that count
 * requests and can make a chosen non-throwing one answer null. The throwing and non-throwing forms
 * share allocate and its counter, while only the non-throwing ones look at nothrowSkip.
 */
#include "scene/AllocationControl.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<uint64_t> allocations{0};
// -1 is disarmed, 0 fails the next non-throwing request.
std::atomic<int64_t> nothrowSkip{-1};

void* allocate(std::size_t size) {
    ++allocations;
    // malloc(0) may answer null, which would look like a failure.
    return std::malloc(size ? size : 1);
}

void* allocateNothrow(std::size_t size) {
    const int64_t skip = nothrowSkip.load();
    // Armed with 2, two requests pass (2 to 1, 1 to 0); the third stores -1 and answers null
    // uncounted, so the failure happens once.
    if (skip >= 0) {
        nothrowSkip = skip - 1;
        if (skip == 0) return nullptr;
    }
    return allocate(size);
}

void* allocateOrThrow(std::size_t size) {
    void* p = allocate(size);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

namespace sylvo::test::allocation {

uint64_t count() { return allocations.load(); }

void failNothrowAfter(int64_t skip) { nothrowSkip = skip < 0 ? -1 : skip; }

bool failurePending() { return nothrowSkip.load() >= 0; }

}  // namespace sylvo::test::allocation

// Both kinds come from malloc and go back to free, so that every pair
// matches, also under the address sanitizer.
void* operator new(std::size_t size) { return allocateOrThrow(size); }
void* operator new[](std::size_t size) { return allocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocateNothrow(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocateNothrow(size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
