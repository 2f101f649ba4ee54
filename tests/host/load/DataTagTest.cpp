// The loaded plug-in's data tag, made on a host object as the placement makes
// it.
#include <gtest/gtest.h>

#include "PluginHarness.h"
#include "c4d/BaseObject.h"

namespace {

// Puts the tag twice on a host object that already has a phong tag, then checks its place in the
// tag list, its starting data and which of the two a lookup by type returns.
constexpr int32_t kSylvoTag = 1011272;

TEST(DataTag, MadeInFrontWithGrowthAndIndexAndFoundNewestFirst) {
    PluginHarness h;
    ASSERT_TRUE(h.openAndStart());
    c4d::BaseObject* copy = h.host.allocObject(c4d::Onull);
    copy->MakeTag(c4d::Tphong);
    c4d::BaseTag* older = copy->MakeTag(kSylvoTag);
    ASSERT_NE(older, nullptr);
    EXPECT_EQ(copy->GetFirstTag(), older);
    const c4d::BaseContainer* data = older->GetDataInstance();
    // The fallback of -1 differs from the expected value, so an entry that was never written fails
    // here.
    EXPECT_EQ(data->GetReal(6000, -1.0), 1.0);
    EXPECT_EQ(data->GetLong(6001, -1), 0);
    for (c4d::Long id : {6002, 6003, 6004}) EXPECT_EQ(data->GetDataPointer(id), nullptr) << id;
    c4d::BaseTag* newer = copy->MakeTag(kSylvoTag);
    EXPECT_EQ(copy->GetTag(kSylvoTag, 0), newer);
    EXPECT_EQ(copy->GetFirstTag(), newer);
    h.host.freeAtom(copy);
    EXPECT_TRUE(h.host.recorder.misuses.empty());
}

}  // namespace
