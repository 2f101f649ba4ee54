// How a curve describes itself: the sub-parameters and their settings.
#include <gtest/gtest.h>

#include "CurveTypeHost.h"
#include "RecordingDescription.h"
#include "c4d/Description.h"

namespace {

using sylvo::CurveInterpolation;
using sylvo::CurvePoint;

// Calls the registered type's GetDescription directly, without a node around it, and lets a
// recording description collect what it adds. The call also sets bits in flags, which stay set for
// the rest of the test.
struct DescriptionTest : ::testing::Test {
    CurveTypeHost in;
    host::RecordingDescription description;
    c4d::DESCFLAGS_DESC flags = c4d::DESCFLAGS_DESC_0;

    // Puts the unit under id 1000 of the parent's settings, which is where the curve looks for it.
    // The result is the type's own answer: true with a curve, false without one.
    bool describe(const CurveData* curve, c4d::Long unit = 0) {
        c4d::BaseContainer parent;
        parent.SetLong(1000, unit);
        return in.type->GetDescription(curve, &description, flags, parent, nullptr);
    }
    // Lists ids in the order they were added, so comparing the list also checks the order. With no
    // node around the curve, its ids are at the first level here.
    std::vector<c4d::Long> ids() const {
        std::vector<c4d::Long> out;
        for (const auto& p : description.parameters) out.push_back(p.id[0].id);
        return out;
    }
    // Returns the first match by reference, so the result is valid only until the parameter list
    // changes. A missing id marks the test as failed and yields an empty container that outlives
    // the call, which lets the remaining checks run on default values.
    const c4d::BaseContainer& settings(c4d::Long id) const {
        for (const auto& p : description.parameters) {
            if (p.id[0].id == id) return p.settings;
        }
        static const c4d::BaseContainer none;
        ADD_FAILURE() << "no parameter " << id;
        return none;
    }
    std::string name(c4d::Long id) const { return settings(id).GetString(c4d::DESC_NAME).Bytes(); }
};

TEST_F(DescriptionTest, ADefaultCurveShowsRangeExpressionAndItsEndPointsValuesAndInterpolations) {
    CurveData curve;
    EXPECT_TRUE(describe(&curve));
    EXPECT_TRUE(c4d::HasDescFlag(flags, c4d::DESCFLAGS_DESC_LOADED));
    // Point ids map to 1200 + 10 k + offset, where offset 1 is the value and 2 the interpolation.
    // Point 0 gives 1201 and 1202, point 1 gives 1211 and 1212. Offset 0, the x position, is
    // missing because both points are ends.
    EXPECT_EQ(ids(), (std::vector<c4d::Long>{1002, 1001, 1000, 1201, 1202, 1211, 1212}));
    // Runs parallel to the id list above: entry i is the expected type of parameter i. The
    // expression is the one string, and the interpolations are integers.
    const c4d::Long types[] = {c4d::DTYPE_REAL, c4d::DTYPE_REAL, c4d::DTYPE_STRING, c4d::DTYPE_REAL,
                               c4d::DTYPE_LONG, c4d::DTYPE_REAL, c4d::DTYPE_LONG};
    for (size_t i = 0; i < description.parameters.size(); ++i) {
        const auto& p = description.parameters[i];
        EXPECT_EQ(p.id, c4d::DescID(c4d::DescLevel(p.id[0].id, types[i], 1010405)));
        EXPECT_EQ(p.group, c4d::DESCID_ROOT);
        EXPECT_EQ(p.settings.GetString(c4d::DESC_SHORT_NAME), p.settings.GetString(c4d::DESC_NAME));
    }
    EXPECT_EQ(name(1002), "S10032");
    EXPECT_EQ(name(1001), "S10034");
    EXPECT_EQ(name(1000), "S10053");
    // Each end point has strings of its own, unlike inner points, which share one set of strings
    // and are told apart by a number in front.
    EXPECT_EQ(name(1201), "S10035");
    EXPECT_EQ(name(1202), "S10037");
    EXPECT_EQ(name(1211), "S10036");
    EXPECT_EQ(name(1212), "S10038");
    EXPECT_EQ(settings(1002).GetLong(c4d::DESC_ANIMATE), c4d::DESC_ANIMATE_OFF);
    EXPECT_EQ(settings(1201).GetReal(c4d::DESC_STEP), 0.05);
    // The interpolation is a choice of four entries, from S10095 at 0 to S10098 at 3. NOTOK for
    // index 4 shows that there is no fifth.
    const c4d::BaseContainer cycle = settings(1202).GetContainer(c4d::DESC_CYCLE);
    for (c4d::Long entry = 0; entry < 4; ++entry) {
        EXPECT_EQ(cycle.GetString(entry).Bytes(), std::string("S").append(std::to_string(10095 + entry)));
    }
    EXPECT_EQ(cycle.GetIndexId(4), c4d::NOTOK);
}

TEST_F(DescriptionTest, HandlesAppearOnlyForUserHandlesAndNeverBeyondTheEnds) {
    CurveData curve;
    ASSERT_TRUE(curve.setPointInterpolation(0, CurveInterpolation::Free));
    ASSERT_TRUE(curve.setPointInterpolation(1, CurveInterpolation::Free));
    CurvePoint mirrored = sylvo::pointWithHandlesOn(0.5, 0.5, CurveInterpolation::Mirrored, 2);
    // Moves the handles the same distance to either side of x 0.5, as a mirrored point has them.
    mirrored.leftX = 0.4;
    mirrored.rightX = 0.6;
    ASSERT_TRUE(curve.setPoint(mirrored, true));
    ASSERT_TRUE(curve.setPoint(sylvo::pointWithHandlesOn(0.8, 0.1, CurveInterpolation::Smooth, 3), true));
    EXPECT_TRUE(describe(&curve));
    // Offsets 3 and 4 are the incoming handle's x and y, 5 and 6 the outgoing one's. Point 0
    // therefore shows 1205 and 1206, and point 1 shows 1213 and 1214. The mirrored point has the
    // full run 1220 to 1226, while the smooth one stops after its interpolation at 1232.
    EXPECT_EQ(ids(), (std::vector<c4d::Long>{1002, 1001, 1000,
                                             1201, 1202, 1205, 1206,                    // first end: outgoing only
                                             1211, 1212, 1213, 1214,                    // last end: incoming only
                                             1220, 1221, 1222, 1223, 1224, 1225, 1226,  // id 2, mirrored
                                             1230, 1231, 1232}));                       // id 3, smooth
    EXPECT_EQ(name(1205), "S10046");
    EXPECT_EQ(name(1206), "S10049");
    EXPECT_EQ(name(1213), "S10041");
    EXPECT_EQ(name(1214), "S10044");
    // Inner points carry their number, id - 1.
    EXPECT_EQ(name(1220), "[1] X");
    EXPECT_EQ(name(1221), "[1] S10030");
    EXPECT_EQ(name(1222), "[1] S10039");
    EXPECT_EQ(name(1223), "[1] S10042");
    EXPECT_EQ(name(1224), "[1] S10045");
    EXPECT_EQ(name(1225), "[1] S10048");
    EXPECT_EQ(name(1226), "[1] S10051");
    EXPECT_EQ(name(1230), "[2] X");
    // The x of an inner point is limited to the open interval from 0 to 1: with both bounds
    // exclusive, it can't be set onto an end point's position.
    const c4d::BaseContainer& x = settings(1220);
    EXPECT_EQ(x.GetReal(c4d::DESC_MIN), 0.0);
    EXPECT_EQ(x.GetReal(c4d::DESC_MAX), 1.0);
    EXPECT_TRUE(x.GetBool(c4d::DESC_MINEX));
    EXPECT_TRUE(x.GetBool(c4d::DESC_MAXEX));
}

TEST_F(DescriptionTest, TheUnitChoosesTheFormatOfValuesButNotOfPositions) {
    // Units 1 to 3 choose a format. The others tried, 0, 4 and -1, fall back to the plain real
    // format.
    const std::pair<c4d::Long, c4d::Long> cases[] = {{1, c4d::FORMAT_PERCENT}, {2, c4d::FORMAT_DEGREE},
                                                     {3, c4d::FORMAT_METER},   {0, c4d::FORMAT_REAL},
                                                     {4, c4d::FORMAT_REAL},    {-1, c4d::FORMAT_REAL}};
    CurveData curve;
    // A free first end adds handle ids 1205 and 1206, so the loop can compare a handle's x with
    // its y.
    ASSERT_TRUE(curve.setPointInterpolation(0, CurveInterpolation::Free));
    for (const auto& [unit, format] : cases) {
        SCOPED_TRACE(unit);
        // settings() returns the first match, so without this each later case would read the
        // parameters recorded for the first unit.
        description.parameters.clear();
        describe(&curve, unit);
        // The handle's y, 1206, is a value like the range limits and takes the unit. Its x, 1205,
        // is a position and keeps the real format.
        for (c4d::Long id : {1002, 1001, 1201, 1206}) EXPECT_EQ(settings(id).GetLong(c4d::DESC_UNIT), format) << id;
        EXPECT_EQ(settings(1205).GetLong(c4d::DESC_UNIT), c4d::FORMAT_REAL);
    }
}

TEST_F(DescriptionTest, WithoutDataOnlyTheRangeAndExpressionAreDescribedAndTheAnswerIsFalse) {
    // The range and expression entries don't depend on any point, so they are added even though
    // the call then answers false and leaves the loaded flag unset.
    EXPECT_FALSE(describe(nullptr));
    EXPECT_EQ(ids(), (std::vector<c4d::Long>{1002, 1001, 1000}));
    EXPECT_FALSE(c4d::HasDescFlag(flags, c4d::DESCFLAGS_DESC_LOADED));
}

// 1200 + 10 k + 6 fits a Long up to k = 214748244; a larger stored id would
// overflow into other ids in 32 bits.
TEST_F(DescriptionTest, APointWhoseIdsDoNotFitIsNeitherDescribedNorReachable) {
    CurveData curve;
    // This point's ids start at 1200 + 2147482440 = 2147483640, and offset 6 ends at 2147483646,
    // one below the largest Long. The next point id would start at 2147483650, which no longer
    // fits.
    ASSERT_TRUE(curve.setPoint(sylvo::pointWithHandlesOn(0.3, 0.1, CurveInterpolation::Corner, 214748244), true));
    // The curve itself accepts the larger ids. The limit applies only where a point id is turned
    // into parameter ids.
    ASSERT_TRUE(curve.setPoint(sylvo::pointWithHandlesOn(0.6, 0.2, CurveInterpolation::Corner, 214748245), true));
    ASSERT_TRUE(curve.setPoint(sylvo::pointWithHandlesOn(0.9, 0.3, CurveInterpolation::Corner, 429496730), true));
    describe(&curve);
    EXPECT_EQ(ids(), (std::vector<c4d::Long>{1002, 1001, 1000, 1201, 1202, 1211, 1212, 2147483640, 2147483641,
                                             2147483642}));

    c4d::GeData value;
    c4d::DESCFLAGS_GET got = c4d::DESCFLAGS_GET_0;
    // 2147483641 is offset 1 of the first added point, so it reads that point's y, 0.1.
    EXPECT_TRUE(in.type->GetParameter(&curve, c4d::DescID(2147483641), value, got));
    EXPECT_EQ(value.GetReal(), 0.1);
    // 10 * 429496730 = 2^32 + 4: in 32 bits that point's incoming x offset
    // would be id 1207, which names nothing.
    got = c4d::DESCFLAGS_GET_0;
    EXPECT_FALSE(in.type->GetParameter(&curve, c4d::DescID(1207), value, got));
    EXPECT_FALSE(c4d::HasDescFlag(got, c4d::DESCFLAGS_GET_PARAM_GET));
}

}  // namespace
