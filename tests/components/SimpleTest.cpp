/*
 * Pins down what the base component does when nothing overrides it, passing null for arguments its
 * defaults can do without. The last test covers a separate check, whether a link's transform
 * places a copy at all.
 */
#include "components/Simple.h"

#include <gtest/gtest.h>

#include "components/StandardLink.h"

using namespace sylvo;

TEST(Simple, EvaluateProducesStandardOutputOnlyWhenAsked) {
    Simple simple;
    // Bit 16 alone decides: 20 is 16 + 4 and still produces just 16, while 4 lacks the bit and
    // leaves the list empty.
    struct Case {
        int32_t mask;
        int32_t produced;
        size_t outputs;
    } cases[] = {{4, 0, 0}, {0, 0, 0}, {16, 16, 1}, {20, 16, 1}, {31, 16, 1}};
    for (const Case& c : cases) {
        std::vector<ComponentOutput> outputs;
        EXPECT_EQ(simple.evaluate(nullptr, nullptr, c.mask, &outputs, 1.0), c.produced) << c.mask;
        ASSERT_EQ(outputs.size(), c.outputs) << c.mask;
        if (c.outputs == 0) continue;
        const ComponentOutput& out = outputs[0];
        EXPECT_EQ(out.type, 16);
        EXPECT_FALSE(out.flag);
        ASSERT_EQ(out.links.size(), 1u);
        sylvo::test::expectStandardLink(out.links[0]);
    }
}

TEST(Simple, ListOutputTypesAppendsOneCodePerChild) {
    Simple simple;
    // The 7 already in the list shows that codes are appended, not written over it.
    std::vector<int32_t> types{7};
    EXPECT_TRUE(simple.listOutputTypes(nullptr, &types, 3));
    EXPECT_EQ(types, (std::vector<int32_t>{7, 16, 16, 16}));
    EXPECT_TRUE(simple.listOutputTypes(nullptr, &types, 0));
    EXPECT_EQ(types.size(), 4u);
}

TEST(Simple, DefaultsDoNothing) {
    Simple simple;
    EXPECT_EQ(simple.getName(), "Simple");
    EXPECT_TRUE(simple.initParams(nullptr, 100.0));
    EXPECT_FALSE(simple.usesLinkedGeometry(nullptr));
    EXPECT_EQ(simple.deformerKind(), 0);
    EXPECT_FALSE(simple.deformGeometry(nullptr, nullptr));
    EXPECT_FALSE(simple.deformPoints(nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(simple.modifyPaths(nullptr, nullptr, nullptr));
    EXPECT_FALSE(simple.contains(nullptr, {0, 0, 0}));
}

TEST(Simple, ZeroScaleLinkPlacesNothing) {
    Link link;
    EXPECT_TRUE(linkPlacesCopy(link));
    link.transform = Matrix4::scale(0.0);
    // The translation does not count: moved to (5, 5, 5), a zero-scaled link still places nothing.
    link.transform.setRow(3, {5, 5, 5});
    EXPECT_FALSE(linkPlacesCopy(link));
    // One entry of 2e-6 is enough to place a copy, while -1e-6 still counts as zero.
    link.transform(1, 2) = 2e-6;
    EXPECT_TRUE(linkPlacesCopy(link));
    link.transform(1, 2) = -1e-6;
    EXPECT_FALSE(linkPlacesCopy(link));
}
