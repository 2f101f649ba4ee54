/*
 * Parses the three resource formats by one pattern: clear the output, load all lines, compare the
 * header exactly, then fill a local result line by line. That result reaches the output only after
 * the last check, so an error halfway through leaves no partial data behind. The helpers are
 * strict, and one bad line fails the whole file.
 */
#include "ResourceFiles.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <sstream>

namespace host {

namespace {

// The file's lines without line ends; false when it cannot be opened.
bool readLines(const std::string& path, std::vector<std::string>& lines) {
    // Binary mode leaves line ends as stored, so the carriage return of a CRLF file is cut here on
    // every platform; left in, it would break the header comparison and the row widths.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return true;
}

bool skipped(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t");
    return first == std::string::npos || line[first] == ';';
}

// The whitespace-separated words of a line.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// The end check refuses trailing characters: for 12x the conversion stops at x and the answer is
// false, though value already holds 12. Callers must therefore go by the answer. A number too
// large for Int fails as well.
template <class Int>
bool parseInt(const std::string& text, Int& value) {
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, value);
    return r.ec == std::errc() && r.ptr == end;
}

// `10000 "text"`: the id, then a quoted text with \" and \\ escapes.
bool parseStringEntry(const std::string& line, int32_t& id, std::string& text) {
    // readStringTable has passed over blank lines, so a first non-blank character exists and i is
    // a valid position.
    size_t i = line.find_first_not_of(" \t");
    const size_t idEnd = line.find_first_of(" \t", i);
    if (idEnd == std::string::npos || !parseInt(line.substr(i, idEnd - i), id)) return false;
    i = line.find_first_not_of(" \t", idEnd);
    if (i == std::string::npos || line[i] != '"') return false;
    text.clear();
    for (++i; i < line.size(); ++i) {
        const char c = line[i];
        // The first unescaped quote ends the text, and just blanks may follow it: 7 "a" b is
        // refused.
        if (c == '"') return line.find_first_not_of(" \t", i + 1) == std::string::npos;
        if (c == '\\') {
            // A backslash must be followed by a quote or another backslash; the size test comes
            // first so that a backslash ending the line is not read past.
            if (i + 1 >= line.size() || (line[i + 1] != '"' && line[i + 1] != '\\')) return false;
            text += line[++i];
        } else {
            text += c;
        }
    }
    return false;  // no closing quote
}

// A parameter kind: capital letters only.
bool isKind(const std::string& word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool parseColour(const std::string& hex, uint8_t rgb[3]) {
    if (hex.size() != 6) return false;
    for (int k = 0; k < 3; ++k) {
        const int hi = hexDigit(hex[2 * k]);
        const int lo = hexDigit(hex[2 * k + 1]);
        if (hi < 0 || lo < 0) return false;
        // Two digits make one byte: 2e6b30 gives 2 * 16 + 14 = 46, then 107 and 48.
        rgb[k] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return true;
}

}  // namespace

bool readStringTable(const std::string& path, std::map<int32_t, std::string>& out) {
    out.clear();
    std::vector<std::string> lines;
    if (!readLines(path, lines) || lines.empty() || lines[0] != "sylvo-strings 1") return false;
    std::map<int32_t, std::string> table;
    for (size_t n = 1; n < lines.size(); ++n) {
        if (skipped(lines[n])) continue;
        int32_t id = 0;
        std::string text;
        // emplace does not overwrite, so its false answer reveals an id that is already in the
        // table.
        if (!parseStringEntry(lines[n], id, text) || !table.emplace(id, text).second) return false;
    }
    out = std::move(table);
    return true;
}

bool readDescription(const std::string& path, const std::string& name, DescriptionFile& out) {
    out = DescriptionFile();
    std::vector<std::string> lines;
    if (!readLines(path, lines) || lines.empty() || lines[0] != "sylvo-description 1") return false;
    DescriptionFile file;
    for (size_t n = 1; n < lines.size(); ++n) {
        if (skipped(lines[n])) continue;
        const std::vector<std::string> w = words(lines[n]);
        if (isKind(w[0])) {
            DescriptionParameter p;
            p.kind = w[0];
            // The size test also makes begin() + 2 below valid. CURVE 1304 UNIT 1 leaves UNIT and
            // 1 as properties, while CURVE 1304 leaves none.
            if (w.size() < 2 || !parseInt(w[1], p.id)) return false;
            p.properties.assign(w.begin() + 2, w.end());
            file.parameters.push_back(std::move(p));
            continue;
        }
        // Anything that is not a parameter must be the one name line; a name already set marks a
        // second one. It may stand before or after the parameters.
        if (w.size() != 2 || w[0] != "name" || !file.name.empty()) return false;
        file.name = w[1];
    }
    if (file.name != name) return false;
    out = file;
    return true;
}

bool readIcon(const std::string& path, Picture& out) {
    out = Picture();
    std::vector<std::string> lines;
    if (!readLines(path, lines) || lines.empty() || lines[0] != "sylvo-icon 1") return false;
    int32_t width = 0, height = 0;
    std::map<char, std::array<uint8_t, 3>> palette;
    // Declared outside the loop because the pixel rows are counted from the line where it stops.
    size_t n = 1;
    for (; n < lines.size(); ++n) {
        if (skipped(lines[n])) continue;
        const std::vector<std::string> w = words(lines[n]);
        if (w.size() == 3 && w[0] == "size") {
            // An accepted width is at least 1, so a non-zero width here means a second size line.
            if (width || !parseInt(w[1], width) || !parseInt(w[2], height)) return false;
            if (width < 1 || width > 256 || height < 1 || height > 256) return false;
        } else if (w.size() == 3 && w[0] == "colour" && w[1].size() == 1 && w[1][0] != '.') {
            std::array<uint8_t, 3> rgb{};
            if (!parseColour(w[2], rgb.data()) || !palette.emplace(w[1][0], rgb).second) return false;
        } else if (w.size() == 1 && w[0] == "pixels") {
            break;
        } else {
            return false;
        }
    }
    // Without a size line width is still 0, and without a pixels line n has run to the end. For 16
    // rows with pixels at index 3 there must be exactly 20 lines, 20 - 3 - 1 = 16, so even a blank
    // line after the last row is refused.
    if (!width || n >= lines.size() || lines.size() - n - 1 != static_cast<size_t>(height)) return false;
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.reserve(static_cast<size_t>(width) * height * 4);
    // Rows are taken raw, without skipped, so a row starting with ';' is pixel data and needs that
    // character in the palette.
    for (size_t row = n + 1; row < lines.size(); ++row) {
        const std::string& line = lines[row];
        if (line.size() != static_cast<size_t>(width)) return false;
        for (char c : line) {
            if (c == '.') {
                picture.rgba.insert(picture.rgba.end(), {0, 0, 0, 0});
                continue;
            }
            auto it = palette.find(c);
            if (it == palette.end()) return false;
            // Palette pixels are fully opaque, whereas '.' gives four zero bytes, so each
            // character adds four bytes and the total matches the reserved size.
            picture.rgba.insert(picture.rgba.end(), {it->second[0], it->second[1], it->second[2], 255});
        }
    }
    picture.file = path;
    out = std::move(picture);
    return true;
}

}  // namespace host
