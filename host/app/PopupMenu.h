#pragma once

#include <string>

#include "c4d/BaseContainer.h"

namespace host {

// A popup menu as indented text, one entry a line in the container's
// order: "<id> "<text>"" followed by "checked" and "disabled" for the
// markers the text ended with; a submenu is its id and title (its entry 1)
// with its entries below it; entry 0 is "separator".
std::string printMenu(const c4d::BaseContainer& menu, int depth = 0);

}  // namespace host
