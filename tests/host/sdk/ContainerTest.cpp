// Container values: conversions between their types and entry order.
#include <gtest/gtest.h>

#include <limits>

#include "c4d/BaseContainer.h"

namespace {

using c4d::BaseContainer;
using c4d::GeData;

TEST(HostContainer, AbsentIdsReadTheirDefault) {
    const BaseContainer bc;
    EXPECT_EQ(bc.GetLong(1, 7), 7);
    EXPECT_EQ(bc.GetReal(1, 0.5), 0.5);
    EXPECT_TRUE(bc.GetBool(1, true));
    EXPECT_EQ(bc.GetString(1, "x").Bytes(), "x");
    // There is no default to pass here, so an absent id gives a default-constructed matrix. Only
    // the data pointer tells absence from a stored value.
    EXPECT_EQ(bc.GetMatrix(1), c4d::Matrix());
    EXPECT_EQ(bc.GetDataPointer(1), nullptr);
}

TEST(HostContainer, NumbersConvertAndOtherTypesReadNeutral) {
    BaseContainer bc;
    bc.SetBool(1, true);
    bc.SetReal(2, -2.75);
    bc.SetReal(3, std::numeric_limits<double>::quiet_NaN());
    bc.SetReal(4, 1e20);
    bc.SetString(5, "12");
    bc.SetVector(6, c4d::Vector(1, 2, 3));
    EXPECT_EQ(bc.GetLong(1), 1);
    EXPECT_EQ(bc.GetReal(1), 1.0);
    // The fraction is cut off towards zero, so -2.75 gives -2 and not -3.
    EXPECT_EQ(bc.GetLong(2), -2);
    // Casting NaN or 1e20 straight to an integer is undefined in C++, so the conversion has to
    // settle both itself: NaN gives 0, and a number too large gives the largest Long.
    EXPECT_EQ(bc.GetLong(3), 0);
    EXPECT_EQ(bc.GetLong(4), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(bc.GetLong(5, 9), 0);  // present, but not a number
    EXPECT_EQ(bc.GetString(6).Bytes(), "");
    EXPECT_EQ(bc.GetVector(6), c4d::Vector(1, 2, 3));
    // A Bool has no type of its own in the container. It is stored as a Long.
    EXPECT_EQ(bc.GetData(1).GetType(), c4d::DA_LONG);
    EXPECT_EQ(bc.GetData(5).GetType(), c4d::DA_STRING);
}

TEST(HostContainer, EntriesKeepTheOrderTheyWereFirstSetIn) {
    BaseContainer bc;
    bc.SetLong(30, 1);
    bc.SetLong(10, 2);
    bc.SetLong(20, 3);
    bc.SetReal(10, 4.0);  // replaced in place
    EXPECT_EQ(bc.GetIndexId(0), 30);
    EXPECT_EQ(bc.GetIndexId(1), 10);
    EXPECT_EQ(bc.GetIndexId(2), 20);
    EXPECT_EQ(bc.GetIndexId(3), c4d::NOTOK);
    EXPECT_EQ(bc.GetReal(10), 4.0);
    EXPECT_TRUE(bc.RemoveData(30));
    EXPECT_FALSE(bc.RemoveData(30));
    // Removing an entry closes the gap, so index 0 moves from 30 on to 10. Code that removes while
    // walking by index has to allow for this.
    EXPECT_EQ(bc.GetIndexId(0), 10);
}

TEST(HostContainer, EqualityComparesIdsAndValues) {
    // Both get the same id, so that only the entries decide the first comparisons.
    BaseContainer a(5), b(5);
    a.SetLong(1, 1);
    b.SetReal(1, 1.0);
    EXPECT_NE(a, b);  // a Long and a Real are different values
    b.SetLong(1, 1);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, BaseContainer(6));
}

}  // namespace
