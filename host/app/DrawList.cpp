/*
 * Prints the calls a user area made while drawing as one line of text each, and makes a Colour
 * from a container value, where hostId tells which of its two forms it has.
 */
#include "DrawList.h"

#include "NumberText.h"

namespace host {

namespace {

std::string colour(const Colour& c) {
    // A host colour prints its id alone; the components are shown only when hostId is negative.
    if (c.hostId >= 0) return std::to_string(c.hostId);
    return "rgb " + numberText(c.r) + " " + numberText(c.g) + " " + numberText(c.b);
}

std::string corners(const DrawCommand& c) {
    return std::to_string(c.x1) + " " + std::to_string(c.y1) + " " + std::to_string(c.x2) + " " +
           std::to_string(c.y2);
}

}  // namespace

Colour Colour::of(const c4d::GeData& value) {
    if (value.GetType() == c4d::DA_VECTOR) {
        const c4d::Vector v = value.GetVector();
        return rgb(v.x, v.y, v.z);
    }
    return host(value.GetType() == c4d::DA_LONG ? value.GetLong() : 0);
}

// Prints just the fields the kind uses, whereas operator== compares all of them, so two commands
// that print alike can still be unequal.
std::string printCommand(const DrawCommand& c) {
    switch (c.kind) {
        case DrawCommand::OffScreen: return "offscreen";
        case DrawCommand::Pen: return "pen " + colour(c.colour);
        case DrawCommand::Line: return "line " + corners(c);
        case DrawCommand::Rectangle: return "rectangle " + corners(c);
        case DrawCommand::TextColours: return "textcolours " + colour(c.colour) + " on " + colour(c.background);
        case DrawCommand::Text: return "text " + std::to_string(c.x1) + " " + std::to_string(c.y1) + " " + c.text;
        case DrawCommand::Border: return "border " + std::to_string(c.style) + " " + corners(c);
    }
    return "";
}

}  // namespace host
