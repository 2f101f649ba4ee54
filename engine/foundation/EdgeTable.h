#pragma once

#include <bit>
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

// The records of the four outer edges of a quad whose diagonal a -> b runs
// in triangle (a, b, c) and back in (b, a, d).
struct QuadSides {
    int32_t bc = -1;
    int32_t ca = -1;
    int32_t ad = -1;
    int32_t db = -1;
};

// The edge table of one flip pass: a fixed-capacity array of records, with
// a hash index on the vertex pair (each edge has one record, so a lookup
// finds what a search of the array would). Its complaints go to the standard
// error stream.
class EdgeTable {
public:
    EdgeTable() = default;
    EdgeTable(const EdgeTable&) = delete;
    EdgeTable& operator=(const EdgeTable&) = delete;

    // False (with a message) when the records cannot be allocated.
    bool allocate(size_t capacity);

    // The record of the undirected edge (a, b), or -1.
    int32_t findEdge(int32_t a, int32_t b) const;
    // Records that triangle t holds the directed edge a -> b and marks the
    // edge suspect. -1 when a new record would exceed the capacity.
    int32_t addEdge(int32_t a, int32_t b, int32_t triangle);
    // Adds the edges of triangles (t, u, v) in turn, as addEdge(t, u, i),
    // addEdge(u, v, i), addEdge(v, t, i) for each triangle i would, on a
    // table that remembers nothing yet. Unless `sides` is empty, the record
    // of each triangle's edge from its k-th corner goes to `sides[3 i + k]`.
    // False when addEdge would refuse one; the table is then as far as it
    // came.
    bool enterTriangles(std::span<const uint32_t> triangles, std::span<int32_t> sides);
    // Removes the edge; the last record moves into its place.
    void deleteEdge(int32_t a, int32_t b);
    void markSuspect(int32_t a, int32_t b, bool suspect);
    // Replaces the diagonal (a, b) of record `index` by (c, d) with
    // triangles t1 = (d, b, c) and t2 = (d, c, a); false, with the records
    // as they were, when (c, d) is an edge already. The
    // records end as deleteEdge(a, b), addEdge(d, b, t1), addEdge(b, c, t1),
    // addEdge(c, d, t1), addEdge(c, a, t2), addEdge(a, d, t2),
    // addEdge(d, c, t2) and markSuspect(c, d, false) leave them, without
    // looking the outer edges up. The last record moves into `index` (`sides`
    // follow it) and (c, d) takes the last place.
    bool flipDiagonal(int32_t index, int32_t c, int32_t d, int32_t t1, int32_t t2, QuadSides& sides);

    // The scan: the first suspect record that lies between two triangles,
    // with its flag cleared; suspect boundary records passed on the way are
    // cleared too. -1 when none is left.
    int32_t nextSuspect();

    size_t size() const { return count_; }
    const EdgeRecord& operator[](size_t i) const { return records_[i]; }

    // Remembers the records as they are; from then on every change counts
    // how many places differ from them, so that a return to that state is
    // seen without comparing the records. False (nothing remembered) on a
    // table without room.
    bool remember();
    // Whether the records are those last remembered.
    bool asRemembered() const { return watching_ && differences_ == 0; }

private:
    void noteSuspect(size_t index) { scanFrom_ = index < scanFrom_ ? index : scanFrom_; }
    // Every change of a place goes through one of these; a place at or
    // beyond the count holds no record.
    void store(size_t index, const EdgeRecord& r);
    inline void append(const EdgeRecord& r);
    inline void dropLast();
    void noteChange(size_t index, const EdgeRecord& before, const EdgeRecord& after);
    void setSuspectBit(size_t index, bool on);
    // The top bits of the product, which depend on both ends.
    size_t home(int32_t lower, int32_t upper) const {
        const uint64_t key = (uint64_t(uint32_t(lower)) << 32) | uint32_t(upper);
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> slotShift_);
    }
    // The index slot holding the record of (lower, upper), or the empty slot
    // where it would go.
    size_t slotOf(int32_t lower, int32_t upper) const;
    // The record of (lower, upper), a new one if there is none; -1 (with a
    // message) when a new one would exceed the capacity.
    int32_t recordFor(int32_t lower, int32_t upper);
    void eraseSlot(size_t slot);

    // Every array below lives in one block.
    std::unique_ptr<std::byte[]> storage_;
    EdgeRecord* records_ = nullptr;
    // Open addressing with linear probing; -1 marks an empty slot. At most
    // a quarter full, so every probe ends, and most soon.
    int32_t* slots_ = nullptr;
    size_t slotMask_ = 0;
    unsigned slotShift_ = 63;  // 64 - log2 of the slot count
    // Bit i mirrors records_[i].suspect.
    uint64_t* suspectBits_ = nullptr;
    size_t capacity_ = 0;
    size_t count_ = 0;
    // Every record below this index is known not to be suspect, so a scan
    // from the first record may start here and find the same record.
    size_t scanFrom_ = 0;
    // The remembered records, one place per record of the capacity, and how
    // many places now differ from them.
    EdgeRecord* remembered_ = nullptr;
    size_t differences_ = 0;
    bool watching_ = false;
};

// The scan runs once per test of a flip pass, so it and the changes it
// makes are inline.

inline void EdgeTable::setSuspectBit(size_t index, bool on) {
    uint64_t& word = suspectBits_[index / 64];
    const unsigned shift = index % 64;
    word = (word & ~(uint64_t{1} << shift)) | (uint64_t{on} << shift);
}

inline void EdgeTable::noteChange(size_t index, const EdgeRecord& before, const EdgeRecord& after) {
    if (!watching_) return;
    const EdgeRecord& then = remembered_[index];
    differences_ += size_t{!(after == then)};
    differences_ -= size_t{!(before == then)};
}

inline void EdgeTable::store(size_t index, const EdgeRecord& r) {
    noteChange(index, records_[index], r);
    records_[index] = r;
    setSuspectBit(index, r.suspect != 0);
}

inline int32_t EdgeTable::nextSuspect() {
    // The flags are mirrored in a bit set, so the scan skips quiet records
    // a word at a time.
    size_t i = scanFrom_;
    while (i < count_) {
        const uint64_t word = suspectBits_[i / 64] >> (i % 64);
        if (word == 0) {
            i = (i / 64 + 1) * 64;
            continue;
        }
        i += static_cast<size_t>(std::countr_zero(word));
        if (i >= count_) break;
        EdgeRecord record = records_[i];
        record.suspect = 0;
        store(i, record);
        if (record.first != -1 && record.second != -1) {
            scanFrom_ = i;
            return static_cast<int32_t>(i);
        }
        ++i;
    }
    scanFrom_ = count_;
    return -1;
}

}  // namespace sylvo
