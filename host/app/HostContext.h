#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "c4d/HostApi.h"

namespace host {
class Host;

// The string table of one plug-in, as read from its "res" folder.
struct StringTable {
    std::map<int32_t, std::string> entries;
};
}  // namespace host

namespace c4d {

// The host's record of one plug-in library. Its table carries a pointer
// back to it, so every host function knows which library calls.
struct HostContext {
    using Entry = int32_t (*)(int32_t action, void* p1, void* p2, void* p3);

    host::Host* host = nullptr;
    std::string name;    // shown in broadcast answers
    std::string path;    // the library file ("" when linked in)
    std::string folder;  // GeGetPluginPath: the library's folder
    void* handle = nullptr;  // from dlopen; null when linked in
    Entry entry = nullptr;
    HostApi table{};
    bool accepted = false;  // action 1 answered 1
    bool started = false;   // action 2 was sent
    int32_t priority = 0;   // the answer to message 0
    host::StringTable* strings = nullptr;
};

}  // namespace c4d
