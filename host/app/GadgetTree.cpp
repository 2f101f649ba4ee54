/*
 * Turns a dialog's gadget tree into text and looks gadgets up by id. Both public methods walk the
 * tree depth first, a gadget before its children, so printed order and search order agree.
 */
#include "GadgetTree.h"

#include "NumberText.h"

namespace host {

namespace {

std::string size(const Gadget& g) { return " size " + std::to_string(g.minWidth) + "x" + std::to_string(g.minHeight); }

// Head and state are worked out once for the kinds that share them. Groups, custom GUIs and button
// rows leave the state out, so " disabled" does not show for them.
std::string line(const Gadget& g) {
    const std::string head = std::to_string(g.id) + " flags " + std::to_string(g.flags);
    const std::string state = g.enabled ? "" : " disabled";
    switch (g.kind) {
        case Gadget::Group:
            return "group " + head + " columns " + std::to_string(g.columns) + " rows " + std::to_string(g.rows) +
                   " title \"" + g.text + "\"";
        case Gadget::UserArea: return "userarea " + head + size(g) + (g.attached ? " attached" : "") + state;
        case Gadget::StaticText: return "text " + head + size(g) + " \"" + g.text + "\"" + state;
        case Gadget::NumberField:
            return "number " + head + size(g) + " value " + numberText(g.value) + " limits " + numberText(g.min) + " " +
                   numberText(g.max) + " step " + numberText(g.step) + " format " + std::to_string(g.format) + state;
        case Gadget::TextField: return "textfield " + head + size(g) + " \"" + g.text + "\"" + state;
        case Gadget::CustomGui: return "customgui " + head + size(g) + " type " + std::to_string(g.type) + " \"" + g.text + "\"";
        case Gadget::DlgGroup: return "buttons " + std::to_string(g.type);
    }
    return "";
}

}  // namespace

Gadget* Gadget::find(int32_t wanted) {
    // The gadget itself is tested before its children, so with a duplicate id the outer or earlier
    // one wins.
    if (id == wanted) return this;
    for (const auto& child : children) {
        if (Gadget* g = child->find(wanted)) return g;
    }
    return nullptr;
}

std::string Gadget::print(int depth) const {
    // Two spaces a level: a gadget at depth 2 starts after four.
    std::string out = std::string(static_cast<size_t>(depth) * 2, ' ') + line(*this) + "\n";
    for (const auto& child : children) out += child->print(depth + 1);
    return out;
}

}  // namespace host
