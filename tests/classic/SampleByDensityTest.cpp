// Branch positions placed by equal area under a density's control points.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "classic/TreeFrames.h"
#include "foundation/CapturedLog.h"
#include "foundation/Count.h"
#include "foundation/CurveParam.h"

using namespace sylvo;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

CurveParam constant(double y) { return CurveParam("id", 0.0, 2.0, y, y); }

struct DensityCase {
    const char* name;
    CurveParam density;
    uint16_t version;
    double count;
    double divisor;
    std::vector<double> expected;
};

}  // namespace

TEST(SampleByDensity, PositionsByEqualArea) {
    // The tree's default density: the polyline (0, 0), (0.5, 0.2), (1, 0.1),
    // area 0.125. Quarter areas solved by hand on each linear piece:
    // 0.2x² = 0.03125 gives x = √0.15625; from 0.5 on, 0.2d − 0.1d² = 0.0125,
    // 0.04375, 0.075 give d = 1 − √0.875, 0.25, 0.5.
    const CurveParam treeDefault(CurveInterpolation::Smooth, 0.0, 1.0, 0.0, 0.2, 0.1);
    // A ramp 2x has the running area x²: the x for the target a is √a.
    const CurveParam ramp("id", 0.0, 2.0, 0.0, 2.0);
    const DensityCase cases[] = {
        {"constant, version 6", constant(1.0), 6, 3, 1.0, {0, 0.25, 0.5, 0.75, 1.0}},
        {"divisor 2 halves n", constant(1.0), 6, 3, 2.0, {0, 0.5, 1.0}},
        {"version 3 ignores the divisor", constant(1.0), 3, 3, 2.0, {0, 0.25, 0.5, 0.75, 1.0}},
        {"version 3 ignores a zero divisor", constant(1.0), 3, 1, 0.0, {0, 0.5, 1.0}},
        {"version 4 uses the divisor", constant(1.0), 4, 1, 0.5, {0, 0.25, 0.5, 0.75, 1.0}},
        {"version 65535 is a new version", constant(1.0), 65535, 1, 0.5, {0, 0.25, 0.5, 0.75, 1.0}},
        {"tree default density", treeDefault, 6, 3, 1.0,
         {0, 0.39528470752104744, 0.5645856533065147, 0.75, 1.0}},
        // n = 2.5: N = 2 positions, at 0.4 and 0.8 of the area.
        {"n = 2.5", ramp, 6, 1.5, 1.0, {0, 0.6324555320336759, 0.8944271909999159}},
        {"count -1 gives n = 0", constant(1.0), 6, -1, 1.0, {}},
        {"n just below 1", constant(1.0), 6, -0.01, 1.0, {}},
        {"zero density", constant(0.0), 6, 3, 1.0, {}},
        // Only the control points count: the expression's constant 1 does not.
        {"expression-only density", CurveParam("x+1", 0.0, 2.0, 0.0, 0.0), 6, 3, 1.0, {}},
        {"divisor 0", constant(1.0), 6, 3, 0.0, {}},
        {"divisor 0 and count -1", constant(1.0), 6, -1, 0.0, {}},
        {"negative divisor", constant(1.0), 6, 3, -1.0, {}},
        {"NaN count", constant(1.0), 6, kNaN, 1.0, {}},
        {"infinite count", constant(1.0), 6, kInf, 1.0, {}},
    };
    for (const DensityCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> got = sampleByDensity(c.density, c.version, c.count, c.divisor);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-12) << i;
    }
}

TEST(SampleByDensity, HugeCountIsCappedAndStillSpansTheTrunk) {
    test::CapturedLog log;
    const std::vector<double> got = sampleByDensity(constant(1.0), 6, 1e12, 1.0);
    ASSERT_EQ(got.size(), static_cast<size_t>(kMaxElementCount) + 1);
    EXPECT_DOUBLE_EQ(got.back(), 1.0);
    EXPECT_NEAR(got[kMaxElementCount / 2], 0.5, 1e-12);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("W:", 0), 0u);
}
