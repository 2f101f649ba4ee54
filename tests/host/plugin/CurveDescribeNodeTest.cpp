// A node whose description file declares curve parameters, described by
// the host: the parameter's settings, then the curve's own sub-parameters.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "CurveTypeHost.h"
#include "Describe.h"
#include "c4d/Description.h"
#include "c4d/ObjectData.h"

namespace {

constexpr int32_t kTestObject = 1099001;

int32_t noEntry(int32_t, void*, void*, void*) { return 0; }
c4d::NodeData* makeTestNode() { return new (std::nothrow, "TestNode") c4d::ObjectData; }

struct DescribeNode : ::testing::Test {
    void SetUp() override {
        folder = std::filesystem::path(testing::TempDir()) / ("sylvo-describe-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder / "res" / "description");
        writeDescription("CURVE 1304 UNIT 2\nCURVE 1305 FIXEDLIMITS\n");
        c4d::HostContext* owner = in.loader.attach(noEntry, "Test", folder.string());
        ASSERT_TRUE(in.host.registerNodePlugin(owner, host::RegisterFunction::ObjectPlugin, kTestObject, "Test object",
                                               0, makeTestNode, "Ocurvetest", nullptr, 0));
        object = in.host.allocObject(kTestObject);
        ASSERT_NE(object, nullptr);
    }
    // The test node's data came from the plug-in layer's allocator, which
    // goes with the plug-in library.
    void TearDown() override {
        in.host.freeAtom(object);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void writeDescription(const std::string& lines) {
        std::ofstream(folder / "res" / "description" / "Ocurvetest.desc")
            << "sylvo-description 1\nname Ocurvetest\n" << lines;
    }
    std::vector<std::pair<c4d::Long, c4d::Long>> ids() const {
        std::vector<std::pair<c4d::Long, c4d::Long>> out;
        for (const auto& p : described) out.emplace_back(p.id[0].id, p.id.GetDepth() > 1 ? p.id[1].id : -1);
        return out;
    }

    CurveTypeHost in;
    std::filesystem::path folder;
    c4d::BaseObject* object = nullptr;
    std::vector<host::DescribedParameter> described;
};

TEST_F(DescribeNode, CurveParametersCarryTheirPropertiesAndTheirCurvesSubParameters) {
    c4d::GeData value;
    ASSERT_TRUE(value.SetCustomDataType(in.type, CurveData()));
    object->GetDataInstance()->SetData(1304, value);

    ASSERT_TRUE(host::describeNode(in.host, object, described));
    EXPECT_EQ(ids(), (std::vector<std::pair<c4d::Long, c4d::Long>>{{1304, -1},  {1304, 1002}, {1304, 1001},
                                                                    {1304, 1000}, {1304, 1201}, {1304, 1202},
                                                                    {1304, 1211}, {1304, 1212}, {1305, -1},
                                                                    {1305, 1002}, {1305, 1001}, {1305, 1000}}));
    const c4d::BaseContainer& curve = described[0].settings;
    EXPECT_EQ(described[0].id[0].dtype, 1010405);
    EXPECT_EQ(curve.GetLong(c4d::DESC_CUSTOMGUI), 1010406);
    EXPECT_EQ(curve.GetLong(c4d::DESC_ANIMATE), c4d::DESC_ANIMATE_ON);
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
    const char* cases[] = {"WOBBLE 1304\n", "CURVE 1304 COLOUR 3\n", "CURVE 1304 UNIT x\n", "CURVE 1304 UNIT\n",
                           "CURVE 1304 FIXEDLIMITS 1\n"};
    for (const char* lines : cases) {
        SCOPED_TRACE(lines);
        writeDescription(lines);
        described.resize(1);
        EXPECT_FALSE(host::describeNode(in.host, object, described));
        EXPECT_TRUE(described.empty());
    }
    c4d::BaseObject* null = in.host.allocObject(c4d::Onull);
    EXPECT_FALSE(host::describeNode(in.host, null, described));
    in.host.freeAtom(null);
}

}  // namespace
