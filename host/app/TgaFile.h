#pragma once

#include <cstdint>
#include <string>

#include "Picture.h"

namespace host {

// The largest side, in pixels, of a picture the host decodes; a header
// asking for more is refused before anything is allocated.
inline constexpr int32_t kMaxPictureSide = 16384;

// What one read of a TGA file found.
struct TgaRead {
    bool ok = false;
    int32_t width = 0;   // as the header says
    int32_t height = 0;
    int32_t bitsPerPixel = 0;
    int32_t alphaChannels = 0;
    size_t bytesAllocated = 0;  // for the pixels; 0 when refused
    std::string refusal;        // why it did not load: "open", "header", "type", "too large", "truncated"
};

// Reads an uncompressed true-colour TGA file (image type 2, no colour map)
// of 24 or 32 bits per pixel into `picture`, rows top first whatever the
// file's origin; 32 bits give one alpha channel, 24 bits none (alpha 255).
// A picture wider or higher than kMaxPictureSide, or whose pixels the
// file does not hold in full, is refused before its pixels are allocated.
TgaRead readTga(const std::string& path, Picture& picture);

}  // namespace host
