#pragma once

#include <gtest/gtest.h>

#include "components/Link.h"

namespace sylvo::test {

// The one placement a plain standard output holds: the identity, no instance
// data, position 0, copy 0 of 1, growth, thickness and density 1, no points.
inline void expectStandardLink(const Link& link) {
    EXPECT_EQ(link.transform, Matrix4());
    EXPECT_FALSE(link.hasInstanceData);
    EXPECT_EQ(link.position, 0.0);
    EXPECT_EQ(link.index, 0);
    EXPECT_EQ(link.count, 1);
    EXPECT_EQ(link.growth, 1.0);
    EXPECT_EQ(link.thickness, 1.0);
    EXPECT_EQ(link.density, 1.0);
    EXPECT_TRUE(link.points.empty());
}

}  // namespace sylvo::test
