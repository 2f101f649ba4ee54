// The classic plant file loader of the loaded library as the host meets it:
// what it identifies, its hand-off to the companion importer, and its
// settings in the attribute manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AttributeView.h"
#include "FakeCompanion.h"
#include "PluginHarness.h"
#include "c4d/BaseContainer.h"
#include "c4d/BaseDocument.h"
#include "c4d/BaseList2D.h"
#include "c4d/Description.h"
#include "c4d/SceneLoaderData.h"
#include "scene/support/ClassicFiles.h"

namespace {

// Drives the loader registered as 1009919 through a harness host and checks its answers to probes,
// its description, the user's changes and a fake companion. Each test has its own host with one
// node for the loader, and the container of that node holds the settings. The mode stored there
// steers what identify(), view() and setAsUser() give next, so the order of steps within a test
// matters. The companion is attached once the library has started, and modes 0 and 1 are offered
// only after it has announced itself.
constexpr int32_t kLoader = 1009919;
constexpr int32_t kMode = 1004;
constexpr int32_t kScale = 2011;

struct LoaderHost : ::testing::Test {
    PluginHarness h;

    // A fatal failure here keeps the test body from running, so the helpers below can use the node
    // without checking it.
    void SetUp() override { ASSERT_TRUE(h.openAndStart()); }
    // Asked from the host on every call instead of being kept, because the node goes when the
    // library closes; from then on the answer is null.
    c4d::BaseList2D* node() { return h.host.sceneLoaderNode(kLoader); }
    c4d::SceneLoaderData* loader() { return node()->GetNodeData<c4d::SceneLoaderData>(); }
    // This is the node's live container. Writing to it skips the checks that setAsUser() makes,
    // which is how tests store modes the user could not choose.
    c4d::BaseContainer& settings() { return *node()->GetDataInstance(); }
    // The size is passed beside the bytes, so a short probe such as "Version 0.9" arrives as 11
    // bytes and the loader has to check the length itself.
    bool identify(const std::string& name, const std::string& probe) {
        return loader()->Identify(node(), c4d::Filename(name.c_str()),
                                  reinterpret_cast<const c4d::UChar*>(probe.data()),
                                  static_cast<c4d::Long>(probe.size()));
    }
    std::vector<host::ViewedParameter> view() {
        std::vector<host::ViewedParameter> rows;
        EXPECT_TRUE(host::viewParameters(h.host, node(), rows));
        return rows;
    }
    // The result points into the caller's rows, which must outlive it; calling this on a temporary
    // view() would leave it dangling. Groups are skipped, and an id without a row gives null.
    const host::ViewedParameter* row(const std::vector<host::ViewedParameter>& rows, int32_t id) {
        for (const host::ViewedParameter& r : rows) {
            if (r.id[0].id == id && r.id[0].dtype != c4d::DTYPE_GROUP) return &r;
        }
        return nullptr;
    }
    // The cycle's entries of the import mode, as value and text.
    std::vector<std::pair<int32_t, std::string>> modeEntries() {
        std::vector<std::pair<int32_t, std::string>> out;
        const std::vector<host::ViewedParameter> rows = view();
        const host::ViewedParameter* mode = row(rows, kMode);
        // Without a mode row the list stays empty, so the caller's comparison fails instead of a
        // null being followed.
        if (!mode) return out;
        const c4d::BaseContainer cycle = mode->settings.GetContainer(c4d::DESC_CYCLE);
        // The index runs until GetIndexId answers NOTOK past the last entry. The entries come out
        // in the order they were put into the cycle, and the tests compare that order too.
        for (c4d::Long i = 0; cycle.GetIndexId(i) != c4d::NOTOK; ++i) {
            const c4d::Long id = cycle.GetIndexId(i);
            out.emplace_back(id, cycle.GetString(id).Bytes());
        }
        return out;
    }
};

// The first line up to its newline is exactly the twelve bytes the loader tests: seven for the
// word, one space, four for the number.
const std::string kHead = "Version 0.93\nModel {\n}\n";
// A Camera root alone: a plant that gives no polygon.
const std::string kCameraOnly = "Version 0.93\nModel {\nStruct {\nName \"C\"\nCamera {\n}\n}\n}\n";

TEST_F(LoaderHost, IdentifiesBySuffixAndTheFirstTwelveBytes) {
    struct Case {
        const char* name;
        std::string probe;
        bool identified;
    };
    std::vector<Case> cases = {
        {"/plants/tree.syv", kHead, true},
        {"/plants/tree.syv", "Version 0.93", true},
        {"/plants/TREE.SYV", kHead, true},  // the suffix test ignores case
        {"/plants/tree.txt", kHead, false},
        {"/plants/tree.syv.txt", kHead, false},
        {"/plants/treesyv", kHead, false},
        {"/plants.syv/tree", kHead, false},
        {"/plants/tree.syv", "Version 0.9", false},  // 11 bytes
        {"/plants/tree.syv", "", false},
        {"/plants/tree.syv", "Version 0.92\n", false},
    };
    // One differing byte anywhere in the first twelve.
    for (size_t i = 0; i < 12; ++i) {
        std::string probe = kHead;
        // Flipping one bit makes the byte differ in each position: 'V' becomes 'v', so case
        // counts, and the space at index 7 becomes a zero byte, so a comparison that stopped there
        // would be caught.
        probe[i] = static_cast<char>(probe[i] ^ 0x20);
        cases.push_back({"/plants/tree.syv", probe, false});
    }
    for (const Case& c : cases) EXPECT_EQ(identify(c.name, c.probe), c.identified) << c.name << " " << c.probe;

    // A null probe is not read, whatever size comes with it.
    EXPECT_FALSE(loader()->Identify(node(), c4d::Filename("/plants/tree.syv"), nullptr, 1024));
    EXPECT_TRUE(h.host.recorder.misuses.empty());
}

TEST_F(LoaderHost, NodeIsMadeOnceWithTheDefaultsAndKeptUntilUnload) {
    c4d::BaseList2D* first = node();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, node());
    const c4d::BaseContainer& s = settings();
    EXPECT_EQ(s.GetLong(kMode), 2);
    EXPECT_EQ(s.GetReal(kScale), 100.0);
    // The fallback is the opposite of the expected value, here and on the next line, so a setting
    // that was never stored fails as well as a wrong one.
    for (int32_t id : {1000, 1001, 1002, 2006, 2007, 2008, 2009}) EXPECT_FALSE(s.GetBool(id, true)) << id;
    for (int32_t id : {1003, 2005}) EXPECT_TRUE(s.GetBool(id, false)) << id;
    EXPECT_EQ(s.GetLong(2002), 1);
    // The fallback 7 tells a stored 0 from a missing entry.
    EXPECT_EQ(s.GetLong(2010, 7), 0);
    EXPECT_EQ(h.host.liveNodes(host::NodeKind::Plugin), 1u);
    // Closing the library frees its node, so neither the pointer nor the container reference taken
    // above may be used after this line.
    h.close();
    EXPECT_EQ(h.host.liveNodes(host::NodeKind::Plugin), 0u);
    EXPECT_EQ(h.host.sceneLoaderNode(kLoader), nullptr);
}

TEST_F(LoaderHost, DescriptionListsTheStaticSettingsThenModeAndScaleInTheGroup) {
    const std::vector<host::ViewedParameter> rows = view();
    std::vector<int32_t> ids;
    for (const host::ViewedParameter& r : rows) {
        ids.push_back(r.id[0].id);
        // The group row is the parent itself; the other rows must lie in it and bear a name.
        if (r.id[0].dtype != c4d::DTYPE_GROUP) {
            EXPECT_EQ(r.group[0].id, 3003) << r.id[0].id;
            EXPECT_TRUE(r.settings.GetString(c4d::DESC_NAME).Content()) << r.id[0].id;
        }
    }
    // The order is part of the check: the group first, then the static ids, then the two the
    // loader adds itself.
    const std::vector<int32_t> expected = {3003, 1000, 1001, 1002, 1003, 2002, 2005, 2006,
                                           2007, 2008, 2009, 2010, kMode, kScale};
    EXPECT_EQ(ids, expected);

    const host::ViewedParameter* mode = row(rows, kMode);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->id[0].dtype, c4d::DTYPE_LONG);
    EXPECT_EQ(std::string(mode->settings.GetString(c4d::DESC_NAME).Bytes()), "Import Mode");
    EXPECT_EQ(std::string(mode->settings.GetString(c4d::DESC_SHORT_NAME).Bytes()), "Import Mode");
    // Entry 2 takes string 10112 and entry 3 string 10111.
    const std::vector<std::pair<int32_t, std::string>> entries = {{2, "Single Mesh"}, {3, "Sylvo Objects"}};
    EXPECT_EQ(modeEntries(), entries);

    const host::ViewedParameter* scale = row(rows, kScale);
    ASSERT_NE(scale, nullptr);
    const c4d::BaseContainer& s = scale->settings;
    EXPECT_EQ(scale->id[0].dtype, c4d::DTYPE_REAL);
    EXPECT_EQ(std::string(s.GetString(c4d::DESC_NAME).Bytes()), "Import Scale");
    // The fallback -1 shows that the minimum of 0 is really declared. With the excluded minimum
    // below, a scale of 0 is refused while 0.5 is taken.
    EXPECT_EQ(s.GetReal(c4d::DESC_MIN, -1.0), 0.0);
    EXPECT_TRUE(s.GetBool(c4d::DESC_MINEX));
    EXPECT_EQ(s.GetReal(c4d::DESC_MAX), 10000.0);
    EXPECT_EQ(s.GetReal(c4d::DESC_STEP), 1.0);
    EXPECT_EQ(s.GetLong(c4d::DESC_UNIT), c4d::FORMAT_REAL);
}

// A description that declares nothing and loads every static description.
struct CountingDescription final : c4d::Description {
    c4d::Bool SetParameter(const c4d::DescID&, const c4d::BaseContainer&, const c4d::DescID&) override {
        ++declared;
        return true;
    }
    c4d::Bool LoadDescription(c4d::Long id) override {
        loaded.push_back(id);
        return true;
    }
    int declared = 0;
    std::vector<c4d::Long> loaded;
};

TEST_F(LoaderHost, DescriptionSetsTheLoadedFlagAfterLoadingItsStaticPart) {
    CountingDescription d;
    c4d::DESCFLAGS_DESC flags = c4d::DESCFLAGS_DESC_0;
    EXPECT_TRUE(loader()->GetDDescription(node(), &d, flags));
    EXPECT_TRUE(c4d::HasDescFlag(flags, c4d::DESCFLAGS_DESC_LOADED));
    EXPECT_EQ(d.loaded, std::vector<c4d::Long>{1011638});
    // The static ids come with the loaded description, so only the mode and the scale are declared
    // one by one.
    EXPECT_EQ(d.declared, 2);
}

// Uses the harness directly, because the refusal has to be set before the library starts and the
// fixture's SetUp would already have started it.
TEST(LoaderDescription, RefusedStaticDescriptionLeavesTheLoaderWithoutOne) {
    PluginHarness h;
    h.host.registry.fail(host::RegisterFunction::Description, 1011638);
    // The refused description does not stop the start: the loader is still registered and its node
    // can be made, as the checks below show.
    ASSERT_TRUE(h.openAndStart());
    EXPECT_EQ(h.host.recorder.console.back(), " ! Fsyvimport ");
    c4d::BaseList2D* node = h.host.sceneLoaderNode(kLoader);
    ASSERT_NE(node, nullptr);
    std::vector<host::ViewedParameter> rows;
    EXPECT_FALSE(host::viewParameters(h.host, node, rows));
    EXPECT_TRUE(rows.empty());
    c4d::DESCFLAGS_DESC flags = c4d::DESCFLAGS_DESC_0;
    // The plug-in's own answer, seen without the view.
    struct Refusing final : c4d::Description {
        // Accepts each declaration, so a false answer from GetDDescription cannot come from here.
        c4d::Bool SetParameter(const c4d::DescID&, const c4d::BaseContainer&, const c4d::DescID&) override {
            return true;
        }
    } d;
    EXPECT_FALSE(node->GetNodeData<c4d::SceneLoaderData>()->GetDDescription(node, &d, flags));
    EXPECT_FALSE(c4d::HasDescFlag(flags, c4d::DESCFLAGS_DESC_LOADED));
}

TEST_F(LoaderHost, EnablingOverTheModes) {
    // Per mode: the scale, then 2002 and 2005 to 2010; everything else is
    // always offered.
    const bool scaleEnabled[4] = {false, false, true, true};
    // Indexed by mode, like the array above: the scale needs mode 2 or 3, these settings mode 3
    // alone.
    const bool hierarchyOnly[4] = {false, false, false, true};
    for (int32_t mode = 0; mode <= 3; ++mode) {
        // Stored directly, since without a companion the user could not choose modes 0 and 1.
        settings().SetLong(kMode, mode);
        // The rows are read again for each mode, because the enabled state belongs to the settings
        // at the time of the view.
        const std::vector<host::ViewedParameter> rows = view();
        for (const host::ViewedParameter& r : rows) {
            const int32_t id = r.id[0].id;
            bool expected = true;
            if (id == kScale) expected = scaleEnabled[mode];
            // Id 2009 is thus expected greyed in mode 2 and enabled in mode 3; the scale, 2011,
            // lies just outside the range and keeps the value set above.
            if (id == 2002 || (id >= 2005 && id <= 2010)) expected = hierarchyOnly[mode];
            EXPECT_EQ(r.enabled, expected) << "mode " << mode << " id " << id;
        }
    }
}

TEST_F(LoaderHost, UserSetsOnlyOfferedEntriesAndValuesWithinTheLimits) {
    struct Case {
        int32_t id;
        c4d::GeData value;
        bool taken;
    };
    const Case cases[] = {
        {kMode, c4d::GeData(c4d::Long(3)), true},
        {kMode, c4d::GeData(c4d::Long(0)), false},  // the companion's entries are not offered
        {kMode, c4d::GeData(c4d::Long(4)), false},
        {kScale, c4d::GeData(c4d::Real(0.0)), false},  // the minimum is excluded
        {kScale, c4d::GeData(c4d::Real(10000.5)), false},
        {kScale, c4d::GeData(c4d::Real(10000.0)), true},
        {kScale, c4d::GeData(c4d::Real(0.5)), true},
        {2009, c4d::GeData(c4d::Long(1)), true},  // mode 3 is chosen by now
        {kMode, c4d::GeData(c4d::Long(2)), true},
        {2009, c4d::GeData(c4d::Long(0)), false},  // greyed in mode 2
        {4242, c4d::GeData(c4d::Long(1)), false},   // not described
        {3003, c4d::GeData(c4d::Long(1)), false},   // a group
    };
    // The cases run in order on the same node and each taken value stays, so moving a row can
    // change the answers of those after it.
    for (const Case& c : cases) {
        // A copy, not a reference, so that it still holds the earlier state after the attempt.
        const c4d::BaseContainer before = settings();
        EXPECT_EQ(host::setAsUser(h.host, node(), c.id, c.value), c.taken) << c.id;
        if (c.taken) {
            EXPECT_EQ(settings().GetReal(c.id), c.value.GetReal()) << c.id;
        } else {
            // A refusal must leave the whole container as it was, not just the entry asked for.
            EXPECT_TRUE(settings() == before) << c.id;
        }
    }
}

// Adds a companion that is attached but has not yet announced itself; each test decides when it
// does.
struct CompanionHost : LoaderHost {
    void SetUp() override {
        // The base goes first: the companion is built on the host and library loader that it
        // starts.
        LoaderHost::SetUp();
        companion = std::make_unique<host::FakeCompanion>(h.host, h.loader);
        ASSERT_TRUE(companion->attached());
    }
    // Released here, while the host and library loader it was made from still exist.
    void TearDown() override { companion.reset(); }
    std::unique_ptr<host::FakeCompanion> companion;
};

TEST_F(CompanionHost, AnnouncedCompanionGetsModesZeroAndOneAndTheirFiles) {
    // Attaching alone changes nothing; the loader still offers just its own two modes.
    EXPECT_EQ(modeEntries().size(), 2u);
    ASSERT_TRUE(companion->announce());
    ASSERT_EQ(h.host.recorder.companionMessages.size(), 1u);
    EXPECT_EQ(h.host.recorder.companionMessages[0].id, host::FakeCompanion::kAcknowledge);
    EXPECT_FALSE(h.host.recorder.companionMessages[0].withData);

    const std::vector<std::pair<int32_t, std::string>> entries = {
        {0, "Companion Objects"}, {1, "Companion Mesh"}, {2, "Single Mesh"}, {3, "Sylvo Objects"}};
    EXPECT_EQ(modeEntries(), entries);
    ASSERT_TRUE(host::setAsUser(h.host, node(), kMode, c4d::GeData(c4d::Long(1))));
    // Mode 1 hands over even a plant file of its own, and only the settings.
    EXPECT_FALSE(identify("/plants/tree.syv", kHead));
    ASSERT_EQ(h.host.recorder.companionMessages.size(), 2u);
    // A reference into the recorder's list, so it is read before the next identify() adds another
    // message.
    const host::CompanionMessage& handed = h.host.recorder.companionMessages[1];
    EXPECT_EQ(handed.id, host::FakeCompanion::kImport);
    ASSERT_TRUE(handed.withData);
    EXPECT_EQ(handed.data.GetLong(kMode), 1);
    EXPECT_TRUE(handed.data == settings());

    // The hand-off comes before the suffix test: any probed file goes.
    ASSERT_TRUE(host::setAsUser(h.host, node(), kMode, c4d::GeData(c4d::Long(0))));
    EXPECT_FALSE(identify("/notes/list.txt", "shopping"));
    ASSERT_EQ(h.host.recorder.companionMessages.size(), 3u);
    EXPECT_EQ(h.host.recorder.companionMessages[2].data.GetLong(kMode), 0);

    // Back in a mode of its own, the loader identifies its files again.
    ASSERT_TRUE(host::setAsUser(h.host, node(), kMode, c4d::GeData(c4d::Long(2))));
    EXPECT_TRUE(identify("/plants/tree.syv", kHead));
    // The count stays at three: in mode 2 the file is identified and nothing is sent.
    EXPECT_EQ(h.host.recorder.companionMessages.size(), 3u);
}

TEST_F(CompanionHost, WithTheCompanionAStoredModeZeroIsLeftAsItIs) {
    ASSERT_TRUE(companion->announce());
    sylvo::test::ClassicFiles files;
    const std::string path = files.write("tree.syv", kHead);
    settings().SetLong(kMode, 0);
    c4d::BaseDocument* doc = h.host.allocDocument();
    // The host never calls Load after a false Identify; called anyway, mode
    // 0 is no mode of this loader's.
    EXPECT_EQ(loader()->Load(node(), c4d::Filename(path.c_str()), doc, -1, nullptr, nullptr), c4d::FILEERROR_READ);
    // The mode is kept here, whereas without a companion the same stored 0 is replaced by 2.
    EXPECT_EQ(settings().GetLong(kMode), 0);
    EXPECT_EQ(h.host.recorder.console.back(), "Sylvo Import Error: Unknown Import Mode");
    EXPECT_EQ(doc->GetFirstObject(), nullptr);
    h.host.freeAtom(doc);
}

TEST_F(LoaderHost, WithoutTheCompanionAStoredCompanionModeBecomesTheOneMesh) {
    sylvo::test::ClassicFiles files;
    const std::string path = files.write("tree.syv", kCameraOnly);
    for (c4d::Long stored : {0, 1}) {
        // Set anew in each round, because opening the file rewrites the stored mode to 2.
        settings().SetLong(kMode, stored);
        c4d::BaseDocument* doc = h.host.allocDocument();
        // The success also shows that the mode is replaced in time: a load left in mode 0 would
        // answer FILEERROR_READ.
        EXPECT_EQ(h.host.openScene(path, doc), 0) << stored;
        EXPECT_EQ(settings().GetLong(kMode), 2) << stored;
        h.host.freeAtom(doc);
    }
    EXPECT_TRUE(h.host.recorder.companionMessages.empty());
}

}  // namespace
