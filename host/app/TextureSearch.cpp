// The host's texture search (GenerateTexturePath), confined to the
// document's folder: a texture name comes from a scene file, which may ask
// for any path.
//
// - A name that is absolute (a leading '/' or '\'), names a drive or volume
//   (holds a ':') or has a ".." component is not looked up as given; only
//   its file part (after the last '/', '\' or ':') is. A name whose file
//   part is empty, "." or ".." is not searched at all ("refused <name>" in
//   the recorder's lookups).
// - Otherwise the name is first tried relative to the folder ('\' read as
//   '/'), through real folders only (a name through a folder link is not
//   looked at).
// - Then the file part is looked for in the folder and below it, breadth
//   first, the subfolders of each folder in byte order of their names, at
//   most kMaxSearchDepth levels down and kMaxSearchFolders folders in all.
//   Directory links are never entered. A file link is taken like a file:
//   where it points is the caller's to check.
// - The suggested folder is not searched. Every path tried is recorded.
#include <algorithm>
#include <deque>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "Host.h"

namespace host {

namespace {

namespace fs = std::filesystem;

constexpr int kMaxSearchDepth = 8;
constexpr size_t kMaxSearchFolders = 4096;

bool separator(char c) { return c == '/' || c == '\\'; }

std::string filePart(const std::string& name) {
    const size_t cut = name.find_last_of("/\\:");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

// The name as a path below the folder, "" when it may not be used as given.
std::string relativeName(const std::string& name) {
    if (name.empty() || separator(name[0]) || name.find(':') != std::string::npos) return "";
    std::string out;
    std::string component;
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || separator(name[i])) {
            if (component == "..") return "";
            component.clear();
            if (i < name.size()) out += '/';
        } else {
            component += name[i];
            out += name[i];
        }
    }
    return out;
}

bool realFolder(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() == fs::file_type::directory;
}

// A regular file, or a link to one.
bool fileAt(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(fs::status(p, ec));
}

// Every folder on the way from the base to the file is a real folder.
bool throughRealFolders(const fs::path& base, const fs::path& relative) {
    fs::path at = base;
    for (auto it = relative.begin(); it != relative.end(); ++it) {
        if (std::next(it) == relative.end()) break;
        at /= *it;
        if (!realFolder(at)) return false;
    }
    return true;
}

std::vector<fs::path> subfolders(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        if (realFolder(it->path())) out.push_back(it->path());
    }
    std::sort(out.begin(), out.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
    return out;
}

}  // namespace

std::string Host::findTexture(const std::string& folder, const std::string& name) {
    const std::string file = filePart(name);
    if (folder.empty() || file.empty() || file == "." || file == "..") {
        recorder.fileLookups.push_back("refused " + name);
        return "";
    }
    const fs::path base(folder);
    const std::string relative = relativeName(name);
    fs::path tried;
    if (!relative.empty() && throughRealFolders(base, fs::path(relative))) {
        tried = base / relative;
        recorder.fileLookups.push_back(tried.string());
        if (fileAt(tried)) return tried.string();
    }
    std::deque<std::pair<fs::path, int>> queue{{base, 0}};
    for (size_t visited = 0; !queue.empty() && visited < kMaxSearchFolders; ++visited) {
        const auto [at, depth] = queue.front();
        queue.pop_front();
        const fs::path candidate = at / file;
        if (candidate != tried) {
            recorder.fileLookups.push_back(candidate.string());
            if (fileAt(candidate)) return candidate.string();
        }
        if (depth >= kMaxSearchDepth) continue;
        for (const fs::path& sub : subfolders(at)) queue.emplace_back(sub, depth + 1);
    }
    return "";
}

}  // namespace host
