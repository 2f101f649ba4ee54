/*
 * Turns a menu container into text by walking its entries in index order and calling itself for
 * submenus, with two more spaces of indent per level. Labels and submenu titles both pass through
 * entry, which turns trailing markers into words.
 */
#include "PopupMenu.h"

#include "c4d/GuiIds.h"

namespace host {

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The text without its trailing markers, and the markers as words.
std::string entry(std::string text) {
    std::string marks;
    for (;;) {
        // Markers come off the end, so each word goes in front of those found before: "Copy"
        // followed by the checked and disabled markers gives "Copy" checked disabled.
        if (endsWith(text, c4d::POPUP_CHECKED)) {
            marks = " checked" + marks;
        } else if (endsWith(text, c4d::POPUP_DISABLED)) {
            marks = " disabled" + marks;
        } else {
            break;
        }
        text.resize(text.size() - 3);
    }
    return "\"" + text + "\"" + marks;
}

}  // namespace

std::string printMenu(const c4d::BaseContainer& menu, int depth) {
    const std::string indent(static_cast<size_t>(depth) * 2, ' ');
    std::string out;
    for (c4d::Long i = 0;; ++i) {
        const c4d::Long id = menu.GetIndexId(i);
        if (id == c4d::NOTOK) break;
        const c4d::GeData* value = menu.GetDataPointer(id);
        // At depth 0, id 1 is an ordinary entry and is printed.
        if (depth > 0 && id == 1) continue;  // a submenu's title
        // Tested before the separator, so a container under id 0 still prints as a submenu.
        if (const c4d::BaseContainer* sub = value->GetContainerInstance()) {
            out += indent + std::to_string(id) + " " + entry(sub->GetString(1).Bytes()) + "\n";
            out += printMenu(*sub, depth + 1);
        } else if (id == 0) {
            out += indent + "separator\n";
        } else {
            out += indent + std::to_string(id) + " " + entry(value->GetString().Bytes()) + "\n";
        }
    }
    return out;
}

}  // namespace host
