// A normal start: what the plug-in registers, prints and hands the host.
#include <gtest/gtest.h>

#include "PluginHarness.h"
#include "RegistrationTable.h"

namespace {

// Starts the plug-in in a test host and compares what the start left behind with expected values:
// the console lines, the registration log, the library record and the loaded icons. Each Start
// test gets its own harness, whose strings are overridden before the start so that names compare
// exactly. The ShippedResources test builds a harness without that step, so it can check only how
// a resource name begins and that something follows. One test also runs the end, to see the
// start's allocation released.
struct Start : ::testing::Test {
    void SetUp() override {
        h.overrideAllStrings();
        // A fatal failure in SetUp makes gtest skip the test body, so no test reads the log of a
        // start that failed.
        ASSERT_TRUE(h.openAndStart());
    }
    PluginHarness h;
};

TEST_F(Start, TheConsoleShowsTheBannerAlone) {
    EXPECT_EQ(h.host.recorder.console, std::vector<std::string>{"// Sylvo 5.0 (Sep 14 2012) loaded."});
    EXPECT_TRUE(h.host.recorder.debug.empty());
}

TEST_F(Start, EveryRowIsRegisteredWithItsArgumentsInOrder) {
    const std::vector<ExpectedCall> expected = expectedRegistrations();
    const auto& log = h.host.registry.log();
    // This has to be fatal: the loop indexes the log by positions in the expected list, and a
    // shorter log would be read past its end.
    ASSERT_EQ(log.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("call " + std::to_string(i + 1) + ": " + host::functionName(expected[i].function) + " " +
                     std::to_string(expected[i].id));
        const host::RegistrationCall& call = log[i];
        EXPECT_EQ(call.function, expected[i].function);
        EXPECT_EQ(call.id, expected[i].id);
        EXPECT_EQ(call.name, expected[i].name);
        EXPECT_EQ(call.info, expected[i].info);
        EXPECT_EQ(call.description, expected[i].description);
        EXPECT_EQ(call.icon, expected[i].icon);
        EXPECT_EQ(call.diskLevel, expected[i].diskLevel);
        EXPECT_EQ(call.help, "");
        EXPECT_TRUE(call.accepted) << call.refusal;
    }
}

TEST_F(Start, TheGuiLibraryRecordIsTheSdksRecord) {
    const host::Registration* lib = h.host.registry.find(host::RegisterFunction::InstallLibrary, 1010406);
    ASSERT_NE(lib, nullptr);
    EXPECT_EQ(lib->call.version, 1000);
    EXPECT_EQ(lib->call.size, 520);
    ASSERT_NE(lib->library, nullptr);
    EXPECT_EQ(lib->library->size, 520);
}

TEST_F(Start, IconsComeFromTheResourceFolder) {
    const host::Registration* branch = h.host.registry.find(host::RegisterFunction::ObjectPlugin, 1009761);
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(branch->icon.width, 16);
    EXPECT_EQ(branch->icon.height, 16);
    const host::Registration* separator = h.host.registry.find(host::RegisterFunction::CommandPlugin, 1011610);
    ASSERT_NE(separator, nullptr);
    EXPECT_EQ(separator->icon.width, 0);
}

// With the resources the build ships, not overridden: every row finds its
// name and its icon, so none is left out silently.
TEST(ShippedResources, EveryRowFindsItsNameAndIcon) {
    PluginHarness h;
    ASSERT_TRUE(h.openAndStart());
    EXPECT_TRUE(h.host.recorder.debug.empty());
    const std::vector<ExpectedCall> expected = expectedRegistrations();
    const auto& log = h.host.registry.log();
    ASSERT_EQ(log.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(std::string(host::functionName(expected[i].function)) + " " + std::to_string(expected[i].id));
        EXPECT_EQ(log[i].function, expected[i].function);
        EXPECT_EQ(log[i].id, expected[i].id);
        // "S<id>" in the expected name stands for the resource text.
        const size_t text = expected[i].name.find("S1");
        // An expected name such as "xS1009" gives text = 1 and the prefix "x", so the logged name
        // must begin with "x" and be longer than one character. A name without the marker is
        // compared whole.
        if (text == std::string::npos) {
            EXPECT_EQ(log[i].name, expected[i].name);
        } else {
            const std::string prefix = expected[i].name.substr(0, text);
            EXPECT_EQ(log[i].name.substr(0, prefix.size()), prefix);
            EXPECT_GT(log[i].name.size(), prefix.size()) << "blank resource";
        }
    }
    for (const host::Registration& e : h.host.registry.entries()) {
        // A row may have no icon or an empty icon name; only an icon that was named must have
        // loaded with a real size.
        if (!e.call.icon || e.call.icon->empty()) continue;
        SCOPED_TRACE(*e.call.icon);
        EXPECT_GT(e.icon.width, 0);
        EXPECT_GT(e.icon.height, 0);
    }
}

TEST_F(Start, TheEndFreesTheStatusProgress) {
    // The count of one before the end proves that the label is in use, so the zero afterwards
    // means a release and not a block that never existed.
    EXPECT_EQ(h.host.allocator.liveBlocks("StatusProgress"), 1u);
    h.loader.end(h.library);
    EXPECT_EQ(h.host.allocator.liveBlocks("StatusProgress"), 0u);
}

}  // namespace
