// The host's system services: the browser, the file search and the host's
// own libraries.
#include <filesystem>
#include <system_error>

#include "Host.h"
#include "HostHair.h"

namespace host {

bool Host::openHtml(const std::string& address) {
    recorder.openedAddresses.push_back(address);
    return controls.openHtmlAnswer;
}

// recursive_directory_iterator follows no directory links by default, so a
// link back up the tree cannot make the search loop; unreadable folders are
// skipped.
std::string Host::searchFile(const std::string& folder, const std::string& file) const {
    namespace fs = std::filesystem;
    if (folder.empty() || file.empty() || file.find('/') != std::string::npos) return "";
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->path().filename() == file && it->is_regular_file(typeError)) return it->path().string();
    }
    return "";
}

const c4d::C4DLibrary* Host::findLibrary(int32_t id, int32_t size) const {
    if (controls.absentLibraries.count(id)) return nullptr;
    if (id == c4d::LIBRARY_HAIR) {
        const c4d::HairLibrary& library = hairLibrary();
        return size >= 0 && size <= library.head.size ? &library.head : nullptr;
    }
    return nullptr;
}

}  // namespace host
