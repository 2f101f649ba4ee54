#pragma once

#include <cstdint>
#include <string>

namespace host {

// The user areas' one font: fixed cells of 6 x 9 pixels, each holding a
// glyph of 5 x 7 pixels one row below the cell's top. It knows the digits,
// "+-.%[]|()", " ", "e", "f", "m", "x" and the degree sign (0xB0); any other
// character is drawn as a hollow box.
struct BitmapFont {
    static constexpr int32_t kCellWidth = 6;
    static constexpr int32_t kHeight = 9;

    static int32_t textWidth(const std::string& text) { return kCellWidth * static_cast<int32_t>(text.size()); }
    // Whether the glyph of c has its pixel at column col (0 to 4), row row (0 to 6).
    static bool pixel(unsigned char c, int32_t col, int32_t row);
};

}  // namespace host
