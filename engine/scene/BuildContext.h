#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "scene/MaterialRecord.h"

namespace sylvo {

class ProgressHolder;

// The context of one object of the classic walk, handed down to its
// children by copy: whether it is hidden, its material and the load's shared
// tables, and the progress asked whether the load is cancelled.
struct BuildContext {
    // Appends a "Default" record to `materials` and makes it current.
    BuildContext(MaterialTable* materials, std::map<std::string, std::string>* builtNames,
                 ProgressHolder* progress = nullptr);

    // Makes `record` current. A record named like one in the table takes that
    // entry's index and leaves the table as it is, even when other fields
    // differ; any other record is appended.
    void setMaterial(const MaterialRecord& record);

    bool hidden = false;
    MaterialRecord material;
    uint32_t materialIndex = 0;
    MaterialTable* materials = nullptr;
    // Struct name to the name of the object made for it, one map per load.
    std::map<std::string, std::string>* builtNames = nullptr;
    // Null never cancels.
    ProgressHolder* progress = nullptr;
};

}  // namespace sylvo
