#pragma once

#include <filesystem>
#include <string>

#include "Host.h"
#include "Loader.h"

// A stand-in host with the plug-in library opened by dlopen. A test sets the
// controls first, then opens, starts and finally closes the library.
struct PluginHarness {
    host::Host host;
    host::Loader loader{host};
    c4d::HostContext* library = nullptr;

    ~PluginHarness() {
        if (library) close();
    }

    // Opens the library (by default the build's own) and fails the test when
    // that is not possible.
    void open(const std::string& path = SYLVO_PLUGIN);
    // action 1 up to action 2; the start's answer.
    bool start() { return loader.start(library); }
    bool openAndStart(const std::string& path = SYLVO_PLUGIN) {
        open(path);
        return start();
    }
    // action 3 when action 2 was sent, then unload.
    void close() {
        loader.end(library);
        loader.close(library);
        library = nullptr;
    }
    int32_t call(int32_t action, void* p1 = nullptr, void* p2 = nullptr) {
        return library->entry(action, p1, p2, nullptr);
    }
    int32_t message(int32_t id, void* data = nullptr) { return loader.message(library, id, data); }
    // Every string resource id 10000 to 10200 reads "S<id>".
    void overrideAllStrings();
};

// A copy of the plug-in folder (library and res/) in a fresh temporary
// folder, for tests that damage the resources.
struct PluginCopy {
    PluginCopy();
    ~PluginCopy();
    std::filesystem::path folder;
    std::filesystem::path library() const { return folder / "Sylvo_R14.so"; }
    std::filesystem::path res() const { return folder / "res"; }
    void write(const std::filesystem::path& relative, const std::string& content) const;
};
