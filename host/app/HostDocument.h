#pragma once

#include "HostObject.h"
#include "c4d/Material.h"

namespace host {

// A document: top-level objects and materials; the current time and the
// frame rate come from the controls. The time range starts at 0 to 3
// seconds (90 frames at the default 30 per second).
class HostDocument final : public HostListNode<c4d::BaseDocument> {
public:
    HostDocument(Host& host, c4d::HostContext* owner) : HostListNode(host, NodeKind::Document, 0, owner) {}
    void destroySelf() override { destroyBlock(this, host_.allocator); }

    void InsertObject(c4d::BaseObject* op, c4d::BaseObject* parent, c4d::BaseObject* pred,
                      c4d::Bool checknames) override;
    c4d::BaseObject* GetFirstObject() override;
    void InsertMaterial(c4d::BaseMaterial* material, c4d::BaseMaterial* pred, c4d::Bool checknames) override;
    c4d::BaseMaterial* GetFirstMaterial() override;
    c4d::BaseTime GetTime() override;
    c4d::Long GetFps() override;
    c4d::BaseObject* GetActiveObject() override;
    c4d::BaseTime GetMinTime() override { return minTime; }
    void SetMinTime(const c4d::BaseTime& t) override { minTime = t; }
    c4d::BaseTime GetMaxTime() override { return maxTime; }
    void SetMaxTime(const c4d::BaseTime& t) override { maxTime = t; }

    c4d::BaseTime minTime{0.0, 1.0};
    c4d::BaseTime maxTime{3.0, 1.0};
};

// One channel of a material. SetData merges the settings into the
// channel's, as the channel's own editor would keep the values it is not
// given.
class HostChannel final : public c4d::BaseChannel {
public:
    HostChannel() = default;
    ~HostChannel() override = default;
    c4d::Bool SetData(const c4d::BaseContainer& settings) override {
        data.MergeContainer(settings);
        return true;
    }
    c4d::BaseContainer GetData() override { return data; }

    int32_t id = 0;
    bool present = true;
    bool on = false;
    c4d::BaseContainer data;
};

// The standard material: the channels colour (on), luminance, alpha and
// specular colour (off), each with an empty container. Controls::
// missingChannels takes channels away from materials made after it is set.
class HostMaterial final : public HostListNode<c4d::Material> {
public:
    HostMaterial(Host& host, int32_t type, c4d::HostContext* owner);
    void destroySelf() override { destroyBlock(this, host_.allocator); }
    bool copyStateTo(HostNode& to) const override;

    c4d::BaseChannel* GetChannel(c4d::Long id) override { return channel(id); }
    c4d::Bool SetChannelState(c4d::Long id, c4d::Bool on) override;
    c4d::Bool GetChannelState(c4d::Long id) override {
        HostChannel* c = channel(id);
        return c && c->on;
    }
    // The channel of that id when the material has it, else null.
    HostChannel* channel(c4d::Long id);
    const HostChannel* channels() const { return channels_; }
    static constexpr int kChannels = 4;

private:
    HostChannel channels_[kChannels];
};

// A plug-in's node of its own (a scene loader's): a name, a container and
// the plug-in's data, in no list.
class HostPluginNode final : public HostListNode<c4d::BaseList2D> {
public:
    HostPluginNode(Host& host, int32_t type, c4d::HostContext* owner)
        : HostListNode(host, NodeKind::Plugin, type, owner) {}
    void destroySelf() override { destroyBlock(this, host_.allocator); }
};

}  // namespace host
