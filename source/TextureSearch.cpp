/*
 * Turns a texture name into the resolved path of a file below the scene's folder, or into an empty
 * name. The name is first reduced to one fit for the search, the host then searches, and its
 * answer is resolved and compared with the folder. A failure at any step gives the empty name.
 */
#include "TextureSearch.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "c4d/General.h"

namespace {

namespace fs = std::filesystem;

bool separator(char c) { return c == '/' || c == '\\'; }

bool hasParentComponent(const std::string& name) {
    size_t start = 0;
    for (size_t i = 0; i <= name.size(); ++i) {
        // The extra pass at i == size closes the last component, so "a/.." is caught while "a..b"
        // is not.
        if (i == name.size() || separator(name[i])) {
            if (name.compare(start, i - start, "..") == 0 && i - start == 2) return true;
            start = i + 1;
        }
    }
    return false;
}

// The name to hand to the host's search, "" for none.
std::string searchName(const std::string& textureFile) {
    const std::string file = textureFilePart(textureFile);
    if (file.empty() || file == "." || file == "..") return "";
    // Index 0 exists because file is not empty. "tex/bark.tga" passes whole; "../bark.tga" becomes
    // "bark.tga".
    const bool asGiven = !separator(textureFile[0]) && textureFile.find(':') == std::string::npos &&
                         !hasParentComponent(textureFile);
    return asGiven ? textureFile : file;
}

// Whether path lies below folder, both fully resolved.
bool inside(const fs::path& folder, const fs::path& path) {
    // Compares whole components, so "/a/bc" is not inside "/a/b", and neither is the folder
    // itself.
    const auto [f, p] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return f == folder.end() && p != path.end();
}

}  // namespace

std::string textureFilePart(const std::string& textureFile) {
    const size_t cut = textureFile.find_last_of("/\\:");
    return cut == std::string::npos ? textureFile : textureFile.substr(cut + 1);
}

c4d::Filename findTexture(const c4d::Filename& sceneFile, const std::string& textureFile) {
    const std::string name = searchName(textureFile);
    if (name.empty()) return c4d::Filename();
    c4d::Filename folder = sceneFile.GetDirectory();
    if (!folder.Content()) folder = c4d::Filename(".");
    c4d::Filename found;
    if (!c4d::GenerateTexturePath(folder, c4d::Filename(name.c_str()), c4d::Filename(), &found)) return c4d::Filename();
    std::error_code ec;
    const fs::path realFolder = fs::canonical(fs::path(folder.GetString().Bytes()), ec);
    if (ec) return c4d::Filename();
    const fs::path realFile = fs::canonical(fs::path(found.GetString().Bytes()), ec);
    if (ec || !inside(realFolder, realFile)) return c4d::Filename();
    return c4d::Filename(realFile.string().c_str());
}
