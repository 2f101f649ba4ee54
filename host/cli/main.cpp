// sylvo: the command-line front of the stand-in host.
//
//   sylvo --info [--plugin PATH]   load the plug-in, list what it registers, unload it
//   sylvo --help
//
// Console lines go to standard output and debug lines to standard error as
// they come. Exit status: 0 when the plug-in started, 1 when it was refused
// or failed (or could not be loaded), 2 for bad usage.
#include <cstdio>
#include <iostream>
#include <string>

#include "Host.h"
#include "Loader.h"

namespace {

void usage(std::ostream& out) {
    out << "usage: sylvo --info [--plugin PATH]\n"
           "       sylvo --help\n"
           "\n"
           "  --info          load the plug-in as the host does, show its console and\n"
           "                  debug output and the plug-ins it registers, then unload it\n"
           "  --plugin PATH   the plug-in library (default: " SYLVO_DEFAULT_PLUGIN ")\n"
           "  --help          this text\n";
}

// The registrations a user sees as plug-ins; descriptions and function
// libraries are left out.
const char* kindName(host::RegisterFunction function) {
    switch (function) {
        case host::RegisterFunction::ObjectPlugin: return "object";
        case host::RegisterFunction::TagPlugin: return "tag";
        case host::RegisterFunction::CommandPlugin: return "command";
        case host::RegisterFunction::SceneLoaderPlugin: return "scene loader";
        case host::RegisterFunction::CustomDataTypePlugin: return "data type";
        case host::RegisterFunction::CustomGuiPlugin: return "custom GUI";
        default: return nullptr;
    }
}

void listPlugins(const host::Host& host, const c4d::HostContext* library) {
    std::cout << "Registered plug-ins:\n";
    for (const host::Registration& e : host.registry.entries()) {
        const char* kind = kindName(e.call.function);
        if (!kind || e.owner != library) continue;
        std::string k = kind;
        k.resize(14, ' ');
        std::string id = std::to_string(e.call.id);
        id.resize(9, ' ');
        std::cout << "  " << k << id << e.call.name << "\n";
    }
}

int info(const std::string& path) {
    host::Host host;
    host.recorder.onConsole = [](const std::string& line) { std::cout << line << std::endl; };
    host.recorder.onDebug = [](const std::string& line) { std::cerr << line << std::endl; };
    host::Loader loader(host);
    std::string error;
    c4d::HostContext* library = loader.open(path, error);
    if (!library) {
        std::cerr << "sylvo: cannot load plug-in: " << error << "\n";
        return 1;
    }
    const bool started = loader.start(library);
    if (!library->accepted) {
        std::cerr << "sylvo: the plug-in refused this host\n";
    } else if (!started) {
        std::cerr << "sylvo: the plug-in failed to start\n";
    }
    listPlugins(host, library);
    loader.end(library);
    loader.close(library);
    return started ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    bool wantInfo = false;
    std::string plugin = SYLVO_DEFAULT_PLUGIN;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage(std::cout);
            return 0;
        }
        if (arg == "--info") {
            wantInfo = true;
        } else if (arg == "--plugin" && i + 1 < argc) {
            plugin = argv[++i];
        } else {
            std::cerr << "sylvo: unknown or incomplete option '" << arg << "'\n";
            usage(std::cerr);
            return 2;
        }
    }
    if (!wantInfo) {
        usage(std::cerr);
        return 2;
    }
    return info(plugin);
}
