#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "DrawList.h"

namespace host {

using Rgba = std::array<uint8_t, 4>;

// An RGBA picture, rows from the top.
struct Image {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    Image() = default;
    Image(int32_t w, int32_t h);
    bool contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Transparent black outside the picture.
    Rgba at(int32_t x, int32_t y) const;
    void set(int32_t x, int32_t y, const Rgba& c);
    bool operator==(const Image&) const = default;
};

// The host colours a user area may name, from a palette of this host's own;
// a colour it does not know is magenta, so it shows. Vector colours are
// scaled to 0 to 255 and rounded.
Rgba colourOf(const Colour& colour);
// The colour DrawBorder draws with.
inline constexpr Rgba kBorderColour = {64, 64, 64, 255};

// Draws the commands into a fresh, transparent w x h picture. Lines include
// both ends and rectangles both corners; every shape is clipped to the
// picture before it is stepped, so far-off coordinates cost nothing. Text
// fills its cells with the background colour and sets the glyph pixels in
// the foreground colour (BitmapFont). A border of any style is a one-pixel
// outline of its rectangle.
Image rasterise(const DrawList& commands, int32_t w, int32_t h);

}  // namespace host
