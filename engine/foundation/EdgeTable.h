#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace sylvo {

// One edge of a triangulation. `first` is the triangle in which the edge runs
// from lower to upper, `second` the one in which it runs back (-1 = none).
struct EdgeRecord {
    int32_t lower = 0;
    int32_t upper = 0;
    int32_t first = -1;
    int32_t second = -1;
    int32_t suspect = 0;

    bool operator==(const EdgeRecord&) const = default;
};

// A 64-bit mixing step (splitmix64's finaliser) for the state hashes of the
// flip pass.
inline uint64_t mixBits(uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The state hash of up to four values at once: each is spread by its own odd
// multiplier and the sum mixed once, so that the products do not wait on each
// other. The hashes only pre-sort states, which are compared in full when
// theirs agree, so any function of the values would give the same pass.
inline uint64_t mixFour(uint64_t a, uint64_t b, uint64_t c, uint64_t d) {
    return mixBits(a * 0x9E3779B97F4A7C15ull + b * 0xC2B2AE3D27D4EB4Full + c * 0x165667B19E3779F9ull +
                   d * 0xD6E8FEB86659FD93ull);
}

// The edge table of one flip pass: a fixed-capacity array of records, with
// a hash index on the vertex pair (each edge has one record, so a lookup
// finds what a search of the array would). Its complaints go to the standard
// error stream.
class EdgeTable {
public:
    // False (with a message) when the records cannot be allocated.
    bool allocate(size_t capacity);

    // The record of the undirected edge (a, b), or -1.
    int32_t findEdge(int32_t a, int32_t b) const;
    // Records that triangle t holds the directed edge a -> b and marks the
    // edge suspect. -1 when a new record would exceed the capacity.
    int32_t addEdge(int32_t a, int32_t b, int32_t triangle);
    // Removes the edge; the last record moves into its place.
    void deleteEdge(int32_t a, int32_t b);
    void markSuspect(int32_t a, int32_t b, bool suspect);

    // The scan: the first suspect record that lies between two triangles,
    // with its flag cleared; suspect boundary records passed on the way are
    // cleared too. -1 when none is left.
    int32_t nextSuspect();

    size_t size() const { return count_; }
    const EdgeRecord& operator[](size_t i) const { return records_[i]; }
    std::span<const EdgeRecord> records() const { return {records_.get(), count_}; }
    // A hash of every record with its position, so that states can be told
    // apart without comparing them. Kept up to date on each change from the
    // first call on.
    uint64_t stateHash();

private:
    void noteSuspect(size_t index) { scanFrom_ = index < scanFrom_ ? index : scanFrom_; }
    static uint64_t recordHash(size_t index, const EdgeRecord& r) {
        const uint64_t ends = (uint64_t(uint32_t(r.lower)) << 32) | uint32_t(r.upper);
        const uint64_t sides = (uint64_t(uint32_t(r.first)) << 32) | uint32_t(r.second);
        return mixFour(ends, sides, uint64_t(index), uint64_t(r.suspect != 0));
    }
    inline void store(size_t index, const EdgeRecord& r);
    inline void setSuspectBit(size_t index, bool on);
    // The top bits of the product, which depend on both ends.
    size_t home(int32_t lower, int32_t upper) const {
        const uint64_t key = (uint64_t(uint32_t(lower)) << 32) | uint32_t(upper);
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> slotShift_);
    }
    // The index slot holding the record of (lower, upper), or the empty slot
    // where it would go.
    size_t slotOf(int32_t lower, int32_t upper) const;
    void eraseSlot(size_t slot);

    std::unique_ptr<EdgeRecord[]> records_;
    // Open addressing with linear probing; -1 marks an empty slot. At most
    // half full, so every probe ends.
    std::unique_ptr<int32_t[]> slots_;
    size_t slotMask_ = 0;
    unsigned slotShift_ = 63;  // 64 - log2 of the slot count
    // Bit i mirrors records_[i].suspect.
    std::unique_ptr<uint64_t[]> suspectBits_;
    size_t capacity_ = 0;
    size_t count_ = 0;
    // Every record below this index is known not to be suspect, so a scan
    // from the first record may start here and find the same record.
    size_t scanFrom_ = 0;
    uint64_t hash_ = 0;
    bool hashing_ = false;
};

}  // namespace sylvo
