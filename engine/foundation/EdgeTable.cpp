/*
 * Keeps the edges of a triangulation as a dense array of records, found by vertex pair through an
 * open-addressed hash index that holds record numbers. A successful allocate must come first, as
 * it lays out the records, the index and the suspect bits in one block. Additions probe the index
 * and append; a removal empties the slot while its record can still be read, then moves the last
 * record into the hole. Marking an edge suspect also pulls the start of the scan back to it, and
 * store, append and dropLast keep the count of differences from the remembered state.
 */
#include "foundation/EdgeTable.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <initializer_list>
#include <iostream>
#include <new>

namespace sylvo {

namespace {

// What a place beyond the count holds for the watch: no record has it.
constexpr EdgeRecord kNoRecord{-1, -1, -1, -1, -1};

}  // namespace

// Neither checks the capacity nor touches the index: recordFor does both around this call.
inline void EdgeTable::append(const EdgeRecord& r) {
    noteChange(count_, kNoRecord, r);
    records_[count_] = r;
    setSuspectBit(count_, r.suspect != 0);
    ++count_;
}

// Only the count, the watch and the suspect bit change. The record itself stays readable at the
// old last place, which deleteEdge relies on.
inline void EdgeTable::dropLast() {
    const size_t last = --count_;
    noteChange(last, records_[last], kNoRecord);
    setSuspectBit(last, false);
}

bool EdgeTable::remember() {
    watching_ = remembered_ != nullptr;
    if (!watching_) return false;
    std::copy(records_, records_ + count_, remembered_);
    // Places past the count compare as empty, so appending a record counts as a difference and
    // dropping it again cancels that.
    std::fill(remembered_ + count_, remembered_ + capacity_, kNoRecord);
    differences_ = 0;
    return true;
}

bool EdgeTable::allocate(size_t capacity) {
    // A power of two, so that slotMask_ can wrap a probe, and at least four times the capacity:
    // 100 records get 512 slots. The bound stops the doubling before it can overflow.
    size_t slotCount = 4;
    while (slotCount < 4 * capacity && slotCount <= SIZE_MAX / 8) slotCount *= 2;
    const size_t words = capacity / 64 + 1;
    // One block: the suspect bits first, for their alignment, then the
    // records, the remembered records and the index.
    const bool fits = capacity <= SIZE_MAX / 64 && slotCount >= 4 * capacity;
    const size_t bytes = words * sizeof(uint64_t) + 2 * capacity * sizeof(EdgeRecord) + slotCount * sizeof(int32_t);
    storage_.reset(fits ? new (std::nothrow) std::byte[bytes] : nullptr);
    count_ = 0;
    scanFrom_ = 0;
    differences_ = 0;
    watching_ = false;
    // A null slots_ is what the lookups and additions test to refuse work on a table without room.
    if (!storage_) {
        suspectBits_ = nullptr;
        records_ = remembered_ = nullptr;
        slots_ = nullptr;
        capacity_ = 0;
        slotMask_ = 0;
        std::cerr << "AllocateEdges: no room!" << std::endl;
        return false;
    }
    std::byte* at = storage_.get();
    suspectBits_ = reinterpret_cast<uint64_t*>(at);
    std::uninitialized_fill_n(suspectBits_, words, uint64_t{0});
    at += words * sizeof(uint64_t);
    records_ = reinterpret_cast<EdgeRecord*>(at);
    std::uninitialized_fill_n(records_, capacity, EdgeRecord{});
    at += capacity * sizeof(EdgeRecord);
    remembered_ = reinterpret_cast<EdgeRecord*>(at);
    std::uninitialized_fill_n(remembered_, capacity, kNoRecord);
    at += capacity * sizeof(EdgeRecord);
    slots_ = reinterpret_cast<int32_t*>(at);
    std::uninitialized_fill_n(slots_, slotCount, int32_t{-1});
    capacity_ = capacity;
    slotMask_ = slotCount - 1;
    // The zeros below a power of two give its logarithm: 512 slots give 9, so a shift of 55 leaves
    // home values from 0 to 511.
    slotShift_ = static_cast<unsigned>(64 - std::countr_zero(slotCount));
    return true;
}

size_t EdgeTable::slotOf(int32_t lower, int32_t upper) const {
    size_t slot = home(lower, upper);
    while (slots_[slot] >= 0) {
        const EdgeRecord& r = records_[slots_[slot]];
        if (r.lower == lower && r.upper == upper) break;
        slot = (slot + 1) & slotMask_;
    }
    return slot;
}

// Removes a slot and moves later entries of its probe run back, so that no
// lookup meets a gap before its record.
void EdgeTable::eraseSlot(size_t slot) {
    slots_[slot] = -1;
    for (size_t next = (slot + 1) & slotMask_; slots_[next] >= 0; next = (next + 1) & slotMask_) {
        const EdgeRecord& r = records_[slots_[next]];
        const size_t want = home(r.lower, r.upper);
        // The entry may fill the gap unless its home lies cyclically in (slot, next].
        const bool homeAfterGap = slot <= next ? (want > slot && want <= next) : (want > slot || want <= next);
        if (homeAfterGap) continue;
        slots_[slot] = slots_[next];
        slots_[next] = -1;
        // The moved entry leaves a new gap, which the rest of the run is tested against.
        slot = next;
    }
}

int32_t EdgeTable::findEdge(int32_t a, int32_t b) const {
    if (!slots_) return -1;
    // An empty slot holds -1, which serves as the answer for an unknown edge.
    return slots_[slotOf(std::min(a, b), std::max(a, b))];
}

int32_t EdgeTable::recordFor(int32_t lower, int32_t upper) {
    const size_t slot = slotOf(lower, upper);
    int32_t index = slots_[slot];
    if (index < 0) {
        // Checked only for a new edge, so a full table still finds and updates those it has.
        if (count_ >= capacity_) {
            std::cerr << "Too many Edges!" << std::endl;
            return -1;
        }
        index = static_cast<int32_t>(count_);
        append(EdgeRecord{lower, upper, -1, -1, 0});
        slots_[slot] = index;
    }
    return index;
}

int32_t EdgeTable::addEdge(int32_t a, int32_t b, int32_t triangle) {
    if (!slots_) return -1;
    const int32_t index = recordFor(std::min(a, b), std::max(a, b));
    if (index < 0) return -1;
    // Changed as a copy, because store compares the old record with the new one to keep the
    // difference count right.
    EdgeRecord record = records_[index];
    // The direction picks the side: adding 5 -> 2 for triangle 7 sets `second` of record (2, 5) to
    // 7.
    if (a < b) {
        record.first = triangle;
    } else {
        record.second = triangle;
    }
    record.suspect = 1;
    store(static_cast<size_t>(index), record);
    noteSuspect(static_cast<size_t>(index));
    return index;
}

bool EdgeTable::enterTriangles(std::span<const uint32_t> triangles, std::span<int32_t> sides) {
    if (!slots_) return false;
    // One or two indices left over at the end are ignored.
    for (size_t at = 0; at + 2 < triangles.size(); at += 3) {
        const int32_t triangle = static_cast<int32_t>(at / 3);
        for (size_t k = 0; k < 3; ++k) {
            const int32_t a = static_cast<int32_t>(triangles[at + k]);
            const int32_t b = static_cast<int32_t>(triangles[at + (k + 1) % 3]);
            const int32_t index = recordFor(std::min(a, b), std::max(a, b));
            if (index < 0) return false;
            // Nothing is remembered yet, so the record changes in place.
            EdgeRecord& record = records_[index];
            (a < b ? record.first : record.second) = triangle;
            // A record already suspect has its bit set and the scan start at or below it.
            if (!record.suspect) {
                record.suspect = 1;
                setSuspectBit(static_cast<size_t>(index), true);
                noteSuspect(static_cast<size_t>(index));
            }
            if (!sides.empty()) sides[at + k] = index;
        }
    }
    return true;
}

// Record numbers are not stable: the one that was last takes the number of the deleted edge.
void EdgeTable::deleteEdge(int32_t a, int32_t b) {
    const int32_t index = findEdge(a, b);
    if (index < 0) {
        std::cerr << "DeleteEdge: WARNING - attempt to Delete unknown edge" << std::endl;
        return;
    }
    // Must come before any record moves, since eraseSlot and slotOf read vertex pairs through the
    // index.
    eraseSlot(slotOf(records_[index].lower, records_[index].upper));
    dropLast();
    const size_t last = count_;
    if (static_cast<size_t>(index) == last) return;
    store(static_cast<size_t>(index), records_[last]);
    // The lookup still meets the old number, whose record is intact at the last place, and
    // redirects that slot to the new one.
    slots_[slotOf(records_[index].lower, records_[index].upper)] = index;
    // The new place may lie below the scan start, which would hide a suspect record.
    if (records_[index].suspect) noteSuspect(static_cast<size_t>(index));
}
// The count stays the same, so this needs no spare capacity. The four sides must name existing
// records, as they are used as indices unchecked.
bool EdgeTable::flipDiagonal(int32_t index, int32_t c, int32_t d, int32_t t1, int32_t t2, QuadSides& sides) {
    const size_t at = static_cast<size_t>(index);
    const int32_t a = records_[at].lower, b = records_[at].upper;
    const int32_t lower = std::min(c, d), upper = std::max(c, d);
    eraseSlot(slotOf(a, b));
    // Changing the other slots' records keeps this slot the first free one
    // on the new diagonal's probe run.
    const size_t newSlot = slotOf(lower, upper);
    if (slots_[newSlot] >= 0) {
        // No record has changed yet, so putting the number back in the index restores the table.
        slots_[slotOf(a, b)] = index;
        return false;
    }
    const size_t last = count_ - 1;
    if (at != last) {
        store(at, records_[last]);
        slots_[slotOf(records_[at].lower, records_[at].upper)] = index;
        if (records_[at].suspect) noteSuspect(at);
        // With 10 records and index 3, a side numbered 9 becomes 3; otherwise the updates below
        // would write to the new diagonal.
        for (int32_t* side : {&sides.bc, &sides.ca, &sides.ad, &sides.db}) {
            if (*side == static_cast<int32_t>(last)) *side = index;
        }
    }
    // t1 holds c -> d and t2 holds d -> c. For c = 8 and d = 3 the record is (3, 8) with t2 as
    // `first`.
    store(last, EdgeRecord{lower, upper, c < d ? t1 : t2, c < d ? t2 : t1, 0});
    slots_[newSlot] = static_cast<int32_t>(last);
    noteSuspect(last);
    // Each outer edge keeps its direction and passes to the triangle on the
    // diagonal's other side, or stays where it was, and becomes suspect.
    auto pass = [this](int32_t record, int32_t from, int32_t to, int32_t triangle) {
        EdgeRecord r = records_[static_cast<size_t>(record)];
        (from < to ? r.first : r.second) = triangle;
        r.suspect = 1;
        store(static_cast<size_t>(record), r);
        noteSuspect(static_cast<size_t>(record));
    };
    pass(sides.db, d, b, t1);
    pass(sides.bc, b, c, t1);
    pass(sides.ca, c, a, t2);
    pass(sides.ad, a, d, t2);
    return true;
}

void EdgeTable::markSuspect(int32_t a, int32_t b, bool suspect) {
    const int32_t index = findEdge(a, b);
    if (index < 0) {
        std::cerr << "DeleteEdge: WARNING - attempt to MarkSuspect unknown edge" << std::endl;
        return;
    }
    EdgeRecord record = records_[index];
    record.suspect = suspect ? 1 : 0;
    store(static_cast<size_t>(index), record);
    // Clearing a flag needs no such step, as the scan start only promises that nothing below it is
    // suspect.
    if (suspect) noteSuspect(static_cast<size_t>(index));
}


}  // namespace sylvo
