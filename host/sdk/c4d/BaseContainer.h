#pragma once

#include <utility>
#include <vector>

#include "c4d/GeData.h"

namespace c4d {

class BaseObject;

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
    void SetContainer(Long id, const BaseContainer& v) { SetData(id, GeData(v)); }
    // Links (defined with BaseList2D and BaseObject): the node while it
    // lives, else null.
    void SetLink(Long id, BaseList2D* node);
    BaseList2D* GetLink(Long id, const BaseDocument* doc, Long instanceof = 0) const;
    BaseObject* GetObjectLink(Long id, const BaseDocument* doc) const;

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

    BaseContainer GetContainer(Long id) const;
    // The container stored at id itself; null when the id holds none.
    BaseContainer* GetContainerInstance(Long id) const {
        const GeData* d = GetDataPointer(id);
        return d ? d->GetContainerInstance() : nullptr;
    }
    // The custom value stored at id when it is of `type`, else null.
    CustomDataType* GetCustomDataType(Long id, Long type) const {
        const GeData* d = GetDataPointer(id);
        return d ? d->GetCustomDataType(type) : nullptr;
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
    // Every entry of src into this container, replacing the values of ids
    // both hold.
    void MergeContainer(const BaseContainer& src) {
        if (&src == this) return;
        for (const auto& e : src.entries_) SetData(e.first, e.second);
    }

    // Walks the entries: the id at index i, or NOTOK past the end.
    Long GetIndexId(Long index) const {
        if (index < 0 || static_cast<size_t>(index) >= entries_.size()) return NOTOK;
        return entries_[static_cast<size_t>(index)].first;
    }

    // Custom values compare through their class's Compare.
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

inline BaseContainer BaseContainer::GetContainer(Long id) const {
    const GeData* d = GetDataPointer(id);
    return d ? d->GetContainer() : BaseContainer();
}

inline ContainerValue::ContainerValue(const BaseContainer& c) : c_(new BaseContainer(c)) {}
// A moved-from value reads as an empty container.
inline ContainerValue::ContainerValue(const ContainerValue& o)
    : c_(o.c_ ? new BaseContainer(*o.c_) : new BaseContainer()) {}
inline ContainerValue& ContainerValue::operator=(const ContainerValue& o) {
    if (this != &o) *this = ContainerValue(o);
    return *this;
}
inline ContainerValue::~ContainerValue() { delete c_; }
inline bool ContainerValue::operator==(const ContainerValue& o) const {
    if (!c_ || !o.c_) return !c_ && !o.c_;
    return *c_ == *o.c_;
}

inline GeData::GeData(const BaseContainer& v) : value_(ContainerValue(v)) {}
inline void GeData::SetContainer(const BaseContainer& v) { value_ = ContainerValue(v); }
inline BaseContainer GeData::GetContainer() const {
    const ContainerValue* v = std::get_if<ContainerValue>(&value_);
    return v && v->get() ? *v->get() : BaseContainer();
}

}  // namespace c4d
