// A node whose description file declares curve parameters, described by
// the host: the parameter's settings, then the curve's own sub-parameters.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "CurveTypeHost.h"
#include "Describe.h"
#include "c4d/Description.h"
#include "c4d/ObjectData.h"

namespace {

constexpr int32_t kTestObject = 1099001;

// Serves as the entry function attach() asks for. It registers nothing and answers 0, because
// SetUp registers the node itself under the owner that attach() returns.
int32_t noEntry(int32_t, void*, void*, void*) { return 0; }
// The node is a plain ObjectData with no description code of its own, so the parameters the tests
// expect follow from the lines of the description file and the curve type.
c4d::NodeData* makeTestNode() { return new (std::nothrow, "TestNode") c4d::ObjectData; }

// Gives each test its own host, folder, node type and object. The description file is read when
// describeNode runs, not once at registration, so a test may call writeDescription again after
// SetUp and have the new lines take effect.
struct DescribeNode : ::testing::Test {
    void SetUp() override {
        // The process id keeps test processes that run at the same time from writing into, or
        // removing, each other's folder.
        folder = std::filesystem::path(testing::TempDir()) / ("sylvo-describe-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder / "res" / "description");
        // The default file holds one curve with a unit and one with fixed limits, so that each
        // property can be checked as present on one and missing on the other.
        writeDescription("CURVE 1304 UNIT 2\nCURVE 1305 FIXEDLIMITS\n");
        c4d::HostContext* owner = in.loader.attach(noEntry, "Test", folder.string());
        // The description name given here has to match both the .desc file name and the name line
        // that writeDescription puts into it. The folder handed to attach() above is the one that
        // holds res/description.
        ASSERT_TRUE(in.host.registerNodePlugin(owner, host::RegisterFunction::ObjectPlugin, kTestObject, "Test object",
                                               0, makeTestNode, "Ocurvetest", nullptr, 0));
        object = in.host.allocObject(kTestObject);
        ASSERT_NE(object, nullptr);
    }
    // The test node's data came from the plug-in layer's allocator, which
    // goes with the plug-in library.
    void TearDown() override {
        in.host.freeAtom(object);
        // With an error_code, remove_all reports a failure there instead of throwing, so leftovers
        // in the temporary folder can't fail a test.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // Replaces the whole file, since opening an ofstream this way truncates it. The stream is a
    // temporary that closes at the end of the statement, so the text is on disk before a following
    // describeNode reads it.
    void writeDescription(const std::string& lines) {
        std::ofstream(folder / "res" / "description" / "Ocurvetest.desc")
            << "sylvo-description 1\nname Ocurvetest\n" << lines;
    }
    // Flattens each described id to its first two levels. A parameter of the node itself has no
    // second level and gets -1: curve 1304 gives {1304, -1}, and its sub-parameter 1002 gives
    // {1304, 1002}.
    std::vector<std::pair<c4d::Long, c4d::Long>> ids() const {
        std::vector<std::pair<c4d::Long, c4d::Long>> out;
        for (const auto& p : described) out.emplace_back(p.id[0].id, p.id.GetDepth() > 1 ? p.id[1].id : -1);
        return out;
    }

    // Declared first and so destroyed last: the members below it, and the object freed in
    // TearDown, go while the host still exists.
    CurveTypeHost in;
    std::filesystem::path folder;
    c4d::BaseObject* object = nullptr;
    std::vector<host::DescribedParameter> described;
};

TEST_F(DescribeNode, CurveParametersCarryTheirPropertiesAndTheirCurvesSubParameters) {
    c4d::GeData value;
    ASSERT_TRUE(value.SetCustomDataType(in.type, CurveData()));
    // Only 1304 gets a value. Its curve has two end points, which add 1201, 1202, 1211 and 1212 to
    // the expected list, while 1305 has no data and shows just 1002, 1001 and 1000.
    object->GetDataInstance()->SetData(1304, value);

    ASSERT_TRUE(host::describeNode(in.host, object, described));
    EXPECT_EQ(ids(), (std::vector<std::pair<c4d::Long, c4d::Long>>{{1304, -1},  {1304, 1002}, {1304, 1001},
                                                                    {1304, 1000}, {1304, 1201}, {1304, 1202},
                                                                    {1304, 1211}, {1304, 1212}, {1305, -1},
                                                                    {1305, 1002}, {1305, 1001}, {1305, 1000}}));
    // Entry 0 is parameter 1304 itself and entries 1 to 7 are its sub-parameters, so entry 8 below
    // is 1305.
    const c4d::BaseContainer& curve = described[0].settings;
    EXPECT_EQ(described[0].id[0].dtype, 1010405);
    EXPECT_EQ(curve.GetLong(c4d::DESC_CUSTOMGUI), 1010406);
    EXPECT_EQ(curve.GetLong(c4d::DESC_ANIMATE), c4d::DESC_ANIMATE_ON);
    // Setting 1000 holds the number after UNIT, and 1001 is the flag that FIXEDLIMITS sets. A
    // property the line leaves out reads as 0 or false.
    EXPECT_EQ(curve.GetLong(1000), 2);
    EXPECT_FALSE(curve.GetBool(1001));
    EXPECT_TRUE(described[8].settings.GetBool(1001));
    EXPECT_EQ(described[8].settings.GetLong(1000), 0);
    // The unit reached the curve's description as its parent's.
    EXPECT_EQ(described[1].settings.GetLong(c4d::DESC_UNIT), c4d::FORMAT_DEGREE);
    EXPECT_EQ(described[1].id[1], c4d::DescLevel(1002, c4d::DTYPE_REAL, 1010405));
    // The editor GUI made an editor for each, and it was freed again.
    EXPECT_TRUE(in.host.recorder.missingEditors.empty());
    EXPECT_EQ(in.host.liveDialogs(), 0u);
    EXPECT_EQ(in.host.allocator.liveBlocks("CurveGui"), 0u);
}

TEST_F(DescribeNode, AnUnknownKindOrPropertyFailsTheDescription) {
    // In order: an unknown kind, an unknown property, a unit that is no number, a unit without a
    // number, a flag followed by a value, two curve properties on other kinds, and NAME first
    // without and then with a non-numeric string id.
    const char* cases[] = {"WOBBLE 1304\n",         "CURVE 1304 COLOUR 3\n", "CURVE 1304 UNIT x\n",
                           "CURVE 1304 UNIT\n",      "CURVE 1304 FIXEDLIMITS 1\n", "BOOL 1302 UNIT 1\n",
                           "GROUP 100 FIXEDLIMITS\n", "REAL 1301 NAME\n",      "CURVE 1304 NAME one\n"};
    for (const char* lines : cases) {
        SCOPED_TRACE(lines);
        writeDescription(lines);
        // Puts a stale entry into the list, so that finding it empty afterwards proves a failed
        // call clears what was there before.
        described.resize(1);
        EXPECT_FALSE(host::describeNode(in.host, object, described));
        EXPECT_TRUE(described.empty());
    }
    // An object of a type other than the test node's fails as well. It is freed here because
    // TearDown frees only the fixture's object.
    c4d::BaseObject* null = in.host.allocObject(c4d::Onull);
    EXPECT_FALSE(host::describeNode(in.host, null, described));
    in.host.freeAtom(null);
}

TEST_F(DescribeNode, GroupsHoldTheLinesAfterThemAndLabelsComeFromTheStringTable) {
    in.host.controls.stringOverrides = {{500, "Shape"}, {501, "Thickness"}, {502, "Nodes"}};
    // A GROUP line takes in the lines after it up to the next GROUP line. So 1120 stays at the
    // root, 1106 and 1304 go into group 100, and 1311 goes into group 101.
    writeDescription("LINK 1120\nGROUP 100 NAME 500\nBOOL 1106\nCURVE 1304 NAME 501 UNIT 1\nGROUP 101 NAME 502\n"
                     "LONG 1311 NAME 503\n");
    ASSERT_TRUE(host::describeNode(in.host, object, described, false));
    const c4d::DescID root = c4d::DESCID_ROOT;
    const c4d::DescID shape{c4d::DescLevel(100, c4d::DTYPE_GROUP, 0)};
    const c4d::DescID nodes{c4d::DescLevel(101, c4d::DTYPE_GROUP, 0)};
    struct Seen {
        c4d::DescID id;
        c4d::DescID group;
        std::string label;
    };
    std::vector<Seen> seen;
    for (const auto& p : described) {
        // Entries deeper than one level are the curve's own sub-parameters. Skipping them leaves
        // one entry for each of the six lines, in file order.
        if (p.id.GetDepth() == 1) seen.push_back({p.id, p.group, p.settings.GetString(c4d::DESC_NAME).Bytes()});
    }
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0].id, c4d::DescID(c4d::DescLevel(1120, c4d::DA_ALIASLINK, 0)));
    EXPECT_EQ(seen[0].group, root);
    EXPECT_EQ(seen[1].id, shape);
    EXPECT_EQ(seen[1].group, root);
    EXPECT_EQ(seen[1].label, "Shape");
    EXPECT_EQ(seen[2].id, c4d::DescID(c4d::DescLevel(1106, c4d::DTYPE_BOOL, 0)));
    EXPECT_EQ(seen[2].group, shape);
    EXPECT_EQ(seen[2].label, "");
    EXPECT_EQ(seen[3].group, shape);
    EXPECT_EQ(seen[3].label, "Thickness");
    EXPECT_EQ(seen[4].id, nodes);
    EXPECT_EQ(seen[5].group, nodes);
    EXPECT_EQ(seen[5].label, "");  // 503 is in no table
    // The curve keeps the properties beside its label.
    const auto curve = std::find_if(described.begin(), described.end(),
                                    [](const auto& p) { return p.id.GetDepth() == 1 && p.id[0].id == 1304; });
    ASSERT_NE(curve, described.end());
    EXPECT_EQ(curve->settings.GetLong(1000), 1);
    EXPECT_EQ(curve->settings.GetString(c4d::DESC_SHORT_NAME).Bytes(), "Thickness");
    EXPECT_EQ(curve->settings.GetLong(c4d::DESC_CUSTOMGUI), 1010406);
}

}  // namespace
