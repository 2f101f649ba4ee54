#pragma once

#include <utility>
#include <vector>

#include "c4d/GeData.h"

namespace c4d {

// An id-keyed set of values in the order they were first set. Getters answer
// their default when the id is absent.
class BaseContainer {
public:
    explicit BaseContainer(Long id = 0) : id_(id) {}

    Long GetId() const { return id_; }
    void SetId(Long id) { id_ = id; }

    void SetData(Long id, const GeData& value) {
        if (GeData* slot = find(id)) {
            *slot = value;
        } else {
            entries_.emplace_back(id, value);
        }
    }
    void SetBool(Long id, Bool v) { SetData(id, GeData(static_cast<Long>(v ? 1 : 0))); }
    void SetLong(Long id, Long v) { SetData(id, GeData(v)); }
    void SetReal(Long id, Real v) { SetData(id, GeData(v)); }
    void SetVector(Long id, const Vector& v) { SetData(id, GeData(v)); }
    void SetMatrix(Long id, const Matrix& v) { SetData(id, GeData(v)); }
    void SetString(Long id, const String& v) { SetData(id, GeData(v)); }
    void SetTime(Long id, const BaseTime& v) { SetData(id, GeData(v)); }

    // The stored value, or null when the id is absent.
    const GeData* GetDataPointer(Long id) const { return const_cast<BaseContainer*>(this)->find(id); }
    GeData GetData(Long id) const {
        const GeData* d = GetDataPointer(id);
        return d ? *d : GeData();
    }
    Bool GetBool(Long id, Bool preset = false) const {
        const GeData* d = GetDataPointer(id);
        return d ? d->GetBool() : preset;
    }
    Long GetLong(Long id, Long preset = 0) const {
        const GeData* d = GetDataPointer(id);
        return d ? d->GetLong() : preset;
    }
    Real GetReal(Long id, Real preset = 0.0) const {
        const GeData* d = GetDataPointer(id);
        return d ? d->GetReal() : preset;
    }
    Vector GetVector(Long id, const Vector& preset = Vector()) const {
        const GeData* d = GetDataPointer(id);
        return d ? d->GetVector() : preset;
    }
    Matrix GetMatrix(Long id, const Matrix& preset = Matrix()) const {
        const GeData* d = GetDataPointer(id);
        return d ? d->GetMatrix() : preset;
    }
    String GetString(Long id, const String& preset = String()) const {
        const GeData* d = GetDataPointer(id);
        return d ? d->GetString() : preset;
    }

    Bool RemoveData(Long id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->first == id) {
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }
    void FlushAll() { entries_.clear(); }

    // Walks the entries: the id at index i, or NOTOK past the end.
    Long GetIndexId(Long index) const {
        if (index < 0 || static_cast<size_t>(index) >= entries_.size()) return NOTOK;
        return entries_[static_cast<size_t>(index)].first;
    }

    Bool operator==(const BaseContainer& o) const { return id_ == o.id_ && entries_ == o.entries_; }
    Bool operator!=(const BaseContainer& o) const { return !(*this == o); }

private:
    GeData* find(Long id) {
        for (auto& e : entries_) {
            if (e.first == id) return &e.second;
        }
        return nullptr;
    }

    Long id_;
    std::vector<std::pair<Long, GeData>> entries_;
};

}  // namespace c4d
