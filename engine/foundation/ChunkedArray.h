#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

#include "foundation/ChunkCache.h"

namespace sylvo {

// An array of up to 2^32 - 1 plain values that grows without moving what it
// holds: its storage is a row of chunks, the first two of kFirst entries and
// each later one twice the one before up to kLast entries (at most 16 KiB),
// then chunks of kLast entries. Growing never copies, and chunks of that
// size come from the allocator's heap. The chunks of kLast entries come from
// and go back to the thread's chunk cache, so that the memory of a freed
// array serves the next one without new pages. Entries are found by their index
// with a shift (and a bit scan below kLast); they stay where they are until
// the array is destroyed. Growth does not set the new entries; callers
// write them (or fill them) before reading.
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
    size_t capacity() const { return chunkCount_ == 0 ? 0 : chunkStart(chunkCount_ - 1) + chunkSize(chunkCount_ - 1); }

    // Unchecked: index < size().
    T& operator[](uint32_t index) {
        const uint32_t chunk = chunkOf(index);
        return chunks_[chunk][index - chunkStart(chunk)];
    }
    const T& operator[](uint32_t index) const {
        const uint32_t chunk = chunkOf(index);
        return chunks_[chunk][index - chunkStart(chunk)];
    }

    // Room for `count` entries; false when the memory cannot be had (the
    // entries and the size stay as they were).
    bool reserve(size_t count) {
        if (count > kMaxEntries) return false;
        while (capacity() < count) {
            if (chunkCount_ == tableSize_ && !growTable()) return false;
            T* chunk = allocateChunk(chunkCount_);
            if (!chunk) return false;
            chunks_[chunkCount_++] = chunk;
        }
        return true;
    }

    // Sets the size within the capacity; entries beyond the old size are not set.
    void setSize(uint32_t size) { size_ = size; }

    // Writes `value` into the entries [from, to), which must lie below size().
    void fill(uint32_t from, uint32_t to, const T& value) {
        generate(from, to, [&](uint32_t) { return value; });
    }

    // Writes make(k) into entry from + k for the entries [from, to), which
    // must lie below size(), chunk by chunk in increasing order.
    template <class Make>
    void generate(uint32_t from, uint32_t to, Make&& make) {
        uint32_t k = 0;
        while (from < to) {
            const uint32_t chunk = chunkOf(from);
            const size_t start = chunkStart(chunk);
            const uint32_t end = static_cast<uint32_t>(std::min<size_t>(to, start + chunkSize(chunk)));
            T* out = chunks_[chunk] + (from - start);
            for (uint32_t i = from; i < end; ++i) *out++ = make(k++);
            from = end;
        }
    }

    // Writes make(r, i) into entry from + r * columns + i for r < rows and
    // i < columns, which must lie below size(), in increasing order.
    template <class Make>
    void generateRows(uint32_t from, uint32_t rows, uint32_t columns, Make&& make) {
        if (rows == 0 || columns == 0) return;
        // Long rows go one by one; short ones in one run that counts them off.
        if (columns >= kLongRow) {
            for (uint32_t r = 0; r < rows; ++r) {
                const uint32_t start = from + r * columns;
                generate(start, start + columns, [&](uint32_t i) { return make(r, i); });
            }
            return;
        }
        uint32_t r = 0, i = 0;
        generate(from, from + rows * columns, [&](uint32_t) {
            const T value = make(r, i);
            if (++i == columns) {
                i = 0;
                ++r;
            }
            return value;
        });
    }

private:
    static constexpr uint32_t kLongRow = 16;
    static constexpr unsigned kFirstBits = 4;  // the first chunks hold 16 entries
    static constexpr unsigned lastBits() {
        unsigned bits = kFirstBits;
        while (bits < 20 && (size_t{2} << bits) * sizeof(T) <= 16384) ++bits;
        return bits;
    }
    static constexpr unsigned kLastBits = lastBits();
    static constexpr size_t kLast = size_t{1} << kLastBits;
    static constexpr size_t kMaxEntries = size_t{1} << 32;
    // Chunks 0 ... kLastBits - kFirstBits double from 16 entries and end at
    // index kLast; every later chunk holds kLast entries.
    static constexpr uint32_t kGrowing = kLastBits - kFirstBits + 1;

    static uint32_t chunkOf(uint32_t index) {
        const uint32_t high = index >> kLastBits;
        if (high != 0) return kGrowing - 1 + high;
        return static_cast<uint32_t>(std::bit_width(index >> kFirstBits));
    }
    static size_t chunkStart(uint32_t chunk) {
        if (chunk >= kGrowing) return size_t{chunk - kGrowing + 1} << kLastBits;
        return chunk == 0 ? 0 : size_t{1} << (kFirstBits + chunk - 1);
    }
    static size_t chunkSize(uint32_t chunk) {
        if (chunk >= kGrowing) return kLast;
        return chunk == 0 ? size_t{1} << kFirstBits : size_t{1} << (kFirstBits + chunk - 1);
    }

    static constexpr size_t kLastBytes = kLast * sizeof(T);
    static T* allocateChunk(uint32_t chunk) {
        if (chunkSize(chunk) == kLast) return static_cast<T*>(chunkcache::take(kLastBytes));
        return static_cast<T*>(::operator new(chunkSize(chunk) * sizeof(T), std::nothrow));
    }
    void freeChunk(uint32_t chunk) {
        if (chunkSize(chunk) == kLast) chunkcache::give(chunks_[chunk], kLastBytes);
        else ::operator delete(chunks_[chunk]);
    }

    bool growTable() {
        const size_t size = tableSize_ == 0 ? 32 : 2 * size_t{tableSize_};
        T** table = static_cast<T**>(::operator new(size * sizeof(T*), std::nothrow));
        if (!table) return false;
        std::copy(chunks_, chunks_ + chunkCount_, table);
        ::operator delete(chunks_);
        chunks_ = table;
        tableSize_ = static_cast<uint32_t>(size);
        return true;
    }

    void release() {
        for (uint32_t k = chunkCount_; k-- > 0;) freeChunk(k);
        ::operator delete(chunks_);
        chunks_ = nullptr;
        chunkCount_ = 0;
        tableSize_ = 0;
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
        chunks_ = other.chunks_;
        chunkCount_ = other.chunkCount_;
        tableSize_ = other.tableSize_;
        size_ = other.size_;
        other.chunks_ = nullptr;
        other.chunkCount_ = 0;
        other.tableSize_ = 0;
        other.size_ = 0;
    }

    T** chunks_ = nullptr;
    uint32_t chunkCount_ = 0;
    uint32_t tableSize_ = 0;
    uint32_t size_ = 0;
};

}  // namespace sylvo
