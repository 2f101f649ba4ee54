// The data tag as the placement makes it: in front of the other tags, with
// growth and index written by its Init.
#include <gtest/gtest.h>

#include "AdapterHost.h"

namespace {

TEST(SylvoTag, MadeInFrontWithGrowthOneAndIndexZeroAndTheNewestFoundFirst) {
    AdapterHost in;
    ASSERT_TRUE(in.tagRegistered);
    c4d::BaseObject* copy = in.null("copy");
    // Another tag is put on the object first, so the check for the front position means more than
    // being the only tag.
    copy->MakeTag(c4d::Tphong);
    c4d::BaseTag* first = copy->MakeTag(SylvoTag::ID);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(copy->GetFirstTag(), first);
    const c4d::BaseContainer* data = first->GetDataInstance();
    // The defaults of -1 differ from the expected values, so a missing entry would fail here
    // instead of passing unnoticed.
    EXPECT_EQ(data->GetReal(6000, -1.0), 1.0);
    EXPECT_EQ(data->GetLong(6001, -1), 0);
    EXPECT_EQ(data->GetDataPointer(6001)->GetType(), c4d::DA_LONG);
    // A null pointer means that the entry is absent, which reading it with a default could not
    // tell from a stored value.
    for (c4d::Long id : {6002, 6003, 6004}) EXPECT_EQ(data->GetDataPointer(id), nullptr) << id;
    c4d::BaseTag* newest = copy->MakeTag(SylvoTag::ID);
    EXPECT_EQ(copy->GetTag(SylvoTag::ID, 0), newest);
    EXPECT_EQ(copy->GetTag(SylvoTag::ID, 1), first);
    c4d::BaseObject::Free(copy);
    EXPECT_TRUE(in.clean());
}

TEST(SylvoTag, ACopyOfATaggedObjectCarriesClonesOfItsTagsInTheirOrder) {
    AdapterHost in;
    c4d::BaseObject* object = in.null("object");
    c4d::BaseTag* older = object->MakeTag(SylvoTag::ID);
    // The marks 1 and 2 tell later which original each clone was made from.
    older->GetDataInstance()->SetLong(6001, 1);
    c4d::BaseTag* newer = object->MakeTag(SylvoTag::ID);
    newer->GetDataInstance()->SetLong(6001, 2);
    auto* copy = static_cast<c4d::BaseObject*>(object->GetClone(c4d::COPYFLAGS_0, nullptr));
    ASSERT_NE(copy, nullptr);
    c4d::BaseTag* first = copy->GetTag(SylvoTag::ID, 0);
    ASSERT_NE(first, nullptr);
    // The copy has to own a separate tag with node data of its own, not share the original's.
    EXPECT_NE(first, newer);
    EXPECT_NE(first->GetNodeData(), nullptr);
    EXPECT_EQ(first->GetDataInstance()->GetLong(6001), 2);
    // The tag made last stands first, so the clones must read 2 and then 1. Cloning by inserting
    // each tag in front would reverse them.
    EXPECT_EQ(copy->GetTag(SylvoTag::ID, 1)->GetDataInstance()->GetLong(6001), 1);
    EXPECT_EQ(first->GetDataInstance()->GetReal(6000), 1.0);
    c4d::BaseObject::Free(copy);
    c4d::BaseObject::Free(object);
    EXPECT_TRUE(in.clean());
}

}  // namespace
