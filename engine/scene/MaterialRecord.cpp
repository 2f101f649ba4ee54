/*
 * Grows the record list and the name map together, so an index found by name fits the list.
 */
#include "scene/MaterialRecord.h"

#include <algorithm>
#include <limits>

namespace sylvo {

uint32_t MaterialTable::append(const MaterialRecord& record) {
    const uint32_t index =
        static_cast<uint32_t>(std::min<size_t>(records_.size(), std::numeric_limits<uint32_t>::max()));
    records_.push_back(record);
    // An existing entry stays: appending A, B, A answers 0, 1, 2, yet find gives 0 for A.
    firstIndex_.emplace(record.name, index);
    return index;
}

bool MaterialTable::find(const std::string& name, uint32_t& index) const {
    const auto found = firstIndex_.find(name);
    if (found == firstIndex_.end()) return false;
    index = found->second;
    return true;
}

}  // namespace sylvo
