/*
 * Takes a plug-in library from file to unload. open or attach registers it with the host, start
 * sends the load actions, end sends the closing one and close removes it. Actions and messages go
 * through call, which runs the library's entry and logs the answer in the recorder, so the load
 * steps read in the order things happened. The accepted and started flags on the library carry
 * progress from start to end.
 */
#include "Loader.h"

#include <dlfcn.h>

#include <filesystem>

namespace host {

// dlopen searches the system's library path for a name without a slash, so "a.so" is opened as
// "./a.so".
c4d::HostContext* Loader::open(const std::string& path, std::string& error) {
    // Never RTLD_DEEPBIND: the sanitizer runtime refuses it.
    const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
    host_.recorder.loadSteps.push_back("dlopen");
    // RTLD_NOW makes an unresolved symbol fail here instead of at a later call into the plug-in.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = why ? why : "cannot open " + path;
        return nullptr;
    }
    host_.recorder.loadSteps.push_back("dlsym c4d_main");
    void* entry = dlsym(handle, "c4d_main");
    if (!entry) {
        error = path + ": no c4d_main";
        dlclose(handle);
        host_.recorder.loadSteps.push_back("dlclose");
        return nullptr;
    }
    // With the error code, a failed path lookup doesn't throw; the folder becomes "." instead.
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    const std::string folder = ec ? "." : absolute.parent_path().lexically_normal().string();
    return host_.addLibrary(absolute.filename().string(), absolute.string(), folder, handle,
                            reinterpret_cast<c4d::HostContext::Entry>(entry));
}

c4d::HostContext* Loader::attach(c4d::HostContext::Entry entry, const std::string& name, const std::string& folder) {
    return host_.addLibrary(name, "", folder, nullptr, entry);
}

int32_t Loader::call(c4d::HostContext* library, int32_t action, void* p1, void* p2, const std::string& step) {
    const int32_t answer = library->entry(action, p1, p2, nullptr);
    // Logged after the entry returns, so steps recorded during the call come first.
    host_.recorder.loadSteps.push_back(step + " = " + std::to_string(answer));
    return answer;
}

int32_t Loader::message(c4d::HostContext* library, int32_t id, void* data) {
    return call(library, c4d::C4DMAIN_MESSAGE, reinterpret_cast<void*>(static_cast<intptr_t>(id)), data,
                "message " + std::to_string(id));
}

bool Loader::start(c4d::HostContext* library) {
    void* table = host_.controls.nullTable ? nullptr : &library->table;
    library->accepted = call(library, c4d::C4DMAIN_INIT, table, nullptr, "action 1") == 1;
    if (!library->accepted) return false;
    int32_t priority = 0;
    // The priority is kept only when the library answers 1.
    if (message(library, c4d::C4DPL_INIT_PRIORITY, &priority) == 1) library->priority = priority;
    if (message(library, c4d::C4DPL_INIT_RESOURCES, nullptr) == -1) return false;
    // Set before action 2, so end still sends action 3 when the start is refused.
    library->started = true;
    return call(library, c4d::C4DMAIN_START, nullptr, nullptr, "action 2") == 1;
}

void Loader::end(c4d::HostContext* library) {
    if (!library->started) return;
    library->started = false;
    call(library, c4d::C4DMAIN_END, nullptr, nullptr, "action 3");
}

void Loader::close(c4d::HostContext* library) {
    // Read first, because the library is gone after removeLibrary.
    void* handle = library->handle;
    host_.recorder.loadSteps.push_back("destroy objects");
    // Objects must go before dlclose, which can unmap the code their destructors run.
    host_.removeLibrary(library);
    if (handle) {
        host_.recorder.loadSteps.push_back("dlclose");
        dlclose(handle);
    }
}

}  // namespace host
