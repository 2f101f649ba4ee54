/*
 * Hands out malloc blocks with a header in front that holds the size and the label's statistics,
 * so release needs only the pointer. allocate first asks shouldFail, then updates the label's
 * entry and the live set; release undoes both. Headers point into stats_, so its entries must not
 * be erased while blocks live; std::map keeps them in place as labels are added.
 */
#include "Allocator.h"

#include <cstdlib>

namespace host {

namespace {

// In front of every block; keeps the block itself maximally aligned.
struct alignas(std::max_align_t) BlockHeader {
    size_t bytes;
    LabelStats* stats;
};

}  // namespace

bool Allocator::shouldFail(const std::string& label) {
    bool fail = false;
    // Fires once: after failNth(2) the first call counts down to 1, the second reaches 0 and
    // fails.
    if (failCountdown_ > 0 && --failCountdown_ == 0) fail = true;
    if (armedLabel_ && label == failLabel_) {
        if (failLabelSkip_ == 0) {
            armedLabel_ = false;
            fail = true;
        } else {
            --failLabelSkip_;
        }
    }
    return fail;
}

void* Allocator::allocate(size_t bytes, const char* label) {
    const std::string name = label ? label : "";
    if (shouldFail(name)) {
        ++failures_;
        return nullptr;
    }
    // Keeps the sum below from wrapping round to a small size.
    if (bytes > SIZE_MAX - sizeof(BlockHeader)) return nullptr;
    void* raw = std::malloc(sizeof(BlockHeader) + bytes);
    if (!raw) return nullptr;
    LabelStats& s = stats_[name];
    ++s.allocations;
    ++s.liveBlocks;
    s.liveBytes += bytes;
    auto* header = static_cast<BlockHeader*>(raw);
    *header = BlockHeader{bytes, &s};
    live_.insert(header + 1);
    return header + 1;
}

void Allocator::release(void* block) {
    if (!block) return;
    // Checked before the header is read, because a foreign pointer has none in front of it.
    if (!live_.erase(block)) {
        ++foreignReleases_;
        return;
    }
    auto* header = static_cast<BlockHeader*>(block) - 1;
    LabelStats& s = *header->stats;
    --s.liveBlocks;
    s.liveBytes -= header->bytes;
    ++s.releases;
    ++releases_;
    std::free(header);
}

size_t Allocator::liveBlocks() const {
    size_t n = 0;
    for (const auto& [label, s] : stats_) n += s.liveBlocks;
    return n;
}

size_t Allocator::liveBlocks(const std::string& label) const {
    auto it = stats_.find(label);
    return it == stats_.end() ? 0 : it->second.liveBlocks;
}

size_t Allocator::liveBytes(const std::string& label) const {
    auto it = stats_.find(label);
    return it == stats_.end() ? 0 : it->second.liveBytes;
}

std::map<std::string, size_t> Allocator::liveByLabel() const {
    std::map<std::string, size_t> out;
    for (const auto& [label, s] : stats_) {
        if (s.liveBlocks) out[label] = s.liveBlocks;
    }
    return out;
}

}  // namespace host
