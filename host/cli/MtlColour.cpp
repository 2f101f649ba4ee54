#include "MtlWriter.h"

#include "c4d/BaseContainer.h"
#include "c4d/Ids.h"
#include "c4d/Material.h"

namespace host {

MtlColour colourOf(c4d::BaseList2D* material) {
    const MtlColour grey{c4d::Vector(0.8, 0.8, 0.8), ""};
    auto* standard = dynamic_cast<c4d::Material*>(material);
    c4d::BaseChannel* channel = standard ? standard->GetChannel(c4d::CHANNEL_COLOR) : nullptr;
    if (!channel) return grey;
    // A value the channel does not hold is the host's default: 0.8 grey at
    // full brightness.
    const c4d::BaseContainer data = channel->GetData();
    const c4d::Vector colour = data.GetVector(c4d::BASECHANNEL_COLOR_EX, grey.kd);
    const double brightness = data.GetReal(c4d::BASECHANNEL_BRIGHTNESS_EX, 1.0);
    return {c4d::Vector(colour.x * brightness, colour.y * brightness, colour.z * brightness),
            data.GetString(c4d::BASECHANNEL_TEXTURE).Bytes()};
}

}  // namespace host
