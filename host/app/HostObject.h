#pragma once

#include "HostNode.h"
#include "c4d/BaseObject.h"

namespace host {

// A scene object: the host's own types and plug-in objects.
class HostObject final : public HostListNode<c4d::BaseObject> {
public:
    HostObject(Host& host, int32_t type, c4d::HostContext* owner)
        : HostListNode(host, NodeKind::Object, type, owner) {}
    void destroySelf() override;
};

// A tag: the host's own types and plug-in tags.
class HostTag final : public HostListNode<c4d::BaseTag> {
public:
    HostTag(Host& host, int32_t type, c4d::HostContext* owner) : HostListNode(host, NodeKind::Tag, type, owner) {}
    void destroySelf() override;
};

}  // namespace host
