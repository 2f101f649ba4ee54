#pragma once

#include "c4d/BaseContainer.h"
#include "c4d/GeListNode.h"
#include "c4d/HostApi.h"

namespace c4d {

// A named node with a container of settings.
class BaseList2D : public GeListNode {
public:
    virtual String GetName() const = 0;
    virtual void SetName(const String& name) = 0;
    // The node's own container; changes through it are the node's.
    virtual BaseContainer* GetDataInstance() = 0;
    BaseContainer GetData() { return *GetDataInstance(); }
    // Replaces the node's container, or in add mode merges data into it.
    void SetData(const BaseContainer& data, Bool add = false) {
        if (add) {
            GetDataInstance()->MergeContainer(data);
        } else {
            *GetDataInstance() = data;
        }
    }
    // The identity links hold: never the same for two nodes of one host.
    virtual LLong GetLinkSerial() const = 0;
};

inline void GeData::SetBaseList2D(BaseList2D* node) { value_ = LinkValue{node ? node->GetLinkSerial() : 0}; }

inline BaseList2D* GeData::GetLink(const BaseDocument* doc, Long instanceof) const {
    (void)doc;
    const LinkValue* v = std::get_if<LinkValue>(&value_);
    const HostApi* t = hostTable();
    if (!v || !v->serial || !t) return nullptr;
    BaseList2D* node = t->resolveLink(t->context, v->serial);
    return node && (instanceof == 0 || node->IsInstanceOf(instanceof)) ? node : nullptr;
}

inline void BaseContainer::SetLink(Long id, BaseList2D* node) {
    GeData d;
    d.SetBaseList2D(node);
    SetData(id, d);
}

inline BaseList2D* BaseContainer::GetLink(Long id, const BaseDocument* doc, Long instanceof) const {
    const GeData* d = GetDataPointer(id);
    return d ? d->GetLink(doc, instanceof) : nullptr;
}

}  // namespace c4d
