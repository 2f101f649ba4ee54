#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "c4d/GeData.h"

namespace host {

// A colour as a user area names it: a host colour id, or red, green and
// blue in [0, 1] when hostId is -1.
struct Colour {
    int32_t hostId = -1;
    double r = 0.0, g = 0.0, b = 0.0;

    // A Long is a host colour id, a Vector a colour of its own; anything
    // else reads as host colour 0, which the palette does not know.
    static Colour of(const c4d::GeData& value);
    static Colour host(int32_t id) { return {id, 0.0, 0.0, 0.0}; }
    static Colour rgb(double r, double g, double b) { return {-1, r, g, b}; }
    bool operator==(const Colour&) const = default;
};

// One call a user area made while drawing, with its integer coordinates.
struct DrawCommand {
    enum Kind { OffScreen, Pen, Line, Rectangle, TextColours, Text, Border };
    Kind kind = OffScreen;
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Text: x1, y1 the top left corner
    Colour colour;                            // Pen; TextColours: the foreground
    Colour background;                        // TextColours
    std::string text;                         // Text
    int32_t style = 0;                        // Border

    bool operator==(const DrawCommand&) const = default;
};

using DrawList = std::vector<DrawCommand>;

// "line 3 4 3 40", "pen 1000", "pen rgb 0.5 0.5 0.5", "text 3 3 f(x)", ...
std::string printCommand(const DrawCommand& command);

}  // namespace host
