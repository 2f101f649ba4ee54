#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "foundation/Vector.h"
#include "scene/ClassicValues.h"
#include "scene/ComponentAttributes.h"
#include "scene/PrimitiveAttributes.h"

namespace sylvo {

class ClassicBlock;

// One object of a classic scene, read from a "Struct" block: its name, flags,
// placement, the names of its children, its geometry and its component.
struct Struct {
    std::string name;
    bool reference = false;
    bool hide = false;
    std::string photoDir = "Y";
    std::string photoMode = "Vector";
    Vector photo{0.0, -1.0, 1.0};
    CurveValue existence = makeCurveValue(0.0, 0.0, "id", 0.0, 1.0);
    std::vector<uint64_t> switchWords;
    std::set<std::string> children;
    RangedVector scale{{1.0, 1.0, 1.0}, {-1.0, -1.0, -1.0}, {20.0, 20.0, 20.0}};
    RangedVector rotation{{0.0, 0.0, 0.0}, {-3.14159, -3.14159, -3.14159}, {3.14159, 3.14159, 3.14159}};
    RangedVector translation{{0.0, 0.0, 0.0}, {-50.0, -50.0, -50.0}, {50.0, 50.0, 50.0}};
    PrimitiveAttributes primitive;
    ComponentAttributes component;

    Struct() = default;
    explicit Struct(const ClassicBlock& block) { readFields(block); }

    // Resets every field to its default, then reads the block: its lines,
    // then "Children", "Primitive", "Transform" and "Switch", then every
    // component block in file order, all into the one component.
    void read(const ClassicBlock& block);

private:
    // read over fields that hold their defaults.
    void readFields(const ClassicBlock& block);
};

}  // namespace sylvo
