#pragma once

// Readers of this folder's own for what the jobs write: the OBJ and MTL
// texts and assimp's info about them. They share no code with the writers.
#include <sys/wait.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace readback {

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

inline bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// A reader of its own: counts of g, v and f lines and face corners, the
// usemtl names in order, and the mtllib line; corners checked against the
// v and vt lines before them.
struct ObjFile {
    uint64_t groups = 0, points = 0, uvs = 0, faces = 0, corners = 0;
    uint64_t triangles = 0;  // the faces split into triangles
    std::vector<std::string> mtllib;
    std::vector<std::string> usemtl;
    bool sound = true;
};

inline ObjFile readObj(const std::string& text) {
    ObjFile obj;
    for (const std::string& line : linesOf(text)) {
        std::istringstream in(line);
        std::string tag;
        in >> tag;
        if (tag == "g") ++obj.groups;
        if (tag == "v") ++obj.points;
        if (tag == "vt") ++obj.uvs;
        if (tag == "mtllib") obj.mtllib.push_back(line.substr(7));
        if (tag == "usemtl") obj.usemtl.push_back(line.substr(7));
        if (tag != "f") continue;
        ++obj.faces;
        int n = 0;
        for (std::string corner; in >> corner; ++n) {
            const size_t slash = corner.find('/');
            const uint64_t v = std::stoull(corner.substr(0, slash));
            const uint64_t t = slash == std::string::npos ? 1 : std::stoull(corner.substr(slash + 1));
            if (v < 1 || v > obj.points || t < 1 || (slash != std::string::npos && t > obj.uvs)) obj.sound = false;
        }
        if (n < 3 || n > 4) obj.sound = false;
        obj.corners += static_cast<uint64_t>(n);
        if (n >= 3) obj.triangles += static_cast<uint64_t>(n - 2);
    }
    return obj;
}

struct MtlEntry {
    double kd[3] = {0, 0, 0};
    int kdLines = 0;
    std::string mapKd;
};

inline std::map<std::string, MtlEntry> readMtl(const std::string& text, std::vector<std::string>* order = nullptr) {
    std::map<std::string, MtlEntry> entries;
    MtlEntry* current = nullptr;
    for (const std::string& line : linesOf(text)) {
        if (startsWith(line, "newmtl ")) {
            current = &entries[line.substr(7)];
            if (order) order->push_back(line.substr(7));
        } else if (current && startsWith(line, "Kd ")) {
            const char* p = line.data() + 3;
            const char* end = line.data() + line.size();
            for (double& k : current->kd) {
                const auto r = std::from_chars(p, end, k);
                p = r.ptr + (r.ptr < end ? 1 : 0);
            }
            ++current->kdLines;
        } else if (current && startsWith(line, "map_Kd ")) {
            current->mapKd = line.substr(7);
        }
    }
    return entries;
}

// "Name:   <number>" from assimp's info.
inline uint64_t assimpCount(const std::string& info, const std::string& name) {
    for (const std::string& line : linesOf(info)) {
        if (!startsWith(line, name + ":")) continue;
        return std::stoull(line.substr(name.size() + 1));
    }
    return ~uint64_t{0};
}

// The names of the "Named Materials" assimp's info lists, its own
// "DefaultMaterial" left out.
inline std::vector<std::string> assimpMaterials(const std::string& info) {
    std::vector<std::string> names;
    bool inList = false;
    for (const std::string& line : linesOf(info)) {
        if (startsWith(line, "Named Materials:")) inList = true;
        if (startsWith(line, "Texture Refs:") || startsWith(line, "Node hierarchy:")) inList = false;
        if (!inList || !startsWith(line, "    '")) continue;
        const size_t end = line.find('\'', 5);
        if (end == std::string::npos) continue;
        std::string name = line.substr(5, end - 5);
        if (name != "DefaultMaterial") names.push_back(name);
    }
    return names;
}

// Runs `assimp info` on the file in its folder, with its post-processing
// (which splits faces into triangles and joins equal vertices) or, raw,
// without: its exit status and what it printed, both streams.
struct AssimpInfo {
    int status = -1;
    std::string text;
};

inline AssimpInfo assimpInfo(const std::filesystem::path& file, bool raw = false) {
    const std::filesystem::path said = file.parent_path() / ".assimp";
    const std::string line = "cd '" + file.parent_path().string() + "' && assimp info '" + file.filename().string() +
                             "'" + (raw ? " -r" : "") + " >'" + said.string() + "' 2>&1 </dev/null";
    AssimpInfo info;
    const int status = std::system(line.c_str());
    info.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    info.text = readFile(said);
    std::filesystem::remove(said);
    return info;
}

}  // namespace readback
