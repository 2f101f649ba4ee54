#pragma once

#include "c4d/BaseContainer.h"
#include "c4d/BaseMaterial.h"
#include "c4d/Ids.h"

namespace c4d {

// One channel of a material: its settings as a container (colour,
// brightness, texture name, ...; BASECHANNEL_*).
class BaseChannel {
public:
    BaseChannel(const BaseChannel&) = delete;
    BaseChannel& operator=(const BaseChannel&) = delete;

    // Merges the settings into the channel's; false when nothing was taken.
    virtual Bool SetData(const BaseContainer& settings) = 0;
    virtual BaseContainer GetData() = 0;

protected:
    BaseChannel() = default;
    virtual ~BaseChannel() = default;
};

// The host's standard material (Mmaterial) with its channels.
class Material : public BaseMaterial {
public:
    // The channel (CHANNEL_*), null when the material has none of that id.
    // The material owns it.
    virtual BaseChannel* GetChannel(Long id) = 0;
    // Switches a channel on or off; false when the material lacks it.
    virtual Bool SetChannelState(Long id, Bool on) = 0;
    virtual Bool GetChannelState(Long id) = 0;

    static Material* Alloc() { return static_cast<Material*>(BaseMaterial::Alloc(Mmaterial)); }
    static void Free(Material*& material) {
        BaseMaterial* m = material;
        BaseMaterial::Free(m);
        material = nullptr;
    }
};

}  // namespace c4d
