#pragma once

#include <cstddef>
#include <cstdint>

namespace host {

class Allocator;

// The records of a variable tag in one allocator block ("VariableTagData").
// A resize keeps the old records and zero-fills new ones; it is made in two
// steps, so that several arrays can change together or not at all.
class RecordArray {
public:
    struct Pending {
        void* block = nullptr;
        int32_t count = 0;
        bool ok = false;
    };

    RecordArray(Allocator& allocator, size_t recordSize) : allocator_(allocator), recordSize_(recordSize) {}
    RecordArray(const RecordArray&) = delete;
    RecordArray& operator=(const RecordArray&) = delete;
    ~RecordArray();

    int32_t count() const { return count_; }
    size_t recordSize() const { return recordSize_; }
    void* data() { return block_; }
    const void* data() const { return block_; }

    // A block for n records (n below 0 counts as 0); ok false when the
    // memory cannot be had.
    Pending prepare(int32_t n) const;
    void commit(Pending pending);
    void discard(Pending pending) const;
    bool resize(int32_t n);
    // The same records as `from`.
    bool assign(const RecordArray& from);

private:
    Allocator& allocator_;
    size_t recordSize_;
    void* block_ = nullptr;
    int32_t count_ = 0;
};

}  // namespace host
