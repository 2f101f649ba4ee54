/*
 * Checks the conversion of floating-point numbers to integers that clamps at the target type's
 * limits, and the count limiter built for element counts, which logs a warning when it cuts a
 * count down. The second test routes the engine's log into a local logger and detaches it before
 * reading the warnings.
 */
#include "foundation/Count.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "foundation/Log.h"

namespace {

struct WarningCounter : sylvo::Logger {
    std::vector<std::string> warnings;
    void error(const std::string&) override {}
    void warning(const std::string& t) override { warnings.push_back(t); }
    void info(const std::string&) override {}
    void debug(const std::string&) override {}
    void message(const std::string&) override {}
};

}  // namespace

TEST(Count, SaturatingCastTable) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double in;
        int32_t out;
    } cases[] = {
        {0.0, 0},
        {2.9, 2},
        {-2.9, -2},
        {std::nan(""), 0},
        {inf, INT32_MAX},
        {-inf, INT32_MIN},
        {3e9, INT32_MAX},
        {-3e9, INT32_MIN},
        {2147483647.0, INT32_MAX},
        {2147483646.5, 2147483646},
    };
    for (const Case& c : cases) EXPECT_EQ(sylvo::saturatingCast<int32_t>(c.in), c.out) << c.in;
    EXPECT_EQ(sylvo::saturatingCast<int64_t>(1e300), std::numeric_limits<int64_t>::max());
    // A double cannot hold 2^63 - 1; the literal rounds up to 2^63, one past the int64_t range, so
    // the result has to come from clamping.
    EXPECT_EQ(sylvo::saturatingCast<int64_t>(9223372036854775807.0),
              std::numeric_limits<int64_t>::max());
    EXPECT_EQ(sylvo::saturatingCast<uint32_t>(-5.0), 0u);
    EXPECT_EQ(sylvo::saturatingCast<uint8_t>(300.0), 255);
}

TEST(Count, CapLimitsCountsAndWarns) {
    WarningCounter logger;
    sylvo::setLogSink(&logger);
    EXPECT_EQ(sylvo::cappedCount(12.7, "Elements"), 12);
    EXPECT_EQ(sylvo::cappedCount(-4.0, "Elements"), 0);
    EXPECT_EQ(sylvo::cappedCount(std::nan(""), "Elements"), 0);
    EXPECT_TRUE(logger.warnings.empty());
    EXPECT_EQ(sylvo::cappedCount(std::numeric_limits<double>::infinity(), "Elements"),
              sylvo::kMaxElementCount);
    EXPECT_EQ(sylvo::cappedCount(int64_t{5000000}, "Arms"), sylvo::kMaxElementCount);
    // Detached before the ASSERT below, which returns from the test on failure and would leave the
    // sink pointing at a dead local.
    sylvo::setLogSink(nullptr);
    ASSERT_EQ(logger.warnings.size(), 2u);
    EXPECT_NE(logger.warnings[1].find("Arms"), std::string::npos);
}
