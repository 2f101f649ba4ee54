// The data tag as the placement makes it: in front of the other tags, with
// growth and index written by its Init.
#include <gtest/gtest.h>

#include "AdapterHost.h"

namespace {

TEST(SylvoTag, MadeInFrontWithGrowthOneAndIndexZeroAndTheNewestFoundFirst) {
    AdapterHost in;
    ASSERT_TRUE(in.tagRegistered);
    c4d::BaseObject* copy = in.null("copy");
    copy->MakeTag(c4d::Tphong);
    c4d::BaseTag* first = copy->MakeTag(SylvoTag::ID);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(copy->GetFirstTag(), first);
    const c4d::BaseContainer* data = first->GetDataInstance();
    EXPECT_EQ(data->GetReal(6000, -1.0), 1.0);
    EXPECT_EQ(data->GetLong(6001, -1), 0);
    EXPECT_EQ(data->GetDataPointer(6001)->GetType(), c4d::DA_LONG);
    for (c4d::Long id : {6002, 6003, 6004}) EXPECT_EQ(data->GetDataPointer(id), nullptr) << id;
    c4d::BaseTag* newest = copy->MakeTag(SylvoTag::ID);
    EXPECT_EQ(copy->GetTag(SylvoTag::ID, 0), newest);
    EXPECT_EQ(copy->GetTag(SylvoTag::ID, 1), first);
    c4d::BaseObject::Free(copy);
    EXPECT_TRUE(in.clean());
}

}  // namespace
