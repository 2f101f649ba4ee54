#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// An RGBA picture with the file it came from; 0 x 0 when it could not be read.
struct Picture {
    std::string file;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, row by row; alpha 0 is transparent
};

}  // namespace host
