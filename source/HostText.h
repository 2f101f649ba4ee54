#pragma once

#include <string>

#include "c4d/String.h"

// The host's string for a text of the engine's, every byte of it.
inline c4d::String hostText(const std::string& text) {
    c4d::String s;
    s.SetCString(text.data(), static_cast<c4d::Long>(text.size()));
    return s;
}
