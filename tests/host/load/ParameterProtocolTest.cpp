// The host's parameter protocol on the loaded library's objects: every
// parameter set counts as one data change of the object, also when the
// object stores the value itself or sets further values beside it; a
// refused set changes nothing. Handle drags count the same way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoadedObjects.h"
#include "c4d/BaseContainer.h"
#include "c4d/BaseObject.h"
#include "c4d/DescID.h"
#include "c4d/Ids.h"
#include "c4d/NodeData.h"

namespace {

c4d::DescID one(c4d::Long id) { return c4d::DescID(c4d::DescLevel(id)); }
c4d::DescID two(c4d::Long id, c4d::Long sub) { return c4d::DescID(c4d::DescLevel(id), c4d::DescLevel(sub)); }

// One set: the object, the id (a curve's sub-parameter when it has two
// levels) and the value, which reads back as set.
struct SetRow {
    const char* what;
    int32_t plugin;
    c4d::DescID id;
    c4d::GeData value;
};

const SetRow kSets[] = {
    {"Branch growth", kBranch, one(1103), c4d::GeData(0.5)},
    {"Branch preset 4, stored by the object itself", kBranch, one(1349), c4d::GeData(c4d::Long(4))},
    {"Branch preset 2, with its curves", kBranch, one(1349), c4d::GeData(c4d::Long(2))},
    {"Branch preset out of range", kBranch, one(1349), c4d::GeData(c4d::Long(9))},
    {"Branch node mode, clearing the preset", kBranch, one(1311), c4d::GeData(c4d::Long(1))},
    {"Branch node angle's start value", kBranch, two(1304, 1201), c4d::GeData(1.0)},
    {"Phyllotaxis count", kPhyllotaxis, one(1500), c4d::GeData(20.0)},
    {"Phyllotaxis divergence's minimum", kPhyllotaxis, two(1506, 1001), c4d::GeData(-5.0)},
    {"Hydra radius", kHydra, one(1501), c4d::GeData(10.0)},
    {"Hydra azimuth's end value", kHydra, two(1603, 1211), c4d::GeData(1.0)},
    {"Variation mode", kVariation, one(1000), c4d::GeData(c4d::Long(3))},
    {"Curvature Spline cubic", kCurvature, one(1210), c4d::GeData(c4d::Long(1))},
    {"Curvature Spline x turn's start interpolation", kCurvature, two(1203, 1202), c4d::GeData(c4d::Long(1))},
    {"Tropism axis", kTropism, one(7000), c4d::GeData(c4d::Long(2))},
    {"Tropism strength's start value", kTropism, two(7001, 1201), c4d::GeData(0.5)},
    {"Deviation angle's maximum", kDeviation, two(7001, 1002), c4d::GeData(3.0)},
};

struct Protocol : LoadedObjects {
    static c4d::ULong dataCount(c4d::BaseObject* op) { return op->GetDirty(c4d::DIRTYFLAGS_DATA); }
};

TEST_F(Protocol, EachSetParameterCountsOneDataChange) {
    for (const SetRow& row : kSets) {
        SCOPED_TRACE(row.what);
        c4d::BaseObject* op = h.host.allocObject(row.plugin);
        ASSERT_NE(op, nullptr);
        const c4d::ULong before = dataCount(op);
        EXPECT_TRUE(op->SetParameter(row.id, row.value, c4d::DESCFLAGS_SET_0));
        EXPECT_EQ(dataCount(op), before + 1);
        c4d::GeData back;
        ASSERT_TRUE(op->GetParameter(row.id, back, c4d::DESCFLAGS_GET_0));
        EXPECT_EQ(back, row.value);
        h.host.freeAtom(op);
    }
}

TEST_F(Protocol, AWholeCurveSetCountsOneDataChange) {
    c4d::BaseObject* branch = h.host.allocObject(kBranch);
    ASSERT_NE(branch, nullptr);
    const c4d::GeData angle = branch->GetDataInstance()->GetData(1304);
    const c4d::ULong before = dataCount(branch);
    EXPECT_TRUE(branch->SetParameter(one(1305), angle, c4d::DESCFLAGS_SET_0));
    EXPECT_EQ(dataCount(branch), before + 1);
    EXPECT_EQ(branch->GetDataInstance()->GetData(1305), angle);
    EXPECT_EQ(branch->GetDataInstance()->GetLong(1349), 0);
    h.host.freeAtom(branch);
}

TEST_F(Protocol, ARefusedSetChangesNothing) {
    c4d::BaseObject* branch = h.host.allocObject(kBranch);
    ASSERT_NE(branch, nullptr);
    const c4d::BaseContainer held = *branch->GetDataInstance();
    const c4d::ULong before = dataCount(branch);
    // A sub-parameter of a value that is no curve, of an id the container
    // lacks, and an empty id.
    for (const c4d::DescID& id : {two(1103, 1201), two(4242, 1201), c4d::DescID()}) {
        EXPECT_FALSE(branch->SetParameter(id, c4d::GeData(1.0), c4d::DESCFLAGS_SET_0));
    }
    EXPECT_EQ(dataCount(branch), before);
    EXPECT_EQ(*branch->GetDataInstance(), held);
    h.host.freeAtom(branch);
}

// A sub-parameter of a node curve is the curve's first level to the Branch:
// editing one clears the preset like setting the whole curve.
TEST_F(Protocol, ASubParameterOfANodeCurveClearsThePreset) {
    c4d::BaseObject* branch = h.host.allocObject(kBranch);
    ASSERT_NE(branch, nullptr);
    for (const c4d::DescID& id : {two(1305, 1201), two(1309, 1211)}) {
        SCOPED_TRACE(id[0].id);
        ASSERT_TRUE(branch->SetParameter(one(1349), c4d::GeData(c4d::Long(3)), c4d::DESCFLAGS_SET_0));
        ASSERT_TRUE(branch->SetParameter(id, c4d::GeData(0.25), c4d::DESCFLAGS_SET_0));
        EXPECT_EQ(branch->GetDataInstance()->GetLong(1349), 0);
        c4d::GeData back;
        ASSERT_TRUE(branch->GetParameter(id, back, c4d::DESCFLAGS_GET_0));
        EXPECT_EQ(back.GetReal(), 0.25);
    }
    h.host.freeAtom(branch);
}

// The enabling rules look at the first level of the id the host asks about,
// whatever follows it.
TEST_F(Protocol, EnablingFollowsTheFirstLevelOfTheId) {
    struct Row {
        int32_t plugin;
        c4d::DescID id;
        c4d::Long control, enabling, disabling;
    };
    const Row rows[] = {
        {kBranch, two(1303, 1201), 1323, 1, 0},     {kPhyllotaxis, two(1508, 1001), 1507, 0, 1},
        {kHydra, two(1303, 1000), 1323, 1, 0},      {kVariation, two(1002, 7), 1000, 3, 2},
        {kCurvature, two(1004, 7), 1001, 3, 1},     {kTropism, two(7000, 7), 1101, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.plugin);
        c4d::BaseObject* op = h.host.allocObject(row.plugin);
        ASSERT_NE(op, nullptr);
        c4d::NodeData* data = op->GetNodeData();
        ASSERT_NE(data, nullptr);
        auto enabled = [&] { return data->GetDEnabling(op, row.id, c4d::GeData(), c4d::DESCFLAGS_ENABLE_0, nullptr); };
        op->GetDataInstance()->SetLong(row.control, row.enabling);
        EXPECT_TRUE(enabled());
        op->GetDataInstance()->SetLong(row.control, row.disabling);
        EXPECT_FALSE(enabled());
        h.host.freeAtom(op);
    }
}

TEST_F(Protocol, HandleDragsCountOneDataChangeAndOnlyTheHydraHasAHandle) {
    c4d::BaseObject* hydra = h.host.allocObject(kHydra);
    ASSERT_NE(hydra, nullptr);
    c4d::ULong before = dataCount(hydra);
    h.host.dragHandle(hydra, 0, c4d::Vector(0.0, 12.5, 3.0));
    EXPECT_EQ(dataCount(hydra), before + 1);
    EXPECT_EQ(hydra->GetDataInstance()->GetReal(1501), 12.5);
    // A handle the Hydra does not have moves nothing.
    before = dataCount(hydra);
    h.host.dragHandle(hydra, 1, c4d::Vector(0.0, 99.0, 0.0));
    EXPECT_EQ(hydra->GetDataInstance()->GetReal(1501), 12.5);
    EXPECT_EQ(dataCount(hydra), before + 1);
    h.host.freeAtom(hydra);

    for (int32_t plugin : {kBranch, kPhyllotaxis, kVariation, kCurvature, kTropism, kDeviation}) {
        SCOPED_TRACE(plugin);
        c4d::BaseObject* op = h.host.allocObject(plugin);
        ASSERT_NE(op, nullptr);
        EXPECT_EQ(h.host.handleCount(op), 0);
        h.host.freeAtom(op);
    }
}

}  // namespace
