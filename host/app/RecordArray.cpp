/*
 * Keeps fixed-size records in one allocator block that is replaced whole, never grown in place.
 * prepare builds the new block while the array stays untouched; commit then releases the old block
 * and takes over the new one, so a failed allocation loses nothing.
 */
#include "RecordArray.h"

#include <cstring>
#include <limits>

#include "Allocator.h"

namespace host {

RecordArray::~RecordArray() { allocator_.release(block_); }

RecordArray::Pending RecordArray::prepare(int32_t n) const {
    Pending p;
    p.count = n < 0 ? 0 : n;
    if (p.count == 0) {
        p.ok = true;
        return p;
    }
    const size_t count = static_cast<size_t>(p.count);
    // Dividing first keeps the product from wrapping: with a 32-bit size_t and 16-byte records,
    // 268435456 records would come to 0 bytes.
    if (count > std::numeric_limits<size_t>::max() / recordSize_) return p;
    const size_t bytes = count * recordSize_;
    p.block = allocator_.allocate(bytes, "VariableTagData");
    if (!p.block) return p;
    // Growing from 3 records to 5 at 8 bytes each copies 24 bytes and zeroes the last 16;
    // shrinking to 2 copies 16 and zeroes none.
    const size_t kept = (count < static_cast<size_t>(count_) ? count : static_cast<size_t>(count_)) * recordSize_;
    if (kept) std::memcpy(p.block, block_, kept);
    std::memset(static_cast<char*>(p.block) + kept, 0, bytes - kept);
    p.ok = true;
    return p;
}

void RecordArray::commit(Pending pending) {
    allocator_.release(block_);
    block_ = pending.block;
    count_ = pending.count;
}

void RecordArray::discard(Pending pending) const { allocator_.release(pending.block); }

bool RecordArray::resize(int32_t n) {
    const Pending p = prepare(n);
    if (!p.ok) return false;
    commit(p);
    return true;
}

bool RecordArray::assign(const RecordArray& from) {
    Pending p = prepare(from.count_);
    if (!p.ok) return false;
    if (p.block) std::memcpy(p.block, from.block_, static_cast<size_t>(from.count_) * recordSize_);
    commit(p);
    return true;
}

}  // namespace host
