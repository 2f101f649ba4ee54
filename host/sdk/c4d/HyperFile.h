#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "c4d/String.h"
#include "c4d/Types.h"

namespace c4d {

// A typed value stream over memory, the form in which scenes store values.
// Each value is one token: a tag byte naming its kind, then its payload in
// little-endian order:
//   Long    tag 1, 4 bytes
//   Real    tag 2, the 8 bytes of the IEEE double
//   String  tag 3, a 4-byte byte count, then the bytes
//   Memory  tag 4, a 4-byte byte count, then the bytes
// Writes append at the end; reads go on from the read position. A read that
// meets the end, a token of another kind, or a count larger than what
// remains answers false with the neutral value (0, 0.0, "", nothing) and
// leaves the read position where it was, so the stream stays usable. A
// stream can be made from any bytes; reading never leaves them.
class HyperFile {
public:
    enum Tag : uint8_t { TAG_LONG = 1, TAG_REAL = 2, TAG_STRING = 3, TAG_MEMORY = 4 };

    HyperFile() = default;
    HyperFile(const void* bytes, size_t count) {
        const auto* b = static_cast<const uint8_t*>(bytes);
        if (b && count) bytes_.assign(b, b + count);
    }

    Bool WriteLong(Long v) {
        put(TAG_LONG);
        putU32(static_cast<uint32_t>(v));
        return true;
    }
    Bool WriteReal(Real v) {
        uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        put(TAG_REAL);
        for (int k = 0; k < 8; ++k) put(static_cast<uint8_t>(bits >> (8 * k)));
        return true;
    }
    Bool WriteString(const String& v) {
        return writeCounted(TAG_STRING, v.Bytes().data(), v.Bytes().size());
    }
    // A block of raw bytes; the host frames stored values with it.
    Bool WriteMemory(const void* data, size_t count) {
        return writeCounted(TAG_MEMORY, static_cast<const char*>(data), data ? count : 0);
    }

    Bool ReadLong(Long* v) {
        ++reads_;
        if (v) *v = 0;
        if (!at(TAG_LONG, 4)) return false;
        const Long value = static_cast<Long>(getU32(pos_ + 1));
        pos_ += 5;
        if (v) *v = value;
        return true;
    }
    Bool ReadReal(Real* v) {
        ++reads_;
        if (v) *v = 0.0;
        if (!at(TAG_REAL, 8)) return false;
        uint64_t bits = 0;
        for (int k = 0; k < 8; ++k) bits |= static_cast<uint64_t>(bytes_[pos_ + 1 + k]) << (8 * k);
        pos_ += 9;
        Real value = 0.0;
        std::memcpy(&value, &bits, sizeof value);
        if (v) *v = value;
        return true;
    }
    Bool ReadString(String* v) {
        ++reads_;
        if (v) *v = String();
        size_t start = 0, count = 0;
        // A String holds at most 2^31 - 1 characters.
        if (!counted(TAG_STRING, start, count) || count > 0x7fffffff) return false;
        if (v) v->SetCString(reinterpret_cast<const char*>(bytes_.data() + start), static_cast<Long>(count));
        pos_ = start + count;
        return true;
    }
    Bool ReadMemory(std::vector<uint8_t>* v) {
        ++reads_;
        if (v) v->clear();
        size_t start = 0, count = 0;
        if (!counted(TAG_MEMORY, start, count)) return false;
        if (v) v->assign(bytes_.begin() + static_cast<std::ptrdiff_t>(start),
                         bytes_.begin() + static_cast<std::ptrdiff_t>(start + count));
        pos_ = start + count;
        return true;
    }

    // Everything written (or handed to the constructor).
    const std::vector<uint8_t>& GetBytes() const { return bytes_; }
    size_t GetPosition() const { return pos_; }
    Bool AtEnd() const { return pos_ >= bytes_.size(); }
    // Read calls so far, failed ones included.
    size_t GetReadCount() const { return reads_; }

private:
    void put(uint8_t b) { bytes_.push_back(b); }
    void putU32(uint32_t v) {
        for (int k = 0; k < 4; ++k) put(static_cast<uint8_t>(v >> (8 * k)));
    }
    uint32_t getU32(size_t from) const {
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k) v |= static_cast<uint32_t>(bytes_[from + k]) << (8 * k);
        return v;
    }
    Bool writeCounted(uint8_t tag, const char* data, size_t count) {
        if (count > UINT32_MAX) return false;
        put(tag);
        putU32(static_cast<uint32_t>(count));
        if (count) bytes_.insert(bytes_.end(), data, data + count);
        return true;
    }
    // A token of `tag` with `payload` bytes starts at the read position.
    Bool at(uint8_t tag, size_t payload) const {
        const size_t left = bytes_.size() - pos_;
        return pos_ < bytes_.size() && bytes_[pos_] == tag && left - 1 >= payload;
    }
    Bool counted(uint8_t tag, size_t& start, size_t& count) const {
        if (!at(tag, 4)) return false;
        count = getU32(pos_ + 1);
        start = pos_ + 5;
        return count <= bytes_.size() - start;
    }

    std::vector<uint8_t> bytes_;
    size_t pos_ = 0;
    size_t reads_ = 0;
};

}  // namespace c4d
