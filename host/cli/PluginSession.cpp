/*
 * Holds at most one library at a time, a null library_ meaning that there is none to end or
 * unload.
 */
#include "PluginSession.h"

namespace host {

bool PluginSession::start(const std::string& path, std::string& error) {
    close();
    std::string why;
    library_ = loader_.open(path, why);
    if (!library_) {
        error = "cannot load plug-in: " + why;
        return false;
    }
    if (loader_.start(library_)) return true;
    error = library_->accepted ? "the plug-in failed to start" : "the plug-in refused this host";
    // library_ stays set after a failed start, so close() still ends it.
    return false;
}

void PluginSession::close() {
    if (!library_) return;
    loader_.end(library_);
    loader_.close(library_);
    library_ = nullptr;
}

}  // namespace host
