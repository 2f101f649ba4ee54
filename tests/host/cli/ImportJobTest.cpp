// The import job's roads in memory, with the plug-in loaded by dlopen: what
// each leaves behind once the document is freed and the plug-in unloaded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Host.h"
#include "ImportJob.h"
#include "MainJob.h"
#include "PluginSession.h"

namespace {

// Drives the import in memory down six roads, two that succeed and four that fail, and checks that
// each gives back what it took. A road gets a host of its own, and an inner scope holds the
// plug-in session: the import fills a document, the document is written as text, then freed. The
// allocator and the nodes are compared only after that scope has ended the session, so what
// loading and unloading leave behind counts too.
struct Road {
    std::string file;
    int32_t mode;
    host::ImportOutcome::Kind outcome;
};

TEST(ImportJob, EveryRoadGivesBackWhatItMade) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) /
                                         ("sylvo-import-job-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "letter.syv") << "no plant here\n";
    std::ofstream(folder / "empty.syv") << "Version 0.93\n";
    const std::string example = SYLVO_EXAMPLES "/sapling.syv";
    const Road roads[] = {
        {example, 2, host::ImportOutcome::Imported},
        {example, 3, host::ImportOutcome::Imported},
        {"/nonexistent/plant.syv", 2, host::ImportOutcome::Unreadable},
        {(folder / "letter.syv").string(), 3, host::ImportOutcome::NotClassic},
        {(folder / "empty.syv").string(), 2, host::ImportOutcome::Failed},
        {(folder / "empty.syv").string(), 3, host::ImportOutcome::Failed},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.file + " mode " + std::to_string(road.mode));
        host::Host h;
        // Taken before the session starts, so memory the plug-in takes while loading shows up as a
        // difference unless it is returned.
        const auto baseline = h.allocator.liveByLabel();
        {
            host::PluginSession session(h);
            std::string error;
            ASSERT_TRUE(session.start(SYLVO_PLUGIN, error)) << error;
            host::ImportOutcome outcome;
            c4d::BaseDocument* doc = host::importDocument(h, road.file, road.mode, outcome);
            // A failed import still hands back a document, so the failing roads also go through
            // the writing and freeing below.
            ASSERT_NE(doc, nullptr);
            EXPECT_EQ(outcome.kind, road.outcome);
            if (outcome.kind == host::ImportOutcome::Failed) EXPECT_EQ(outcome.code, -3);
            host::ImportTexts texts;
            EXPECT_TRUE(host::writeImport(h, doc, "plant.mtl", texts));
            if (outcome.kind == host::ImportOutcome::Imported) {
                EXPECT_GT(texts.counts.polygons, 0u);
                EXPECT_EQ(texts.materials, 2u);
            } else {
                EXPECT_EQ(texts.counts.objects, 0u);
                // The library line is written even when no object follows it.
                EXPECT_EQ(texts.obj, "mtllib plant.mtl\n");
            }
            host::freeDocument(h, doc);
        }
        EXPECT_EQ(h.allocator.liveByLabel(), baseline);
        for (host::NodeKind kind : {host::NodeKind::Object, host::NodeKind::Tag, host::NodeKind::Document,
                                    host::NodeKind::Material}) {
            EXPECT_EQ(h.liveNodes(kind), 0u);
        }
        // front() needs a filled list; the message is evaluated only when the expectation fails,
        // and then there is at least one entry.
        EXPECT_TRUE(h.recorder.misuses.empty()) << h.recorder.misuses.front();
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
