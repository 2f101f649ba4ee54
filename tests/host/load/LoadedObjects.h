#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "PluginHarness.h"

// The plug-in ids of the library's seven objects.
inline constexpr int32_t kBranch = 1009761;
inline constexpr int32_t kPhyllotaxis = 1009762;
inline constexpr int32_t kHydra = 1010598;
inline constexpr int32_t kVariation = 1011514;
inline constexpr int32_t kCurvature = 1011291;
inline constexpr int32_t kTropism = 1011500;
inline constexpr int32_t kDeviation = 1015132;

// The library loaded and started. What the host holds after the start is
// the baseline: every test ends with the same live blocks and no object or
// tag left.
struct LoadedObjects : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(h.openAndStart());
        baseline = h.host.allocator.liveByLabel();
    }
    void TearDown() override { expectBaseline(); }
    void expectBaseline() {
        EXPECT_EQ(h.host.allocator.liveByLabel(), baseline);
        EXPECT_EQ(h.host.liveNodes(host::NodeKind::Object), 0u);
        EXPECT_EQ(h.host.liveNodes(host::NodeKind::Tag), 0u);
    }

    PluginHarness h;
    std::map<std::string, size_t> baseline;
};
