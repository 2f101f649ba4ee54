#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

namespace sylvo {

// An array of up to 2^32 - 1 plain values that grows without moving what it
// holds: its storage is a row of chunks, the first two of kFirst entries and
// each later one twice the one before, so growing never copies and never
// touches memory beyond the chunk that is needed. Entries are found by their
// index with a bit scan; they stay where they are until the array is
// destroyed. Growth does not set the new entries; callers write them (or
// fill them) before reading.
template <class T>
class ChunkedArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    ChunkedArray() = default;
    ~ChunkedArray() { release(); }

    // Copies hold their own chunks; a copy whose memory cannot be had is empty.
    ChunkedArray(const ChunkedArray& other) { copyFrom(other); }
    ChunkedArray& operator=(const ChunkedArray& other) {
        if (this != &other) {
            release();
            copyFrom(other);
        }
        return *this;
    }
    ChunkedArray(ChunkedArray&& other) noexcept { takeFrom(other); }
    ChunkedArray& operator=(ChunkedArray&& other) noexcept {
        if (this != &other) {
            release();
            takeFrom(other);
        }
        return *this;
    }

    uint32_t size() const { return size_; }
    size_t capacity() const { return chunkStart(chunkCount_); }

    // Unchecked: index < size().
    T& operator[](uint32_t index) { return chunks_[chunkOf(index)][index - chunkStart(chunkOf(index))]; }
    const T& operator[](uint32_t index) const {
        return chunks_[chunkOf(index)][index - chunkStart(chunkOf(index))];
    }

    // Room for `count` entries; false when the memory cannot be had (the
    // entries and the size stay as they were).
    bool reserve(size_t count) {
        while (capacity() < count) {
            if (chunkCount_ == kMaxChunks) return false;
            const size_t entries = chunkSize(chunkCount_);
            T* chunk = static_cast<T*>(::operator new(entries * sizeof(T), std::nothrow));
            if (!chunk) return false;
            chunks_[chunkCount_++] = chunk;
        }
        return true;
    }

    // Sets the size within the capacity; entries beyond the old size are not set.
    void setSize(uint32_t size) { size_ = size; }

    // Writes `value` into the entries [from, to), which must lie below size().
    void fill(uint32_t from, uint32_t to, const T& value) {
        while (from < to) {
            const uint32_t chunk = chunkOf(from);
            const size_t start = chunkStart(chunk);
            const size_t end = std::min<size_t>(to, start + chunkSize(chunk));
            std::fill(chunks_[chunk] + (from - start), chunks_[chunk] + (end - start), value);
            from = static_cast<uint32_t>(end);
        }
    }

private:
    static constexpr unsigned kFirstBits = 4;  // kFirst = 16 entries
    static constexpr size_t kFirst = size_t{1} << kFirstBits;
    // Chunks 0 and 1 hold kFirst entries, chunk k > 0 holds kFirst << (k - 1);
    // 29 of them cover every 32-bit index.
    static constexpr uint32_t kMaxChunks = 33 - kFirstBits;

    static uint32_t chunkOf(uint32_t index) { return static_cast<uint32_t>(std::bit_width(index >> kFirstBits)); }
    static size_t chunkStart(uint32_t chunk) { return chunk == 0 ? 0 : kFirst << (chunk - 1); }
    static size_t chunkSize(uint32_t chunk) { return chunk == 0 ? kFirst : kFirst << (chunk - 1); }

    void release() {
        for (uint32_t k = 0; k < chunkCount_; ++k) ::operator delete(chunks_[k]);
        chunkCount_ = 0;
        size_ = 0;
    }

    void copyFrom(const ChunkedArray& other) {
        if (!reserve(other.size_)) {
            release();
            return;
        }
        size_ = other.size_;
        for (uint32_t k = 0; k < chunkCount_ && chunkStart(k) < size_; ++k) {
            const size_t count = std::min<size_t>(chunkSize(k), size_ - chunkStart(k));
            std::copy(other.chunks_[k], other.chunks_[k] + count, chunks_[k]);
        }
    }

    void takeFrom(ChunkedArray& other) {
        std::copy(other.chunks_, other.chunks_ + other.chunkCount_, chunks_);
        chunkCount_ = other.chunkCount_;
        size_ = other.size_;
        other.chunkCount_ = 0;
        other.size_ = 0;
    }

    T* chunks_[kMaxChunks] = {};
    uint32_t chunkCount_ = 0;
    uint32_t size_ = 0;
};

}  // namespace sylvo
