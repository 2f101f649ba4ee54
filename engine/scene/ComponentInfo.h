#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Matrix4.h"
#include "foundation/Vector.h"

namespace sylvo {

// What every classic component operation of a builder receives about the
// object: its visibility, existence, name and placement, its switches, the
// alignment, the primitive it carries and the attractor values. A placeholder
// object (a group, a switch's empty branch) has every default and a name.
struct ComponentInfo {
    bool hidden = false;
    double existenceLow = 0.0;
    double existenceHigh = 1.0;
    std::string name;
    Matrix4 transform;
    // Only the low 16 bits of each word take part.
    std::vector<uint64_t> switchWords;
    // 0, 1 or 2 for x, y, z.
    uint16_t alignAxis = 1;
    uint16_t alignMode = 0;
    double alignAmount = 0.0;
    std::string primitiveType = "Undefined";
    bool smooth = false;
    int32_t attractorMode = 0;
    double attractorCenter = 0.0;
    double attractorStrength = 0.0;
    Vector primitiveTranslation;
    Vector primitiveScale;
    Vector primitiveRotation;
};

// A placeholder's info: the defaults and `name`.
inline ComponentInfo placeholderInfo(const std::string& name) {
    ComponentInfo info;
    info.name = name;
    return info;
}

}  // namespace sylvo
