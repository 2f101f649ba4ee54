/*
 * Replays a list of draw commands, in order, into an RGBA byte picture. Pen and text colour
 * commands only change state that later lines, rectangles and texts draw with, so the order of the
 * list decides the result. colourOf turns the commands' colours into pixel values, and Painter
 * limits shapes to the picture before writing through Image::set, which overwrites a pixel without
 * blending.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "BitmapFont.h"

namespace host {

namespace {

struct PaletteEntry {
    int32_t id;
    Rgba colour;
};

// 998 and 999 the readout's text and its background, 1000 the area's
// background, 1007 the zero line, 1017 the background of the multiple-values
// state, 1102 and 1103 the light and dark tone of the disabled style, 1159
// the disabled style's text.
constexpr PaletteEntry kPalette[] = {
    {998, {0, 0, 0, 255}},         {999, {255, 255, 225, 255}},   {1000, {200, 200, 200, 255}},
    {1007, {60, 90, 200, 255}},    {1017, {170, 160, 185, 255}},  {1102, {235, 235, 235, 255}},
    {1103, {110, 110, 110, 255}},  {1159, {150, 70, 70, 255}},
};

// Also the starting pen and text colours, so drawing before a colour is set shows up as well.
constexpr Rgba kUnknown = {255, 0, 255, 255};

uint8_t channel(double c) {
    if (!(c > 0.0)) return 0;
    if (c >= 1.0) return 255;
    return static_cast<uint8_t>(std::lround(c * 255.0));
}

// Borrows the image, which must outlive it. Lines take their colour from pen, while fill and text
// are passed theirs.
struct Painter {
    Image& image;
    Rgba pen = kUnknown;

    // Takes the corners in either order. A rectangle wholly outside ends up with its start past
    // its end, so the loops do not run: x 12 to 15 in a width of 10 becomes 12 to 9.
    void fill(int64_t x1, int64_t y1, int64_t x2, int64_t y2, const Rgba& c) {
        if (x1 > x2) std::swap(x1, x2);
        if (y1 > y2) std::swap(y1, y2);
        x1 = std::max<int64_t>(x1, 0);
        y1 = std::max<int64_t>(y1, 0);
        x2 = std::min<int64_t>(x2, image.width - 1);
        y2 = std::min<int64_t>(y2, image.height - 1);
        for (int64_t y = y1; y <= y2; ++y) {
            for (int64_t x = x1; x <= x2; ++x) image.set(static_cast<int32_t>(x), static_cast<int32_t>(y), c);
        }
    }

    // Liang-Barsky against the picture in reals, then Bresenham between the
    // rounded ends of what is left. A line that is cut may step one pixel
    // off the uncut line's pixels near the cut; whole lines are exact.
    void line(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        if (image.width <= 0 || image.height <= 0) return;
        double t0 = 0.0, t1 = 1.0;
        const double dx = static_cast<double>(x2 - x1), dy = static_cast<double>(y2 - y1);
        // One p, q pair per edge: left, right, top, bottom. A point at t is inside an edge when t
        // * p <= q. In a width of 10, a line from x -5 to 5 has p -10 and q -5 at the left edge,
        // so t0 becomes 0.5 and the line starts at x 0.
        const double p[] = {-dx, dx, -dy, dy};
        const double q[] = {static_cast<double>(x1), static_cast<double>(image.width - 1 - x1),
                            static_cast<double>(y1), static_cast<double>(image.height - 1 - y1)};
        for (int i = 0; i < 4; ++i) {
            // Parallel to this edge: wholly outside it or not limited by it, and the division
            // below must be skipped.
            if (p[i] == 0.0) {
                if (q[i] < 0.0) return;
                continue;
            }
            const double t = q[i] / p[i];
            if (p[i] < 0.0) {
                t0 = std::max(t0, t);
            } else {
                t1 = std::min(t1, t);
            }
            if (t0 > t1) return;
        }
        if (t0 > 0.0 || t1 < 1.0) {
            const double ax = static_cast<double>(x1) + t0 * dx, ay = static_cast<double>(y1) + t0 * dy;
            const double bx = static_cast<double>(x1) + t1 * dx, by = static_cast<double>(y1) + t1 * dy;
            x1 = std::llround(ax), y1 = std::llround(ay), x2 = std::llround(bx), y2 = std::llround(by);
        }
        step(x1, y1, x2, y2);
    }

    // The work grows with the line's length, so line clips first. dy is kept negative, letting one
    // error term serve both axes: (0,0) to (3,1) sets (0,0), (1,0), (2,1), (3,1). Equal ends set
    // one pixel.
    void step(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        const int64_t dx = std::llabs(x2 - x1), dy = -std::llabs(y2 - y1);
        const int64_t sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
        int64_t error = dx + dy;
        for (;;) {
            if (image.contains(static_cast<int32_t>(x1), static_cast<int32_t>(y1))) {
                image.set(static_cast<int32_t>(x1), static_cast<int32_t>(y1), pen);
            }
            if (x1 == x2 && y1 == y2) return;
            // Taken before either change, so both tests see the same error and a diagonal step can
            // move x and y together.
            const int64_t e2 = 2 * error;
            if (e2 >= dy) error += dy, x1 += sx;
            if (e2 <= dx) error += dx, y1 += sy;
        }
    }

    void text(const std::string& s, int64_t x, int64_t y, const Rgba& fg, const Rgba& bg) {
        const int64_t right = x + BitmapFont::textWidth(s) - 1;
        if (s.empty() || right < 0 || x >= image.width || y + BitmapFont::kHeight <= 0 || y >= image.height) return;
        // The background goes first, as the glyph pixels are set over it.
        fill(x, y, right, y + BitmapFont::kHeight - 1, bg);
        for (size_t i = 0; i < s.size(); ++i) {
            const int64_t cx = x + static_cast<int64_t>(i) * BitmapFont::kCellWidth;
            for (int32_t row = 0; row < 7; ++row) {
                for (int32_t col = 0; col < 5; ++col) {
                    // The cast keeps bytes above 127 from becoming negative where char is signed.
                    if (!BitmapFont::pixel(static_cast<unsigned char>(s[i]), col, row)) continue;
                    // Glyphs start one row below the cell's top, leaving that row in the
                    // background colour.
                    const int64_t px = cx + col, py = y + 1 + row;
                    if (image.contains(static_cast<int32_t>(px), static_cast<int32_t>(py))) {
                        image.set(static_cast<int32_t>(px), static_cast<int32_t>(py), fg);
                    }
                }
            }
        }
    }
};

}  // namespace

// Negative sizes become 0. The buffer's size uses the members width and height, which are
// declared, and so initialised, before rgba.
Image::Image(int32_t w, int32_t h)
    : width(std::max(w, 0)), height(std::max(h, 0)), rgba(static_cast<size_t>(width) * height * 4, 0) {}

Rgba Image::at(int32_t x, int32_t y) const {
    if (!contains(x, y)) return {0, 0, 0, 0};
    // Widened before multiplying so that large pictures do not overflow 32 bits; in a width of 10,
    // (3, 2) is at byte 92.
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

void Image::set(int32_t x, int32_t y, const Rgba& c) {
    if (!contains(x, y)) return;
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    std::copy(c.begin(), c.end(), rgba.begin() + static_cast<std::ptrdiff_t>(i));
}

Rgba colourOf(const Colour& colour) {
    // A negative hostId means the colour is given by its own components instead of the palette.
    if (colour.hostId < 0) return {channel(colour.r), channel(colour.g), channel(colour.b), 255};
    for (const PaletteEntry& e : kPalette) {
        if (e.id == colour.hostId) return e.colour;
    }
    return kUnknown;
}

Image rasterise(const DrawList& commands, int32_t w, int32_t h) {
    Image image(w, h);
    Painter painter{image};
    Rgba textFg = kUnknown, textBg = kUnknown;
    for (const DrawCommand& c : commands) {
        switch (c.kind) {
            case DrawCommand::OffScreen: break;
            case DrawCommand::Pen: painter.pen = colourOf(c.colour); break;
            case DrawCommand::Line: painter.line(c.x1, c.y1, c.x2, c.y2); break;
            case DrawCommand::Rectangle: painter.fill(c.x1, c.y1, c.x2, c.y2, painter.pen); break;
            case DrawCommand::TextColours:
                textFg = colourOf(c.colour);
                textBg = colourOf(c.background);
                break;
            case DrawCommand::Text: painter.text(c.text, c.x1, c.y1, textFg, textBg); break;
            case DrawCommand::Border: {
                // line draws with the pen, so the border borrows it and puts it back for the
                // commands that follow.
                const Rgba pen = painter.pen;
                painter.pen = kBorderColour;
                painter.line(c.x1, c.y1, c.x2, c.y1);
                painter.line(c.x2, c.y1, c.x2, c.y2);
                painter.line(c.x2, c.y2, c.x1, c.y2);
                painter.line(c.x1, c.y2, c.x1, c.y1);
                painter.pen = pen;
                break;
            }
        }
    }
    return image;
}

}  // namespace host
