#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace c4d {

// Blocks from the host allocator (defined by the entry glue). hostAlloc
// answers null on failure and before the host table is known.
void* hostAlloc(size_t bytes, const char* label) noexcept;
void hostFree(void* block) noexcept;

// A new T in a host block labelled `label`; null when the block cannot be had.
template <class T, class... Args>
T* NewObj(const char* label, Args&&... args) noexcept {
    void* block = hostAlloc(sizeof(T), label);
    if (!block) return nullptr;
    return ::new (block) T(std::forward<Args>(args)...);
}

// Destroys an object made by NewObj (of exactly type T) and clears the pointer.
template <class T>
void DeleteObj(T*& object) noexcept {
    if (!object) return;
    object->~T();
    hostFree(object);
    object = nullptr;
}

}  // namespace c4d
