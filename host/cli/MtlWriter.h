#pragma once

#include <string>

#include "c4d/Vector.h"

namespace c4d {
class BaseList2D;
}

namespace host {

class ObjMaterials;

// What the material library takes of a material: the colour channel's
// colour times its brightness, and the channel's texture name ("" when it
// has none).
struct MtlColour {
    c4d::Vector kd;
    std::string texture;
};

// The colour of a host material, whether its colour channel is on or off; a
// material without a colour channel, or a node that is no standard
// material, reads as plain grey (0.8) without a texture, as the faces
// without a material do, and so do the colour and brightness a channel
// does not hold.
MtlColour colourOf(c4d::BaseList2D* material);

// Appends one "newmtl" per material the OBJ text named, in that order,
// with its "Kd" line and, when the colour has a texture, its "map_Kd" line
// naming the texture as it stands. Answers the number of materials written.
uint64_t appendMtl(const ObjMaterials& materials, std::string& out);

}  // namespace host
