// Custom values in GeData and containers: copies go through the value's
// class, frees too, and containers compare them with its Compare.
#include <gtest/gtest.h>

#include "NumberType.h"
#include "c4d/BaseContainer.h"

namespace {

using c4d::BaseContainer;
using c4d::GeData;

TEST(HostCustomData, CopiesAndFreesKeepTheLiveCountExact) {
    // The type stands outside the block because the values free themselves through it and so must
    // be gone before it is.
    NumberType type;
    {
        GeData a = numberValue(type, 1.5);
        EXPECT_EQ(type.live, 1);
        GeData b = a;
        EXPECT_EQ(type.live, 2);
        // Each GeData owns a value of its own, so the two pointers differ although the numbers are
        // equal.
        EXPECT_NE(b.GetCustomDataType(4242), a.GetCustomDataType(4242));
        EXPECT_EQ(numberIn(b), 1.5);
        b = a;  // onto a value of the same type
        // The value b held before is freed when the new one arrives, so the count stays at 2.
        EXPECT_EQ(type.live, 2);
        b = GeData(3.0);
        EXPECT_EQ(type.live, 1);
        b = a;
        GeData moved = std::move(b);
        // The move hands b's value over without making a third: a and moved hold one each.
        EXPECT_EQ(type.live, 2);

        BaseContainer bc;
        bc.SetData(10, a);
        bc.SetData(11, a);
        EXPECT_EQ(type.live, 4);
        BaseContainer copy = bc;
        EXPECT_EQ(type.live, 6);
        BaseContainer outer;
        outer.SetContainer(1, copy);
        // SetContainer stores a copy of the container and so of both its values, which takes the
        // count from 6 to 8.
        EXPECT_EQ(type.live, 8);
        copy.RemoveData(10);
        bc.FlushAll();
        // One value goes with id 10 and two with the flush, 8 - 3 = 5: a, moved, one in copy and
        // two in outer.
        EXPECT_EQ(type.live, 5);
        outer = BaseContainer();
        EXPECT_EQ(type.live, 3);
        bc.SetData(10, a);
        bc.SetData(10, GeData(c4d::Long(1)));  // replaced by a Long
        // Setting the value raises the count to 4, and replacing it with a Long frees it again.
        EXPECT_EQ(type.live, 3);
    }
    EXPECT_EQ(type.live, 0);
}

TEST(HostCustomData, TheHeldValueIsAnsweredOnlyForItsType) {
    NumberType type;
    NumberType other(4343);
    const GeData d = numberValue(type, 2.0);
    EXPECT_EQ(d.GetType(), 4242);
    EXPECT_NE(d.GetCustomDataType(4242), nullptr);
    EXPECT_EQ(d.GetCustomDataType(4343), nullptr);
    // An ordinary Real answers null as well, so callers must check the pointer before using it.
    EXPECT_EQ(GeData(2.0).GetCustomDataType(4242), nullptr);
    EXPECT_EQ(d.GetCustomDataTypeClass(), &type);
    BaseContainer bc;
    bc.SetData(5, d);
    EXPECT_NE(bc.GetCustomDataType(5, 4242), nullptr);
    EXPECT_EQ(bc.GetCustomDataType(5, 4343), nullptr);
    EXPECT_EQ(bc.GetCustomDataType(6, 4242), nullptr);
    (void)other;
}

TEST(HostCustomData, ContainerEqualityFollowsCompare) {
    NumberType type;
    NumberType other(4343);
    BaseContainer a, b;
    a.SetData(1, numberValue(type, 1.0));
    b.SetData(1, numberValue(type, 1.0));
    EXPECT_TRUE(a == b);  // two values, equal by Compare
    b.SetData(1, numberValue(type, 2.0));
    EXPECT_FALSE(a == b);
    GeData foreign;
    foreign.SetCustomDataType(&other, number(1.0));
    b.SetData(1, foreign);
    EXPECT_FALSE(a == b);  // another type, although Compare would say equal
    // A plain Real of 1.0 is not equal to a custom value that holds 1.0, because the types differ.
    b.SetData(1, GeData(1.0));
    EXPECT_FALSE(a == b);
}

TEST(HostCustomData, ANullClassOrAFailedAllocStoresNothing) {
    NumberType type;
    GeData d(7.0);
    EXPECT_FALSE(d.SetCustomDataType(static_cast<c4d::CustomDataTypeClass*>(nullptr), number(1.0)));
    EXPECT_EQ(d.GetReal(), 7.0);
    type.failAlloc = true;
    EXPECT_FALSE(d.SetCustomDataType(&type, number(1.0)));
    // A failed set leaves the earlier content in place, so the 7.0 can still be read.
    EXPECT_EQ(d.GetReal(), 7.0);
    EXPECT_EQ(type.live, 0);

    // A copy the class cannot make leaves the copy empty.
    type.failAlloc = false;
    const GeData held = numberValue(type, 1.0);
    type.failAlloc = true;
    const GeData copy = held;
    EXPECT_EQ(copy.GetType(), c4d::DA_NIL);
    BaseContainer bc;
    bc.SetData(3, held);
    // The entry itself is still added, with an empty value. Its pointer is therefore not null,
    // unlike that of an absent id.
    EXPECT_EQ(bc.GetDataPointer(3)->GetType(), c4d::DA_NIL);
    EXPECT_EQ(type.live, 1);
}

TEST(HostCustomData, ContainersNestAsValues) {
    BaseContainer inner(77);
    inner.SetString(1, "one");
    BaseContainer outer;
    outer.SetContainer(2, inner);
    // The outer container already holds its own copy, so this change does not reach it.
    inner.SetString(1, "changed");
    EXPECT_EQ(outer.GetContainer(2).GetString(1), c4d::String("one"));
    EXPECT_EQ(outer.GetContainer(2).GetId(), 77);
    // GetContainerInstance gives access to the stored container itself, so the write is seen by
    // later reads. For an absent id it answers null, where GetContainer answers an empty
    // container.
    outer.GetContainerInstance(2)->SetLong(3, 9);
    EXPECT_EQ(outer.GetContainer(2).GetLong(3), 9);
    EXPECT_EQ(outer.GetData(2).GetType(), c4d::DA_CONTAINER);
    EXPECT_EQ(outer.GetContainerInstance(4), nullptr);
    EXPECT_EQ(outer.GetContainer(4).GetIndexId(0), c4d::NOTOK);
}

}  // namespace
