#pragma once

#include "HostObject.h"

namespace host {

// A document: top-level objects and materials; time and frame rate come
// from the controls.
class HostDocument final : public HostListNode<c4d::BaseDocument> {
public:
    HostDocument(Host& host, c4d::HostContext* owner) : HostListNode(host, NodeKind::Document, 0, owner) {}
    void destroySelf() override { destroyBlock(this, host_.allocator); }

    void InsertObject(c4d::BaseObject* op, c4d::BaseObject* parent, c4d::BaseObject* pred) override;
    c4d::BaseObject* GetFirstObject() override;
    void InsertMaterial(c4d::BaseMaterial* material, c4d::BaseMaterial* pred) override;
    c4d::BaseMaterial* GetFirstMaterial() override;
    c4d::BaseTime GetTime() override;
    c4d::Long GetFps() override;
    c4d::BaseObject* GetActiveObject() override;
};

class HostMaterial final : public HostListNode<c4d::BaseMaterial> {
public:
    HostMaterial(Host& host, int32_t type, c4d::HostContext* owner)
        : HostListNode(host, NodeKind::Material, type, owner) {}
    void destroySelf() override { destroyBlock(this, host_.allocator); }
};

}  // namespace host
