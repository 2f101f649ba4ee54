#pragma once

#include <map>
#include <string>

#include "scene/Struct.h"

namespace sylvo {

class ClassicBlock;

// One key frame of a classic scene: its name, its time and its Structs by name.
struct KeyFrame {
    std::string name = "Key 1";
    double time = 0.0;
    std::string timeText = "0";
    std::map<std::string, Struct> structs;

    KeyFrame() = default;
    explicit KeyFrame(const ClassicBlock& block) { read(block); }

    // Resets to the defaults, reads "Name" and "Time", then every "Model"
    // sub-block in order.
    void read(const ClassicBlock& block);
};

// Reads each "Struct" sub-block of a "Model" block into `keyFrame`, a later
// Struct replacing a whole earlier one of the same name. False for a null key
// frame.
bool readModel(const ClassicBlock& model, KeyFrame* keyFrame);

}  // namespace sylvo
