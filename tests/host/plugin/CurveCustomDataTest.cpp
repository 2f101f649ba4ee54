// Curve values as host custom data: made, copied and freed through the
// registered class, found by type id through the host table.
#include <gtest/gtest.h>

#include "CurveTypeHost.h"
#include "c4d/BaseContainer.h"

namespace {

using c4d::BaseContainer;
using c4d::GeData;

size_t liveCurves(const CurveTypeHost& in) { return in.host.allocator.liveBlocks("CurveData"); }

TEST(CurveCustomData, CopiesAndFreesKeepTheLiveCountExact) {
    CurveTypeHost in;
    ASSERT_TRUE(in.registered);
    const CurveData curve(sylvo::CurveParam("cos", -1.0, 1.0, 0.5, 0.25));
    {
        GeData a;
        ASSERT_TRUE(a.SetCustomDataType(CurveDataTypeClass::ID, curve));  // the class found through the table
        EXPECT_EQ(a.GetCustomDataTypeClass(), in.type);
        EXPECT_EQ(liveCurves(in), 1u);
        BaseContainer bc;
        bc.SetData(1, a);
        bc.SetData(2, a);
        BaseContainer copy = bc;
        EXPECT_EQ(liveCurves(in), 5u);
        // A copy shares the parse tree, so it compares equal.
        EXPECT_TRUE(copy == bc);
        EXPECT_EQ(in.type->Compare(copy.GetCustomDataType(1, CurveDataTypeClass::ID), &curve), 0);
        copy.FlushAll();
        EXPECT_EQ(liveCurves(in), 3u);
        // Another curve of the same points but its own tree is another value.
        GeData other;
        ASSERT_TRUE(other.SetCustomDataType(in.type, CurveData(sylvo::CurveParam("cos", -1.0, 1.0, 0.5, 0.25))));
        copy.SetData(1, other);
        copy.SetData(2, a);
        EXPECT_FALSE(copy == bc);
    }
    EXPECT_EQ(liveCurves(in), 0u);
}

TEST(CurveCustomData, AnUnregisteredTypeOrAFailedAllocationStoresNothing) {
    CurveTypeHost in;
    const CurveData curve;
    GeData d(1.0);
    EXPECT_FALSE(d.SetCustomDataType(4711, curve));
    EXPECT_EQ(d.GetType(), c4d::DA_REAL);
    in.host.allocator.failLabel("CurveData");
    EXPECT_FALSE(d.SetCustomDataType(CurveDataTypeClass::ID, curve));
    EXPECT_EQ(d.GetType(), c4d::DA_REAL);
    EXPECT_EQ(liveCurves(in), 0u);
}

TEST(CurveCustomData, CopyingSharesTheTreeAndSkipsItself) {
    CurveTypeHost in;
    CurveData* a = in.alloc();
    CurveData* b = in.alloc();
    a->setExpression("u+t");
    a->setVariables({{'t', 2.0}});
    a->setRangeLock(3);
    EXPECT_TRUE(in.type->CopyData(a, b, nullptr));
    EXPECT_EQ(in.type->Compare(a, b), 0);
    EXPECT_EQ(b->evaluate(0.25), 2.25);  // the bound variable came along
    std::set<char> letters;
    b->getVariables(letters);
    EXPECT_EQ(letters, (std::set<char>{'t', 'u'}));
    EXPECT_TRUE(in.type->CopyData(a, a, nullptr));
    EXPECT_EQ(in.type->Compare(a, b), 0);
    EXPECT_FALSE(in.type->CopyData(nullptr, b, nullptr));
    EXPECT_FALSE(in.type->CopyData(a, nullptr, nullptr));
    // Compare answers 0 when either side is missing.
    EXPECT_EQ(in.type->Compare(a, nullptr), 0);
    b->setMax(2.0);
    EXPECT_EQ(in.type->Compare(a, b), 1);
    in.free(a);
    in.free(b);
    in.type->FreeData(nullptr);
    EXPECT_EQ(liveCurves(in), 0u);
}

TEST(CurveCustomData, ANewValueIsTheDefaultCurve) {
    CurveTypeHost in;
    CurveData* value = in.alloc();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->getPointCount(), 2);
    EXPECT_EQ(value->getMin(), 0.0);
    EXPECT_EQ(value->getMax(), 1.0);
    EXPECT_EQ(value->getExpression(), "id(x)");
    in.free(value);
}

}  // namespace
