#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

// A folder of its own below the system's temporary folder, removed with
// everything in it when the object goes.
struct TempFolder {
    explicit TempFolder(const std::string& stem) {
        path = std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // A file below the folder with the text, its folders made first.
    std::filesystem::path file(const std::string& relative, const std::string& text = "x") const {
        const std::filesystem::path p = path / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    std::string str() const { return path.string(); }

    std::filesystem::path path;
};
