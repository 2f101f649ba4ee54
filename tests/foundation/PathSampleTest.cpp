#include "foundation/PathSample.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "foundation/Count.h"

using sylvo::PathSample;
using sylvo::refineSamples;

TEST(RefineSamples, HandCountedCases) {
    const struct {
        std::vector<double> knots;
        int extra;
        std::vector<PathSample> expected;
    } cases[] = {
        {{}, 4, {}},
        {{0.3}, 4, {{0.3, true}}},
        {{0, 1}, 0, {{0, true}, {1, true}}},
        {{0, 0.5, 0.8}, -2, {{0, true}, {0.5, true}, {0.8, true}}},
        // 0.500005 of 4 gives 2 to the first interval, the last takes the other 2.
        {{0, 0.5, 1}, 4, {{0, true}, {1.0 / 6, false}, {2.0 / 6, false}, {0.5, true}, {4.0 / 6, false},
                          {5.0 / 6, false}, {1, true}}},
        // 0.250005 of 3 truncates to none; the last interval takes all three.
        {{0, 0.25, 1}, 3, {{0, true}, {0.25, true}, {0.4375, false}, {0.625, false}, {0.8125, false}, {1, true}}},
        // The first share 0.90001 truncates to 0 and its length is carried:
        // the second share is 2·0.900005 → 1, which leaves 1 for the last.
        {{0, 0.45, 0.9, 1}, 2, {{0, true}, {0.45, true}, {0.675, false}, {0.9, true}, {0.95, false}, {1, true}}},
        // The list ends with 1.0 even when the last knot is not 1.
        {{0, 0.5, 0.8}, 1, {{0, true}, {0.5, true}, {0.65, false}, {1.0, true}}},
    };
    for (const auto& c : cases) {
        const std::vector<PathSample> got = refineSamples(c.knots, c.extra);
        ASSERT_EQ(got.size(), c.expected.size()) << "extra " << c.extra;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].t, c.expected[i].t, 1e-12) << i;
            EXPECT_EQ(got[i].isKnot, c.expected[i].isKnot) << i;
        }
    }
}

TEST(RefineSamples, SharesFollowIntervalLengths) {
    // Every sample lands in an interval, in order, and all extra are placed.
    const std::vector<double> knots = {0, 0.1, 0.15, 0.4, 0.7, 0.71, 1};
    const std::vector<PathSample> got = refineSamples(knots, 57);
    ASSERT_EQ(got.size(), knots.size() + 57);
    size_t knotsSeen = 0;
    for (size_t i = 0; i < got.size(); ++i) {
        if (got[i].isKnot) ++knotsSeen;
        if (i > 0) {
            EXPECT_GT(got[i].t, got[i - 1].t) << i;
        }
    }
    EXPECT_EQ(knotsSeen, knots.size());
}

TEST(RefineSamples, HugeExtraIsCapped) {
    const std::vector<PathSample> got = refineSamples({0, 1}, INT_MAX);
    EXPECT_EQ(got.size(), static_cast<size_t>(sylvo::kMaxElementCount) + 2);
    EXPECT_TRUE(got.back().isKnot);
}
