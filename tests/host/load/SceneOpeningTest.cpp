// The host's road of opening a file, with the loaded library's classic file
// loader registered first and a second scene loader of this test's own,
// from a library linked into the test, after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClassicText.h"
#include "HostContext.h"
#include "PluginHarness.h"
#include "c4d/BaseDocument.h"
#include "c4d/BaseList2D.h"
#include "c4d/SceneLoaderData.h"
#include "scene/support/ClassicFiles.h"

namespace {

// Opens written files through a host with two scene loaders and checks which one is asked, what
// probe and filter it receives, and how long its node lives. The fixture starts the library under
// test, then attaches secondEntry, whose start action registers SecondLoader behind the classic
// loader. As the host makes that loader itself, it reports through the global seen and through
// counters in its node's container. The fixture clears seen before each test, and the init action
// has to set secondTable before the start action uses it.
constexpr int32_t kSyvImport = 1009919;
constexpr int32_t kSecond = 1099999;
// Differs from 0, so this loader's answer cannot be taken for the classic loader's success.
constexpr c4d::Long kSecondCode = 7;
// The second loader's container: how often it was made and loaded.
constexpr c4d::Long kInits = 1;
constexpr c4d::Long kLoads = 2;

// What the second loader saw.
struct Seen {
    std::vector<std::string> probes;
    std::vector<c4d::Long> filters;
};
Seen seen;
const c4d::HostApi* secondTable = nullptr;

// Takes the files whose name ends in ".fake", whatever they hold.
class SecondLoader final : public c4d::SceneLoaderData {
public:
    static c4d::NodeData* Alloc() { return new (std::nothrow, "SecondLoader") SecondLoader; }
    c4d::Bool Init(c4d::GeListNode* node) override {
        c4d::BaseContainer& data = *static_cast<c4d::BaseList2D*>(node)->GetDataInstance();
        // Counts up instead of storing 1, so a second Init on the same container would show as 2.
        data.SetLong(kInits, data.GetLong(kInits) + 1);
        return true;
    }
    c4d::Bool Identify(c4d::GeListNode*, const c4d::Filename& name, const c4d::UChar* probe,
                       c4d::Long size) override {
        // Recorded before the suffix is tested, so refused files leave a probe too. The bytes are
        // copied by their given size and need no terminator.
        seen.probes.emplace_back(reinterpret_cast<const char*>(probe), static_cast<size_t>(size));
        return name.CheckSuffix("fake");
    }
    c4d::Long Load(c4d::GeListNode* node, const c4d::Filename&, c4d::BaseDocument*, c4d::Long filterFlags,
                   c4d::String*, c4d::BaseThread*) override {
        c4d::BaseContainer& data = *static_cast<c4d::BaseList2D*>(node)->GetDataInstance();
        data.SetLong(kLoads, data.GetLong(kLoads) + 1);
        seen.filters.push_back(filterFlags);
        return kSecondCode;
    }
};

// Answers 1 for an action it handled and -1 for a failure or an action it does not know.
int32_t secondEntry(int32_t action, void* p1, void* p2, void*) {
    switch (action) {
        case c4d::C4DMAIN_INIT:
            secondTable = static_cast<const c4d::HostApi*>(p1);
            return secondTable ? 1 : -1;
        case c4d::C4DMAIN_START:
            return secondTable->registerSceneLoaderPlugin(secondTable->context, kSecond, c4d::String("Second"), 0,
                                                          SecondLoader::Alloc, c4d::String(""))
                       ? 1
                       : -1;
        case c4d::C4DMAIN_END: return 1;
        case c4d::C4DMAIN_MESSAGE: {
            // For messages, the first pointer carries the message id as a number and the second
            // its data.
            const auto id = reinterpret_cast<intptr_t>(p1);
            // Writes the priority only when there is a place for it; the message is answered with
            // 1 either way.
            if (id == c4d::C4DPL_INIT_PRIORITY && p2) *static_cast<int32_t*>(p2) = 0;
            return id == c4d::C4DPL_INIT_PRIORITY || id == c4d::C4DPL_INIT_RESOURCES ? 1 : -1;
        }
        default: return -1;
    }
}

struct TwoLoaders : ::testing::Test {
    PluginHarness h;
    c4d::HostContext* second = nullptr;
    sylvo::test::ClassicFiles files;
    c4d::BaseDocument* doc = nullptr;

    void SetUp() override {
        // The record is global and outlives a test, so probes from an earlier one would spoil the
        // counts.
        seen = Seen();
        ASSERT_TRUE(h.openAndStart());
        // Attached only after the library under test has started, which puts the classic loader
        // first in the order of asking.
        second = h.loader.attach(secondEntry, "Second", "");
        ASSERT_TRUE(h.loader.start(second));
        doc = h.host.allocDocument();
    }
    // Runs after a failed SetUp as well, hence the null checks; a test that has already closed the
    // second library is covered too.
    void TearDown() override {
        if (doc) h.host.freeAtom(doc);
        if (second) closeSecond();
    }
    void closeSecond() {
        h.loader.end(second);
        h.loader.close(second);
        // Keeps TearDown from ending and closing the same library twice.
        second = nullptr;
    }
    int32_t open(const std::string& name, const std::string& text) {
        return h.host.openScene(files.write(name, text), doc);
    }
    // Usable only while the second library is open, since the host has no node for it afterwards.
    c4d::BaseContainer& secondData() { return *h.host.sceneLoaderNode(kSecond)->GetDataInstance(); }
};

const std::string kCameraOnly = classictext::keyFrameFile(classictext::camera({}));

TEST_F(TwoLoaders, TheFirstLoaderThatIdentifiesTheFileLoadsIt) {
    // The classic loader, registered first, takes its file: the second is
    // never asked.
    EXPECT_EQ(open("plant.syv", kCameraOnly), 0);
    EXPECT_TRUE(seen.probes.empty());

    // Drops the steps of the first opening, so the comparison below sees the second one alone.
    h.host.recorder.sceneOpening.clear();
    const std::string text = "something of its own\n";
    EXPECT_EQ(open("scene.fake", text), kSecondCode);
    const std::vector<std::string> steps = {"open " + files.directory() + "/scene.fake filter -1",
                                            "probe " + std::to_string(text.size()) + " bytes",
                                            "Identify 1009919 = false", "Identify 1099999 = true",
                                            "Load 1099999 = 7"};
    EXPECT_EQ(h.host.recorder.sceneOpening, steps);
    ASSERT_EQ(seen.probes.size(), 1u);
    EXPECT_EQ(seen.probes[0], text);
    EXPECT_EQ(seen.filters, std::vector<c4d::Long>{-1});
}

TEST_F(TwoLoaders, ProbeIsTheFirst1024BytesAndTheFilterComesFromTheControl) {
    std::string text(3000, 'x');
    // The letters make a shifted probe visible: one starting a byte late would begin with 'b'. The
    // expected probe ends at index 1023 with 'j', and the 'k' after it must not arrive.
    for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i % 26);
    h.host.controls.sceneFilter = c4d::SCENEFILTER_OBJECTS;
    EXPECT_EQ(open("big.fake", text), kSecondCode);
    ASSERT_EQ(seen.probes.size(), 1u);
    EXPECT_EQ(seen.probes[0], text.substr(0, 1024));
    EXPECT_EQ(seen.filters, std::vector<c4d::Long>{c4d::SCENEFILTER_OBJECTS});
}

TEST_F(TwoLoaders, NodesAreMadeOnceAndKeptUntilTheirLibraryGoes) {
    // An empty file is enough, because the second loader goes by the name alone.
    EXPECT_EQ(open("a.fake", ""), kSecondCode);
    EXPECT_EQ(open("b.fake", ""), kSecondCode);
    EXPECT_EQ(secondData().GetLong(kInits), 1);
    // Two loads counted in one container prove that both openings used the same node; a node made
    // anew would show 1.
    EXPECT_EQ(secondData().GetLong(kLoads), 2);
    // The other node is the classic loader's, which was asked first and refused both files.
    EXPECT_EQ(h.host.liveNodes(host::NodeKind::Plugin), 2u);
    closeSecond();
    EXPECT_EQ(h.host.liveNodes(host::NodeKind::Plugin), 1u);
    EXPECT_EQ(h.host.sceneLoaderNode(kSecond), nullptr);
    EXPECT_NE(h.host.sceneLoaderNode(kSyvImport), nullptr);
}

TEST_F(TwoLoaders, AFileNoLoaderTakesAnswersTheHostsOwnCode) {
    // The text is a valid plant file, so it is the name that makes the classic loader refuse it.
    EXPECT_EQ(open("notes.txt", kCameraOnly), host::kSceneNotIdentified);
    EXPECT_EQ(h.host.recorder.sceneOpening.back(), "not identified");
    // The second loader was asked once and refused, so the host went through both before giving
    // its own code.
    EXPECT_EQ(seen.probes.size(), 1u);
    EXPECT_EQ(doc->GetFirstObject(), nullptr);
}

}  // namespace
