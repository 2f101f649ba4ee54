#pragma once

#include <string>

#include "Loader.h"

namespace host {

// The plug-in library loaded into a host and started as the application
// does at its start; ended and unloaded when the session goes.
class PluginSession {
public:
    explicit PluginSession(Host& host) : loader_(host) {}
    ~PluginSession() { close(); }
    PluginSession(const PluginSession&) = delete;
    PluginSession& operator=(const PluginSession&) = delete;

    // False, with a one-line reason in `error`, when the library cannot be
    // loaded, refuses the host or fails to start.
    bool start(const std::string& path, std::string& error);
    // Ends and unloads the library now; nothing once it is gone.
    void close();

private:
    Loader loader_;
    c4d::HostContext* library_ = nullptr;
};

}  // namespace host
