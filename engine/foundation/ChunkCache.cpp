#include "foundation/ChunkCache.h"

#include <new>

namespace sylvo::chunkcache {

namespace {

// A cached chunk holds the link to the next one of its size.
struct FreeChunk {
    FreeChunk* next;
};

// Asks for the link of the next cached chunk ahead of its take, which
// otherwise waits for memory untouched since the chunk was given back.
void prefetch(const FreeChunk* chunk) {
#if defined(__GNUC__) || defined(__clang__)
    if (chunk) __builtin_prefetch(chunk);
#else
    (void)chunk;
#endif
}

// Chunks of a few sizes, each size in a list of its own.
class ThreadCache {
public:
    ~ThreadCache();

    void* take(size_t bytes) {
        for (Bin& bin : bins_) {
            if (bin.bytes == bytes && bin.head) {
                FreeChunk* chunk = bin.head;
                bin.head = chunk->next;
                cached_ -= bytes;
                prefetch(bin.head);
                return chunk;
            }
        }
        return nullptr;
    }

    bool keep(void* chunk, size_t bytes) {
        if (bytes < sizeof(FreeChunk) || bytes > kChunkCacheBytes - cached_) return false;
        Bin* free = nullptr;
        for (Bin& bin : bins_) {
            if (bin.bytes == bytes) {
                free = &bin;
                break;
            }
            if (!free && !bin.head) free = &bin;
        }
        if (!free) return false;
        free->bytes = bytes;
        free->head = new (chunk) FreeChunk{free->head};
        cached_ += bytes;
        return true;
    }

    size_t cached() const { return cached_; }

private:
    struct Bin {
        size_t bytes = 0;
        FreeChunk* head = nullptr;
    };
    Bin bins_[4];
    size_t cached_ = 0;
};

// Set once the thread's cache is gone, so that arrays freed later in the
// thread's end (by other thread-local objects) free their chunks at once.
// Being trivially destructible it outlives every object with a destructor.
thread_local bool cacheGone = false;

ThreadCache::~ThreadCache() {
    for (Bin& bin : bins_) {
        while (FreeChunk* chunk = bin.head) {
            bin.head = chunk->next;
            ::operator delete(chunk);
        }
    }
    cached_ = 0;
    cacheGone = true;
}

ThreadCache* threadCache() {
    if (cacheGone) return nullptr;
    thread_local ThreadCache cache;
    return &cache;
}

}  // namespace

void* take(size_t bytes) {
    if (ThreadCache* cache = threadCache()) {
        if (void* chunk = cache->take(bytes)) return chunk;
    }
    return ::operator new(bytes, std::nothrow);
}

void give(void* chunk, size_t bytes) {
    if (!chunk) return;
    ThreadCache* cache = threadCache();
    if (!cache || !cache->keep(chunk, bytes)) ::operator delete(chunk);
}

size_t cachedBytes() {
    const ThreadCache* cache = threadCache();
    return cache ? cache->cached() : 0;
}

}  // namespace sylvo::chunkcache
