/*
 * Opens the library through the loader, gives string resources predictable texts, and builds a
 * throwaway copy of the plug-in folder that a test can damage without touching the build's own.
 */
#include "PluginHarness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

void PluginHarness::open(const std::string& path) {
    std::string error;
    library = loader.open(path, error);
    ASSERT_NE(library, nullptr) << error;
}

void PluginHarness::overrideAllStrings() {
    for (int32_t id = 10000; id <= 10200; ++id) {
        std::string text = std::to_string(id);
        text.insert(text.begin(), 'S');
        host.controls.stringOverrides[id] = text;
    }
}

PluginCopy::PluginCopy() {
    static int serial = 0;
    // The process id keeps parallel test runs apart, the serial several copies within one process.
    folder = std::filesystem::path(testing::TempDir()) /
             ("sylvo-plugin-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
    const std::filesystem::path source = std::filesystem::path(SYLVO_PLUGIN).parent_path();
    // A folder left under a reused process id would make copy_file throw on the existing library.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(SYLVO_PLUGIN, library());
    std::filesystem::copy(source / "res", res(), std::filesystem::copy_options::recursive);
}

PluginCopy::~PluginCopy() {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

void PluginCopy::write(const std::filesystem::path& relative, const std::string& content) const {
    std::ofstream out(folder / relative, std::ios::binary | std::ios::trunc);
    out << content;
}
