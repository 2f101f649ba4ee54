#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace host {

// What tests set before they drive a plug-in. Registration and allocation
// failures are set on the registry and the allocator.
struct Controls {
    // Handed over in the table with action 1.
    int32_t apiVersion = 14000;
    // The table size handed over; unset hands the whole table.
    std::optional<uint32_t> tableSize;
    // Action 1 receives a null table.
    bool nullTable = false;
    // Resource strings answered instead of the plug-in's table.
    std::map<int32_t, std::string> stringOverrides;
    // The millisecond timer; unset reads the real monotonic clock.
    std::optional<int32_t> clockMs;
};

}  // namespace host
