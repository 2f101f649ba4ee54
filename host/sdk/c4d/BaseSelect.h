#pragma once

#include <set>

#include "c4d/Types.h"

namespace c4d {

// A set of selected element indices.
class BaseSelect {
public:
    Bool Select(Long i) {
        if (i < 0) return false;
        indices_.insert(i);
        return true;
    }
    Bool Deselect(Long i) { return indices_.erase(i) > 0; }
    void DeselectAll() { indices_.clear(); }
    Bool IsSelected(Long i) const { return indices_.count(i) > 0; }
    Long GetCount() const { return static_cast<Long>(indices_.size()); }
    // Drops the indices at or above count (the host, when elements go).
    void DeselectFrom(Long count) { indices_.erase(indices_.lower_bound(count), indices_.end()); }
    const std::set<Long>& Indices() const { return indices_; }

private:
    std::set<Long> indices_;
};

}  // namespace c4d
