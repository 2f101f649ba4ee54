#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace c4d {
class GeUserArea;
}

namespace host {

// One gadget of a dialog as the layout calls made it. Groups hold their
// gadgets in the order they were added.
struct Gadget {
    enum Kind { Group, UserArea, StaticText, NumberField, TextField, CustomGui, DlgGroup };
    Kind kind = Group;
    int32_t id = 0;
    int32_t flags = 0;
    int32_t minWidth = 0, minHeight = 0;
    int32_t columns = 0, rows = 0;  // groups
    std::string text;               // static and text fields: their text; groups: the title; GUIs: the name
    int32_t type = 0;               // custom GUIs: the GUI type; button rows: their kind
    double value = 0.0;             // number fields, with their limits, step and format
    double min = 0.0, max = 0.0, step = 0.0;
    int32_t format = 0;
    bool enabled = true;
    c4d::GeUserArea* attached = nullptr;  // user areas
    std::vector<std::unique_ptr<Gadget>> children;

    // This gadget or the first below it, in layout order, with the id; null when none.
    Gadget* find(int32_t id);
    // The gadget and everything below it as indented text, one gadget a
    // line, e.g. "group 10062 flags 56 columns 1 rows 0 title """.
    std::string print(int depth = 0) const;
};

}  // namespace host
