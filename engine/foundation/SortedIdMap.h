#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace sylvo {

// A map from parameter id to value held as one array sorted by id: a copy
// is a single allocation and a lookup a binary search. Setting an id may
// move the other entries, so no pointer into the map outlives a set.
template <class T>
class SortedIdMap {
public:
    const T* find(int64_t id) const {
        // A few entries are scanned, more are searched.
        if (entries_.size() <= kScanned) {
            for (const Entry& e : entries_) {
                if (e.first >= id) return e.first == id ? &e.second : nullptr;
            }
            return nullptr;
        }
        const auto it = lowerBound(id);
        return it != entries_.end() && it->first == id ? &it->second : nullptr;
    }

    void set(int64_t id, const T& value) {
        const auto it = lowerBound(id);
        if (it != entries_.end() && it->first == id) {
            it->second = value;
        } else {
            entries_.insert(it, {id, value});
        }
    }

    void clear() { entries_.clear(); }

private:
    using Entry = std::pair<int64_t, T>;
    static constexpr size_t kScanned = 8;

    typename std::vector<Entry>::const_iterator lowerBound(int64_t id) const {
        return std::lower_bound(entries_.begin(), entries_.end(), id,
                                [](const Entry& e, int64_t key) { return e.first < key; });
    }
    typename std::vector<Entry>::iterator lowerBound(int64_t id) {
        return std::lower_bound(entries_.begin(), entries_.end(), id,
                                [](const Entry& e, int64_t key) { return e.first < key; });
    }

    std::vector<Entry> entries_;
};

}  // namespace sylvo
