#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <new>
#include <string>
#include <unordered_set>
#include <utility>

namespace host {

// Live blocks and bytes under one label.
struct LabelStats {
    size_t liveBlocks = 0;
    size_t liveBytes = 0;
    uint64_t allocations = 0;
    uint64_t releases = 0;
};

// The host allocator. Every block carries a label (the name of what it
// holds); the allocator counts live blocks and bytes per label, and can be
// told to fail a chosen allocation.
class Allocator {
public:
    Allocator() = default;
    Allocator(const Allocator&) = delete;
    Allocator& operator=(const Allocator&) = delete;

    // Null on an injected failure or when the system has no memory.
    void* allocate(size_t bytes, const char* label);
    // Null is ignored; a pointer this allocator did not hand out is counted
    // in foreignReleases() and left alone.
    void release(void* block);

    // The n-th allocation from now fails (1 = the next one); 0 cancels.
    void failNth(uint64_t n) { failCountdown_ = n; }
    // The (skip + 1)-th allocation with this label from now fails.
    void failLabel(const std::string& label, unsigned skip = 0) { failLabel_ = label; failLabelSkip_ = skip; armedLabel_ = true; }
    void clearFailures() { failCountdown_ = 0; armedLabel_ = false; }

    size_t liveBlocks() const;
    size_t liveBlocks(const std::string& label) const;
    size_t liveBytes(const std::string& label) const;
    uint64_t releases() const { return releases_; }
    uint64_t failures() const { return failures_; }
    uint64_t foreignReleases() const { return foreignReleases_; }
    const std::map<std::string, LabelStats>& stats() const { return stats_; }
    // Labels with live blocks and their counts, for comparing states.
    std::map<std::string, size_t> liveByLabel() const;

    // A host object of type T in a labelled block; null when that fails.
    template <class T, class... Args>
    T* create(const char* label, Args&&... args) {
        void* block = allocate(sizeof(T), label);
        return block ? ::new (block) T(std::forward<Args>(args)...) : nullptr;
    }
    template <class T>
    void destroy(T* object) {
        if (!object) return;
        object->~T();
        release(object);
    }

private:
    bool shouldFail(const std::string& label);

    std::map<std::string, LabelStats> stats_;
    uint64_t failCountdown_ = 0;
    std::string failLabel_;
    unsigned failLabelSkip_ = 0;
    bool armedLabel_ = false;
    std::unordered_set<void*> live_;
    uint64_t releases_ = 0;
    uint64_t failures_ = 0;
    uint64_t foreignReleases_ = 0;
};

}  // namespace host
