#pragma once

#include <cstddef>

namespace sylvo {

// Each thread keeps the storage chunks its freed arrays give back, up to
// kChunkCacheBytes, and hands them to the next array asking for a chunk of
// the same size. A mesh built after another one was freed thus reuses its
// memory instead of asking the system for fresh pages, which the allocator
// gives back once a whole mesh is freed. A chunk may be given back on any
// thread (it then joins that thread's cache); a thread's cache is freed when
// the thread ends.
namespace chunkcache {

constexpr size_t kChunkCacheBytes = size_t{32} << 20;

// A chunk of `bytes` bytes from this thread's cache, else from the
// allocator; null when the memory cannot be had.
void* take(size_t bytes);
// Keeps the chunk, which `take` gave with the same `bytes`, for a later
// take on this thread, or frees it when the cache is full.
void give(void* chunk, size_t bytes);
// The bytes this thread's cache holds.
size_t cachedBytes();

}  // namespace chunkcache

}  // namespace sylvo
