#pragma once

#include <cstdint>
#include <string>

#include "Host.h"

namespace host {

// Loads plug-in libraries into a Host the way the application does:
//   dlopen, dlsym("c4d_main"), action 1, message 0 (load priority),
//   message 1 (resources; -1 stops the load), action 2 (start),
// then later action 3 (end) and unload, where the host first destroys every
// object whose code lives in the library and then closes it. Every step goes
// into the recorder's load steps. A plug-in linked into the program is
// attached with its entry and driven the same way.
class Loader {
public:
    explicit Loader(Host& host) : host_(host) {}

    // Null, with `error` set, when the file cannot be opened or has no
    // c4d_main.
    c4d::HostContext* open(const std::string& path, std::string& error);
    c4d::HostContext* attach(c4d::HostContext::Entry entry, const std::string& name, const std::string& folder);

    // Action 1 through action 2; the start's answer, false when an earlier
    // step stopped the load.
    bool start(c4d::HostContext* library);
    // One plug-in message straight to the library.
    int32_t message(c4d::HostContext* library, int32_t id, void* data);
    // Action 3, sent after every action 2 whatever its answer, so a failed
    // start still frees what it made.
    void end(c4d::HostContext* library);
    // Destroys the library's objects and closes it; `library` is gone after.
    void close(c4d::HostContext* library);

private:
    int32_t call(c4d::HostContext* library, int32_t action, void* p1, void* p2, const std::string& step);

    Host& host_;
};

}  // namespace host
