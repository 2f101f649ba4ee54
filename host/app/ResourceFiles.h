#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Picture.h"

// Readers of the plug-in resource folder "res". The formats are this host's
// own, all line-based UTF-8 text; every file starts with a header line naming
// its kind and version. Blank lines and lines starting with ';' are skipped.
//
// String table, res/strings.txt:
//     sylvo-strings 1
//     10000 "Branch"
//     10025 "Placing copies of #"
//   one entry a line: a decimal id, blanks, and the text in double quotes,
//   where \" stands for a quote and \\ for a backslash. An id may appear once.
//
// Description, res/description/<name>.desc:
//     sylvo-description 1
//     name Obranch
//   the name line must match the file's name and appear once.
//     CURVE 1304 UNIT 1
//   each further line declares one parameter: its kind (capital letters,
//   the resource symbol of a data type, a host kind or GROUP), its id and
//   the properties it sets (keywords, each followed by a value unless the
//   kind takes it as a flag; Describe.h says what the host makes of them).
//   Kinds and properties are checked when the host describes a node.
//
// Icon, res/icons/<file>:
//     sylvo-icon 1
//     size 16 16
//     colour g 2e6b30
//     pixels
//     ....gggg........   (height rows of width characters)
//   each colour line binds one character (not '.') to an RGB hex value; '.'
//   is transparent. Width and height are 1 to 256.
//
// Each reader answers false for a missing or malformed file and then leaves
// its output empty.
namespace host {

bool readStringTable(const std::string& path, std::map<int32_t, std::string>& out);

struct DescriptionParameter {
    std::string kind;
    int32_t id = 0;
    std::vector<std::string> properties;  // the words after the id
};

struct DescriptionFile {
    std::string name;
    std::vector<DescriptionParameter> parameters;
};
bool readDescription(const std::string& path, const std::string& name, DescriptionFile& out);

bool readIcon(const std::string& path, Picture& out);

}  // namespace host
