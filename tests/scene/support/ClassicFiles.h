#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace sylvo::test {

// A temporary directory for the classic files a test writes; removed with
// everything in it when the fixture goes.
class ClassicFiles {
public:
    ClassicFiles() {
        static int serial = 0;
        directory_ = std::filesystem::temp_directory_path() /
                     ("sylvo-classic-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(directory_);
    }
    ~ClassicFiles() {
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }
    ClassicFiles(const ClassicFiles&) = delete;
    ClassicFiles& operator=(const ClassicFiles&) = delete;

    // Writes `text` as the file `name` and answers its path.
    std::string write(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = directory_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    std::string directory() const { return directory_.string(); }

private:
    std::filesystem::path directory_;
};

// A Struct block named `name` with the given body lines.
inline std::string structText(const std::string& name, const std::string& body = "") {
    return "Struct {\nName \"" + name + "\"\n" + body + "}\n";
}

// A "Children" block of the quoted names.
inline std::string childrenText(std::initializer_list<const char*> names) {
    std::string text = "Children {\n";
    for (const char* name : names) text += "\"" + std::string(name) + "\"\n";
    return text + "}\n";
}

// A classic file whose one Model block holds the given Struct blocks.
inline std::string modelFile(const std::string& structs) {
    return "Version 0.93\nModel {\n" + structs + "}\n";
}

}  // namespace sylvo::test
