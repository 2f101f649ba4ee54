// The description of each of the plug-in's objects, read by the host from
// the loaded library's resource folder as the attribute manager would: the
// parameters it offers with their data types, their groups and labels, and
// the values a new object holds for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Describe.h"
#include "LoadedObjects.h"
#include "c4d/Description.h"
#include "c4d/Ids.h"

namespace {

constexpr c4d::Long kCurve = 1010405;
constexpr c4d::Long kReal = c4d::DTYPE_REAL;
constexpr c4d::Long kLong = c4d::DTYPE_LONG;
constexpr c4d::Long kBool = c4d::DTYPE_BOOL;
constexpr c4d::Long kLink = c4d::DA_ALIASLINK;

using Offered = std::vector<std::pair<int32_t, c4d::Long>>;  // id, description type

// One object: the parameters its description must offer (the component's
// table, then the object's own), and the ids a new object holds that are
// deliberately not offered.
struct DescriptionRow {
    const char* name;
    int32_t plugin;
    Offered offered;
    std::set<int32_t> notOffered;
};

const DescriptionRow kRows[] = {
    {"Branch",
     kBranch,
     {{1103, kReal},  {1106, kBool},  {1104, kCurve}, {1114, kBool},  {1134, kBool},  {1301, kReal},
      {1302, kBool},  {1311, kLong},  {1308, kLong},  {1304, kCurve}, {1305, kCurve}, {1306, kCurve},
      {1307, kCurve}, {1309, kCurve}, {1323, kBool},  {1303, kCurve}, {1330, kBool},  {1310, kCurve},
      {1121, kLong},  {1130, kBool},  {1131, kBool},  {1120, kLink},  {1115, kBool},  {1349, kLong}},
     {1005}},  // read by no code
    {"Phyllotaxis",
     kPhyllotaxis,
     {{1500, kReal}, {1506, kCurve}, {1503, kCurve}, {1505, kReal}, {1508, kCurve}, {1507, kBool}, {1504, kBool},
      {1105, kBool}, {1323, kBool},  {1303, kCurve}, {1401, kLong}, {1406, kReal},  {1407, kReal}, {1115, kBool}},
     {}},
    {"Hydra",
     kHydra,
     {{1500, kReal},  {1501, kReal},  {1105, kBool}, {1603, kCurve}, {1601, kCurve}, {1605, kLong},
      {1602, kCurve}, {1503, kCurve}, {1323, kBool}, {1303, kCurve}, {1115, kBool}},
     {}},
    {"Variation",
     kVariation,
     {{1000, kLong}, {1001, kLong}, {1002, kLong}, {9006, kLink}, {1115, kBool}},
     {9003, 9004, 9005}},  // written by the component, read by nothing
    {"Curvature Spline",
     kCurvature,
     {{1102, kReal},  {1105, kBool},  {1201, kReal},  {1202, kReal},  {1203, kCurve}, {1205, kCurve}, {1204, kCurve},
      {1206, kCurve}, {1208, kCurve}, {1207, kCurve}, {1001, kLong},  {1003, kLong},  {1004, kReal},  {1210, kBool}},
     {1115}},  // a spline generator places no copies
    {"Tropism",
     kTropism,
     {{1101, kLong}, {7000, kLong}, {7001, kCurve}, {7003, kBool}, {7002, kLink}},
     {1115}},
    {"Deviation", kDeviation, {{7001, kCurve}}, {1115}},
};

// Offered parameters a new object holds no value for: links, and the
// Curvature Spline's cubic switch, which reads false until it is set.
bool unsetWhenNew(int32_t id, c4d::Long type) { return type == kLink || id == 1210; }

// The container type a value of the description type is held as.
c4d::Long heldAs(c4d::Long type) {
    if (type == kBool) return c4d::DA_LONG;
    return type;
}

struct Descriptions : LoadedObjects {
    void SetUp() override {
        LoadedObjects::SetUp();
        if (HasFatalFailure()) return;
        dialogs = h.host.liveDialogs();
    }
    void TearDown() override {
        LoadedObjects::TearDown();
        EXPECT_EQ(h.host.liveDialogs(), dialogs);  // every editor asked for was given back
    }
    // A new object of the row, described with or without asking for
    // editors; null when it cannot be made.
    c4d::BaseObject* describe(const DescriptionRow& row, bool askEditors, std::vector<host::DescribedParameter>& out) {
        c4d::BaseObject* op = h.host.allocObject(row.plugin);
        if (op) EXPECT_TRUE(host::describeNode(h.host, op, out, askEditors));
        return op;
    }
    size_t dialogs = 0;
};

TEST_F(Descriptions, EachObjectOffersItsParametersWithTheirTypesAndNewObjectsHoldThem) {
    for (const DescriptionRow& row : kRows) {
        SCOPED_TRACE(row.name);
        std::vector<host::DescribedParameter> described;
        c4d::BaseObject* op = describe(row, true, described);
        ASSERT_NE(op, nullptr);

        Offered offered;
        for (const host::DescribedParameter& p : described) {
            if (p.id.GetDepth() == 1 && p.id[0].dtype != c4d::DTYPE_GROUP) offered.emplace_back(p.id[0].id, p.id[0].dtype);
        }
        Offered expected = row.offered;
        std::sort(offered.begin(), offered.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(offered, expected);

        const c4d::BaseContainer& data = *op->GetDataInstance();
        for (const auto& [id, type] : row.offered) {
            SCOPED_TRACE(id);
            const c4d::GeData* held = data.GetDataPointer(id);
            if (unsetWhenNew(id, type)) {
                EXPECT_EQ(held, nullptr);
            } else {
                ASSERT_NE(held, nullptr);
                EXPECT_EQ(held->GetType(), heldAs(type));
            }
        }
        // Everything a new object holds is offered, or left out on purpose.
        for (c4d::Long i = 0; data.GetIndexId(i) != c4d::NOTOK; ++i) {
            const int32_t id = data.GetIndexId(i);
            const bool isOffered = std::any_of(row.offered.begin(), row.offered.end(),
                                               [&](const auto& p) { return p.first == id; });
            EXPECT_TRUE(isOffered || row.notOffered.count(id)) << id;
        }
        h.host.freeAtom(op);
    }
    // Every curve parameter found the curve editor.
    EXPECT_TRUE(h.host.recorder.missingEditors.empty());
}

TEST_F(Descriptions, EveryParameterSitsInALabelledGroupUnderALabelOfItsOwn) {
    for (const DescriptionRow& row : kRows) {
        SCOPED_TRACE(row.name);
        std::vector<host::DescribedParameter> described;
        c4d::BaseObject* op = describe(row, false, described);
        ASSERT_NE(op, nullptr);
        std::set<c4d::Long> groups;
        std::set<std::string> labels;
        for (const host::DescribedParameter& p : described) {
            if (p.id.GetDepth() != 1) continue;
            SCOPED_TRACE(p.id[0].id);
            const std::string label = p.settings.GetString(c4d::DESC_NAME).Bytes();
            EXPECT_FALSE(label.empty());
            EXPECT_TRUE(labels.insert(label).second) << label;
            EXPECT_EQ(p.settings.GetString(c4d::DESC_SHORT_NAME).Bytes(), label);
            if (p.id[0].dtype == c4d::DTYPE_GROUP) {
                EXPECT_EQ(p.group, c4d::DESCID_ROOT);
                groups.insert(p.id[0].id);
            } else {
                ASSERT_EQ(p.group.GetDepth(), 1);
                EXPECT_TRUE(groups.count(p.group[0].id));
            }
        }
        EXPECT_FALSE(groups.empty());
        h.host.freeAtom(op);
    }
}

}  // namespace
