// Sub-parameters of a curve stored in an object's container, read and set
// through the host's parameter access.
#include <gtest/gtest.h>

#include <functional>

#include "CurveTypeHost.h"

namespace {

using sylvo::CurveInterpolation;
using sylvo::CurveParam;
using sylvo::CurvePoint;

// SetUp stores the test curve under this container id. It is the first level of each address that
// sub() builds.
constexpr c4d::Long kCurveParameter = 5000;

// Range 0..1, a mirrored point id 2 at (0.5, 0.5) with handles (0.4, 0.4)
// and (0.6, 0.6), and a smooth point id 3 at (0.8, 0.2).
CurveParam testCurve() {
    // The end points come with the default curve, so four points exist after the two calls to
    // setPoint.
    CurveParam c;
    CurvePoint mirrored = sylvo::pointWithHandlesOn(0.5, 0.5, CurveInterpolation::Mirrored, 2);
    // Both handles lie 0.1 from the point on each axis, so the point already obeys its mirroring
    // before a test moves anything.
    mirrored.leftX = mirrored.leftY = 0.4;
    mirrored.rightX = mirrored.rightY = 0.6;
    c.setPoint(mirrored, true);
    // These handles keep what pointWithHandlesOn computes, which is why the reading test takes
    // their expected values from a fresh curve.
    c.setPoint(sylvo::pointWithHandlesOn(0.8, 0.2, CurveInterpolation::Smooth, 3), true);
    return c;
}

// Each test gets its own object. TearDown frees it while the host inside `in` is still alive,
// because gtest destroys the members only afterwards.
struct SubParameterTest : ::testing::Test {
    void SetUp() override {
        object = in.host.allocObject(c4d::Onull);
        ASSERT_NE(object, nullptr);
        store(testCurve());
    }
    void TearDown() override { in.host.freeAtom(object); }

    // Wraps a copy of the curve in a GeData and puts it in the container under the same id each
    // time. ASSERT_TRUE needs a void function, and its failure leaves only store, not the test
    // that called it.
    void store(const CurveParam& curve) {
        const CurveData data(curve);
        c4d::GeData value;
        ASSERT_TRUE(value.SetCustomDataType(in.type, data));
        object->GetDataInstance()->SetData(kCurveParameter, value);
    }
    // The pointer is used without a null test, so a curve must be in the container, which SetUp
    // sees to. Each call fetches it again, so checks look at the state after the latest set.
    CurveData& stored() {
        return *static_cast<CurveData*>(object->GetDataInstance()->GetCustomDataType(kCurveParameter, 1010405));
    }
    // The second level selects a part of the curve: 0 is all of it, 1000 the expression, 1001 the
    // minimum, 1002 the maximum. A point's values are at 1200 + 10 * point id + j, with j 0 for x,
    // 1 for y, 2 for interpolation, 3 and 4 for the incoming handle, 5 and 6 for the outgoing one.
    // Handles are offsets from the point, so 1224 is the incoming y offset of point id 2.
    static c4d::DescID sub(c4d::Long id) { return c4d::DescID(c4d::DescLevel(kCurveParameter), c4d::DescLevel(id)); }
    // True does not mean that the curve changed; tests compare stored() to find that out.
    bool set(c4d::Long id, const c4d::GeData& value) {
        return object->SetParameter(sub(id), value, c4d::DESCFLAGS_SET_0);
    }
    bool get(c4d::Long id, c4d::GeData& value) { return object->GetParameter(sub(id), value, c4d::DESCFLAGS_GET_0); }
    // Takes the position along the curve, not the point id: ids 0, 2, 3 and 1 sit at indices 0, 1,
    // 2 and 3 of the test curve.
    const CurvePoint& point(uint32_t index) { return *stored().getPointByIndex(index); }

    CurveTypeHost in;
    c4d::BaseObject* object = nullptr;
};

TEST_F(SubParameterTest, SettingChangesTheStoredCurve) {
    // The check receives the fixture as an argument because the lambdas in the table capture
    // nothing.
    struct Case {
        const char* name;
        std::function<void(CurveParam&)> before;  // on the test curve
        c4d::Long id;
        c4d::GeData value;
        std::function<void(SubParameterTest&)> check;
    };
    const Case cases[] = {
        {"a value above a locked maximum stores the maximum", [](CurveParam& c) { c.setRangeLock(2); }, 1201,
         c4d::GeData(5.0), [](SubParameterTest& t) { EXPECT_EQ(t.point(0).y, 1.0); }},
        {"below a locked minimum the minimum", [](CurveParam& c) { c.setRangeLock(3), c.setMin(-0.5); }, 1211,
         c4d::GeData(-3.0),
         [](SubParameterTest& t) {
             // With lock 3 the minimum stays at -0.5, so -3.0 is clamped to it instead of widening
             // the range.
             EXPECT_EQ(t.point(3).y, -0.5);
             EXPECT_EQ(t.stored().getMin(), -0.5);
         }},
        // Points at 5, 0.5, 0.2 and 0: the range widens by a tenth of the span 5.
        {"an unlocked range widens", [](CurveParam&) {}, 1201, c4d::GeData(5.0),
         [](SubParameterTest& t) {
             EXPECT_EQ(t.point(0).y, 5.0);
             // 5 + 0.1 * 5 = 5.5. No point lies below 0, so the lower end stays.
             EXPECT_EQ(t.stored().getMax(), 5.5);
             EXPECT_EQ(t.stored().getMin(), 0.0);
         }},
        {"a locked incoming handle value", [](CurveParam& c) { c.setRangeLock(2), c.setMax(0.7); }, 1224,
         c4d::GeData(0.5),
         [](SubParameterTest& t) {
             // The offset 0.5 asks for 0.5 + 0.5 = 1.0, which the locked maximum cuts to 0.7. The
             // other handle mirrors the clamped value: 0.5 - 0.2 = 0.3.
             EXPECT_EQ(t.point(1).leftY, 0.7);
             EXPECT_DOUBLE_EQ(t.point(1).rightY, 0.3);  // mirrored through 0.5
         }},
        {"a mirrored point's other handle follows", [](CurveParam&) {}, 1223, c4d::GeData(-0.2),
         [](SubParameterTest& t) {
             // 0.5 - 0.2 = 0.3, and the other side becomes 0.5 + 0.2 = 0.7. The y values keep
             // their old offsets of 0.1.
             EXPECT_DOUBLE_EQ(t.point(1).leftX, 0.3);
             EXPECT_DOUBLE_EQ(t.point(1).rightX, 0.7);
             EXPECT_DOUBLE_EQ(t.point(1).rightY, 0.6);
         }},
        {"the outgoing handle mirrors into the incoming one", [](CurveParam&) {}, 1226, c4d::GeData(0.25),
         [](SubParameterTest& t) {
             EXPECT_DOUBLE_EQ(t.point(1).rightY, 0.75);
             EXPECT_DOUBLE_EQ(t.point(1).leftY, 0.25);
             EXPECT_DOUBLE_EQ(t.point(1).leftX, 0.4);
         }},
        {"interpolation above 3 becomes 3", [](CurveParam&) {}, 1232, c4d::GeData(c4d::Long(9)),
         [](SubParameterTest& t) { EXPECT_EQ(t.point(2).interpolation, CurveInterpolation::Free); }},
        {"interpolation below 0 becomes 0", [](CurveParam&) {}, 1232, c4d::GeData(c4d::Long(-4)),
         [](SubParameterTest& t) { EXPECT_EQ(t.point(2).interpolation, CurveInterpolation::Corner); }},
        {"a position", [](CurveParam&) {}, 1230, c4d::GeData(0.9),
         [](SubParameterTest& t) { EXPECT_EQ(t.point(2).x, 0.9); }},
        {"the expression from its text", [](CurveParam&) {}, 1000, c4d::GeData(c4d::String("sin")),
         [](SubParameterTest& t) { EXPECT_EQ(t.stored().getExpression(), "sin(x)"); }},
        {"an expression that does not parse keeps the old one", [](CurveParam& c) { c.setExpression("u*2"); },
         1000, c4d::GeData(c4d::String("2*")),
         [](SubParameterTest& t) { EXPECT_EQ(t.stored().getExpression(), "u*2"); }},
        {"the minimum", [](CurveParam&) {}, 1001, c4d::GeData(-2.0),
         [](SubParameterTest& t) { EXPECT_EQ(t.stored().getMin(), -2.0); }},
        {"the maximum", [](CurveParam&) {}, 1002, c4d::GeData(c4d::Long(4)),
         [](SubParameterTest& t) { EXPECT_EQ(t.stored().getMax(), 4.0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh curve for each row, so no row sees what an earlier one changed.
        CurveParam curve = testCurve();
        c.before(curve);
        store(curve);
        // This also holds for the row whose expression does not parse, so only the check can tell
        // the outcomes apart.
        EXPECT_TRUE(set(c.id, c.value));
        c.check(*this);
    }
}

TEST_F(SubParameterTest, IdsThatNameNoPointOrRefusedChangesLeaveTheCurve) {
    // 1207: j = 7; 1299: no point 9; 1100: below the points; 1200: an end
    // point has no x; 1220 to 1.5: outside the curve; 1202 to 2: an end
    // point cannot be mirrored.
    const std::pair<c4d::Long, c4d::GeData> cases[] = {{1207, c4d::GeData(0.5)}, {1299, c4d::GeData(0.5)},
                                                       {1100, c4d::GeData(0.5)}, {1200, c4d::GeData(0.5)},
                                                       {1220, c4d::GeData(1.5)}, {1202, c4d::GeData(c4d::Long(2))}};
    for (const auto& [id, value] : cases) {
        SCOPED_TRACE(id);
        // A copy is needed because stored() refers to the very curve that set works on.
        const CurveData before(stored());
        EXPECT_TRUE(set(id, value));  // every id counts as set
        EXPECT_EQ(in.type->Compare(&stored(), &before), 0);
    }
    c4d::GeData value;
    // Reading is stricter than setting: an id that names no value gives false here, though set
    // returned true for it.
    for (c4d::Long id : {1207, 1299, 1100}) EXPECT_FALSE(get(id, value)) << id;
}

TEST_F(SubParameterTest, ReadingAnswersOffsetsAlsoWhereTheDescriptionHidesThem) {
    struct Case {
        c4d::Long id;
        double value;
    };
    // Copied by value, since the temporary curve is gone at the end of this statement.
    const CurvePoint smooth = *testCurve().getPointById(3);
    const Case cases[] = {
        {1201, 0.0}, {1221, 0.5}, {1220, 0.5}, {1223, -0.1}, {1224, -0.1}, {1225, 0.1}, {1226, 0.1},
        {1203, 0.0},  // the first end point's incoming handle, a corner
        {1233, smooth.leftX - 0.8}, {1236, smooth.rightY - 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        c4d::GeData value;
        ASSERT_TRUE(get(c.id, value));
        EXPECT_EQ(value.GetType(), c4d::DA_REAL);
        EXPECT_DOUBLE_EQ(value.GetReal(), c.value);
    }
    // If the handle lay on its point, the 1233 row would expect 0 and could not show that an
    // offset is computed.
    EXPECT_NE(smooth.leftX, 0.8);
    c4d::GeData value;
    ASSERT_TRUE(get(1232, value));
    EXPECT_EQ(value.GetType(), c4d::DA_LONG);
    // Point id 3 was made Smooth, which reads back as the number 1.
    EXPECT_EQ(value.GetLong(), 1);
    ASSERT_TRUE(get(1000, value));
    EXPECT_EQ(value.GetString(), c4d::String("id(x)"));
}

TEST_F(SubParameterTest, IdZeroGetsAndSetsTheWholeCurve) {
    c4d::GeData whole;
    ASSERT_TRUE(get(0, whole));
    EXPECT_EQ(in.type->Compare(whole.GetCustomDataType(1010405), &stored()), 0);

    CurveData other(CurveParam("cos", -1.0, 1.0, 0.25, 0.75));
    c4d::GeData value;
    ASSERT_TRUE(value.SetCustomDataType(in.type, other));
    EXPECT_TRUE(set(0, value));
    EXPECT_EQ(in.type->Compare(&stored(), &other), 0);
    // A value of another kind sets nothing.
    EXPECT_TRUE(set(0, c4d::GeData(1.0)));
    // The real was accepted with true, yet the curve set before it is neither cleared nor altered.
    EXPECT_EQ(in.type->Compare(&stored(), &other), 0);
}

TEST_F(SubParameterTest, OneLevelIdsReadAndWriteTheContainer) {
    EXPECT_TRUE(object->SetParameter(c4d::DescID(7000), c4d::GeData(2.5), c4d::DESCFLAGS_SET_0));
    c4d::GeData value;
    ASSERT_TRUE(object->GetParameter(c4d::DescID(7000), value, c4d::DESCFLAGS_GET_0));
    EXPECT_EQ(value.GetReal(), 2.5);
    // Nothing was ever stored at 7001, so there is no value to hand back.
    EXPECT_FALSE(object->GetParameter(c4d::DescID(7001), value, c4d::DESCFLAGS_GET_0));
    // A sub-id under a parameter that holds no custom value reaches nothing.
    EXPECT_FALSE(object->SetParameter(c4d::DescID(c4d::DescLevel(7000), c4d::DescLevel(1)), c4d::GeData(1.0),
                                      c4d::DESCFLAGS_SET_0));
    // The refused nested write left the plain real in place.
    EXPECT_EQ(object->GetDataInstance()->GetReal(7000), 2.5);
}

}  // namespace
