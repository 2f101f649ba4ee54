#pragma once

#include <string>

#include "Raster.h"

namespace host {

// RGBA pictures as PNG files (libpng). Each answers false when the file
// cannot be written or read as an 8-bit RGBA picture.
bool writePng(const std::string& path, const Image& image);
bool readPng(const std::string& path, Image& image);

// Writes the picture as <name>.png into the folder that the environment
// variable SYLVO_DUMP_PNG names, so a person can look at it; does nothing
// and answers false when it is unset or empty.
bool dumpPng(const std::string& name, const Image& image);

}  // namespace host
