// The host's system services as a plug-in reaches them: the shader noise,
// the browser, the operating system answer and the file search.
#include <cmath>
#include <filesystem>
#include <random>

#include "StandIn.h"
#include "c4d/Noise.h"
#include "host/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using SystemServices = StandIn;

TEST_F(SystemServices, NoiseIsDeterministicContinuousAndWithinItsRange) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> coordinate(-300.0, 300.0);
    double low = 0.0, high = 0.0;
    for (int i = 0; i < 20000; ++i) {
        const c4d::Vector p(coordinate(random), coordinate(random), coordinate(random));
        const double v = c4d::Noise(p);
        ASSERT_GE(v, -1.0);
        ASSERT_LE(v, 1.0);
        ASSERT_EQ(v, c4d::Noise(p));
        // Gradients are bounded: a step of 1e-6 moves the value little.
        ASSERT_NEAR(c4d::Noise(p + c4d::Vector(1e-6, 1e-6, 1e-6)), v, 1e-4);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_LT(low, -0.4) << "the noise is not flat";
    EXPECT_GT(high, 0.4);
    for (const c4d::Vector& lattice : {c4d::Vector(0, 0, 0), c4d::Vector(3, -7, 12), c4d::Vector(-1, 1, 200)}) {
        EXPECT_EQ(c4d::Noise(lattice), 0.0);
    }
    for (double bad : {std::nan(""), HUGE_VAL, 1e300}) {
        EXPECT_EQ(c4d::Noise(c4d::Vector(bad, bad, bad)), 0.0) << bad;
    }
}

TEST_F(SystemServices, OpenHtmlRecordsTheAddressAndAnswersTheControl) {
    EXPECT_TRUE(c4d::GeOpenHTML("https://docs.sylvo.example/a"));
    host.controls.openHtmlAnswer = false;
    EXPECT_FALSE(c4d::GeOpenHTML("https://docs.sylvo.example/b"));
    EXPECT_EQ(host.recorder.openedAddresses,
              (std::vector<std::string>{"https://docs.sylvo.example/a", "https://docs.sylvo.example/b"}));
}

TEST_F(SystemServices, TheOperatingSystemIsAControl) {
    EXPECT_EQ(c4d::GeGetCurrentOS(), c4d::OS_MACOS);
    host.controls.currentOs = c4d::OS_WINDOWS;
    EXPECT_EQ(c4d::GeGetCurrentOS(), c4d::OS_WINDOWS);
}

// A folder tree with a link back to its top: the search finds files at any
// depth, takes no folder for a file and ends despite the loop.
struct FileSearch : StandIn {
    FileSearch() {
        fs::create_directories(top / "folder.tif");
        folder.file("a/b/deep.tif");
        folder.file("top.tif");
        fs::create_directory_symlink(top, top / "a" / "loop");
    }
    std::string search(const std::string& name) {
        return c4d::GeSearchFile(c4d::Filename(top.string().c_str()), c4d::Filename(name.c_str())).GetString().Bytes();
    }
    TempFolder folder{"sylvo-search"};
    const fs::path top = folder.path;
};

TEST_F(FileSearch, FindsFilesBelowTheFolderWithoutFollowingLinks) {
    EXPECT_EQ(search("deep.tif"), (top / "a" / "b" / "deep.tif").string());
    EXPECT_EQ(search("top.tif"), (top / "top.tif").string());
    for (const char* missing : {"none.tif", "folder.tif", "", "b/deep.tif"}) EXPECT_EQ(search(missing), "") << missing;
    EXPECT_EQ(c4d::GeSearchFile(c4d::Filename((top / "gone").string().c_str()), "top.tif").GetString().Bytes(), "");
}

}  // namespace
