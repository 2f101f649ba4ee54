/*
 * Checks that Deviation turns a path at its nodes and carries what lies beyond a node along as a
 * rigid piece. fillLines lays straight segments into a RecordingPath and deviationParams supplies
 * a node count with flat curves; modifyPaths then rewrites the path in place, and the tests
 * compare its points with positions worked out by hand. The number of writes matters too, because
 * it tells a path left alone from one written back unchanged. The random test drops the hand
 * values and compares distances, with node places solved independently of the deformer.
 */
#include "components/Deviation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "components/RecordingPath.h"
#include "foundation/CurveParam.h"
#include "foundation/ParamSet.h"
#include "foundation/SplineCurve.h"

using namespace sylvo;
using sylvo::test::expectPoints;
using sylvo::test::RecordingPath;

namespace {

constexpr double kHalfPi = 1.5707963267948966;

// Open segments of `step` * (0, 0, i) or along `direction`, one per entry of
// `counts`, shifted by `offsets`, at the parameters i / (count - 1).
void fillLines(RecordingPath& path, const std::vector<uint32_t>& counts,
               const std::vector<Vector>& directions, const std::vector<Vector>& offsets) {
    uint32_t total = 0;
    for (uint32_t c : counts) total += c;
    path.resize(total, static_cast<uint32_t>(counts.size()));
    // The point index runs on across segments: with counts {5, 5} the second segment starts at
    // point 5. directions and offsets are read per segment, so they must be as long as counts.
    uint32_t index = 0;
    for (uint32_t s = 0; s < counts.size(); ++s) {
        for (uint32_t i = 0; i < counts[s]; ++i) {
            // The parameter restarts in each segment and needs a count of at least 2, or the
            // division is 0 / 0. Five points get 0, 0.25, 0.5, 0.75 and 1.
            path.setPoint(index++, offsets[s] + directions[s] * i, static_cast<double>(i) / (counts[s] - 1));
        }
        path.setSegment(s, counts[s], false);
    }
    // Cleared after the setup, so that the tallies the tests read cover modifyPaths alone.
    path.resetCounts();
}

// Equal end values make the curve flat, so the result does not depend on where it is read. The
// values used here, 5e-7 up to pi/2, lie well inside the range of -10 to 10.
CurveParam constant(double value) { return CurveParam("id", -10.0, 10.0, value, value); }

// The flat density spaces the nodes evenly, node j of n at j / (n + 1): one node sits at 0.5, two
// at 1/3 and 2/3. Tests that need another density or a varying curve set it again afterwards.
ParamSet deviationParams(double n, double screw, double angle) {
    ParamSet params;
    params.setReal(Deviation::nodeCount, n);
    params.setCurve(Deviation::nodeDistribution, constant(1.0));
    params.setCurve(Deviation::nodeScrew, constant(screw));
    params.setCurve(Deviation::angle, constant(angle));
    return params;
}

// sin 0.5 and cos 0.5: a point d ahead of a node tips to d·(0, s, c) in the
// node's frame; two nodes compose as worked out by hand (the second node's
// turn first, then the first node's).
const double s5 = std::sin(0.5);
const double c5 = std::cos(0.5);

}  // namespace

TEST(Deviation, DefaultsAndIdentity) {
    Deviation deviation;
    ParamSet params;
    ASSERT_TRUE(deviation.initParams(&params, 100.0));
    const CurveParam* angle = params.getCurve(Deviation::angle);
    ASSERT_NE(angle, nullptr);
    EXPECT_EQ(angle->getMin(), 0.0);
    EXPECT_DOUBLE_EQ(angle->getMax(), M_PI);
    // Read away from both ends, so a default that sloped would show.
    EXPECT_DOUBLE_EQ(angle->evaluate(0.7), M_PI / 4);
    EXPECT_EQ(deviation.getName(), "Deviation");
    EXPECT_EQ(deviation.deformerKind(), DeformerKind::PathModifier);
}

// The point counts put each node exactly on a path point: with 5 points node 0.5 is point 2, with
// 7 points the nodes are points 2 and 4. That point is the pivot, so its own node does not move
// it. In the two-node case point 5 lies one step past the second pivot at a summed angle of 1.0,
// so its y is 2 sin 0.5 + sin 1.0, written as s5 * c5 + c5 * s5.
TEST(Deviation, TurnsThePathAtEachNode) {
    const Vector up{0, 0, 1};
    struct Case {
        const char* what;
        double n;
        double screw;
        uint32_t points;
        Vector direction;
        std::vector<Vector> expected;
    } cases[] = {
        {"one node, side 0", 1, 0.0, 5, up,
         {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, s5, 2 + c5}, {0, 2 * s5, 2 + 2 * c5}}},
        {"one node, side pi/2", 1, kHalfPi, 5, up,
         {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {s5, 0, 2 + c5}, {2 * s5, 0, 2 + 2 * c5}}},
        // Along +X the node frame has x = (0, 0, -1), y = (0, 1, 0), z = (1, 0, 0).
        {"one node, path along +X", 1, 0.0, 5, {1, 0, 0},
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2 + c5, s5, 0}, {2 + 2 * c5, 2 * s5, 0}}},
        {"two nodes", 2, 0.0, 7, up,
         {{0, 0, 0},
          {0, 0, 1},
          {0, 0, 2},
          {0, s5, 2 + c5},
          {0, 2 * s5, 2 + 2 * c5},
          {0, 2 * s5 + s5 * c5 + c5 * s5, 2 + 2 * c5 + c5 * c5 - s5 * s5},
          {0, 2 * s5 + 2 * (s5 * c5 + c5 * s5), 2 + 2 * c5 + 2 * (c5 * c5 - s5 * s5)}}},
    };
    for (const Case& c : cases) {
        ParamSet params = deviationParams(c.n, c.screw, 0.5);
        RecordingPath path;
        fillLines(path, {c.points}, {c.direction}, {{0, 0, 0}});
        EXPECT_TRUE(Deviation().modifyPaths(&params, &path, nullptr)) << c.what;
        expectPoints(path, c.expected, 1e-12, c.what);
        // One write per point, including the points ahead of the first node, which do not move.
        EXPECT_EQ(path.writes, static_cast<int>(c.points)) << c.what;
        EXPECT_EQ(path.finishes, 0) << c.what;
    }
}

// The second segment pivots at (5, 0, 4), its own parameter 0.5, and inherits no turn from the
// first. Its steps are 2 long, so the point after the pivot tips by 2 * s5 instead of s5.
TEST(Deviation, EachSegmentHasItsOwnNodes) {
    ParamSet params = deviationParams(1, 0.0, 0.5);
    RecordingPath path;
    fillLines(path, {5, 5}, {{0, 0, 1}, {0, 0, 2}}, {{0, 0, 0}, {5, 0, 0}});
    EXPECT_TRUE(Deviation().modifyPaths(&params, &path, nullptr));
    expectPoints(path,
                 {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, s5, 2 + c5}, {0, 2 * s5, 2 + 2 * c5},
                  {5, 0, 0}, {5, 0, 2}, {5, 0, 4}, {5, 2 * s5, 4 + 2 * c5}, {5, 4 * s5, 4 + 4 * c5}},
                 1e-12, "two segments");
}

// Without the branch's values there is nothing to bend by: nothing is written.
TEST(Deviation, MissingInputsLeaveThePathAlone) {
    struct Case {
        const char* what;
        int64_t missing;
    } cases[] = {{"node count", Deviation::nodeCount},
                 {"distribution", Deviation::nodeDistribution},
                 {"screw", Deviation::nodeScrew},
                 {"angle", Deviation::angle}};
    for (const Case& c : cases) {
        // The curves are copied from a full set, so exactly one input is absent in each pass. The
        // call still returns true; only the zero writes show that it did nothing.
        ParamSet full = deviationParams(1, 0.0, 0.5);
        ParamSet params;
        if (c.missing != Deviation::nodeCount) params.setReal(Deviation::nodeCount, 1);
        for (int64_t id : {Deviation::nodeDistribution, Deviation::nodeScrew, Deviation::angle}) {
            if (id != c.missing) params.setCurve(id, *full.getCurve(id));
        }
        RecordingPath path;
        fillLines(path, {5}, {{0, 0, 1}}, {{0, 0, 0}});
        EXPECT_TRUE(Deviation().modifyPaths(&params, &path, nullptr)) << c.what;
        EXPECT_EQ(path.writes, 0) << c.what;
        EXPECT_EQ(path.finishes, 0) << c.what;
    }
}

// No node: every point is written back where it was.
TEST(Deviation, NoNodesWritesThePointsBack) {
    struct Case {
        const char* what;
        double n;
        double density;
    } cases[] = {{"n below 1", 0.7, 1.0},
                 {"negative n", -3.0, 1.0},
                 {"n not a number", std::numeric_limits<double>::quiet_NaN(), 1.0},
                 {"no density", 3.0, 5e-7}};
    for (const Case& c : cases) {
        ParamSet params = deviationParams(c.n, 0.0, 0.5);
        params.setCurve(Deviation::nodeDistribution, constant(c.density));
        RecordingPath path;
        fillLines(path, {5}, {{0, 0, 1}}, {{0, 0, 0}});
        EXPECT_TRUE(Deviation().modifyPaths(&params, &path, nullptr)) << c.what;
        expectPoints(path, {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}}, 0.0, c.what);
        // Unlike the missing inputs above, this case does write, and the zero tolerance demands
        // the exact old positions.
        EXPECT_EQ(path.writes, 5) << c.what;
    }
}

// Between two nodes the path moves as one rigid block: over random paths,
// node counts and curves, the distances within each block stay as they were.
// The blocks come from the node places of a linear density y0 + (y1 - y0)x,
// solved here in closed form.
TEST(Deviation, BlocksBetweenNodesMoveRigidly) {
    std::mt19937 rng(4357);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_real_distribution<double> coord(-2.0, 2.0);
    for (int trial = 0; trial < 200; ++trial) {
        // n keeps its fraction: it gives 0 to 5 whole nodes, but the spacing divides by n + 1, so
        // n = 2.5 puts two nodes at 1/3.5 and 2/3.5 of the measure.
        const double n = 6.0 * unit(rng);
        const double y0 = 0.2 + unit(rng), y1 = 0.2 + unit(rng);
        const double whole = (y0 + y1) / 2;
        std::vector<double> nodes;
        for (int j = 1; j <= static_cast<int>(n); ++j) {
            // y0 x + (y1 - y0) x^2 / 2 = j whole / (n + 1)
            const double a = (y1 - y0) / 2, target = j * whole / (n + 1);
            // The positive root of a x^2 + y0 x = target; a nearly flat density would divide by
            // almost 0 and is solved as a line. With y0 = 0.5, y1 = 1 and one node, a = 0.25 and
            // target = 0.375 give x = 0.581.
            nodes.push_back(std::fabs(a) < 1e-12 ? target / y0
                                                 : (-y0 + std::sqrt(y0 * y0 + 4 * a * target)) / (2 * a));
        }
        const uint32_t count = 3 + static_cast<uint32_t>(20 * unit(rng));
        std::vector<double> u;
        while (u.size() < count) {
            const double x = unit(rng);
            bool nearNode = false;
            // A point this close to a node could fall on either side of it through rounding, so it
            // is drawn again.
            for (double node : nodes) nearNode = nearNode || std::fabs(x - node) < 1e-6;
            if (!nearNode) u.push_back(x);
        }
        std::sort(u.begin(), u.end());
        RecordingPath path;
        path.resize(count, 1);
        std::vector<Vector> before;
        Vector p{coord(rng), coord(rng), coord(rng)};
        for (uint32_t i = 0; i < count; ++i) {
            p = p + Vector(coord(rng), coord(rng), coord(rng));
            before.push_back(p);
            path.setPoint(i, p, u[i]);
        }
        path.setSegment(0, count, false);

        ParamSet params = deviationParams(n, 0.0, 0.0);
        params.setCurve(Deviation::nodeDistribution, CurveParam("id", 0.0, 2.0, y0, y1));
        params.setCurve(Deviation::nodeScrew, CurveParam("id", -7, 7, coord(rng) * 3, coord(rng) * 3));
        params.setCurve(Deviation::angle, CurveParam("id", -4, 4, coord(rng), coord(rng)));
        ASSERT_TRUE(Deviation().modifyPaths(&params, &path, nullptr));

        auto block = [&](double x) {
            // Counts the nodes at or before x; two points with the same count have no node between
            // them and must keep their distance.
            int k = 0;
            for (double node : nodes) k += node <= x ? 1 : 0;
            return k;
        };
        for (uint32_t i = 0; i < count; ++i) {
            for (uint32_t j = i + 1; j < count; ++j) {
                if (block(u[i]) != block(u[j])) continue;
                const Vector a = path.points()[i].position, b = path.points()[j].position;
                EXPECT_NEAR(length(b - a), length(before[j] - before[i]), 1e-11)
                    << "trial " << trial << " points " << i << ", " << j;
            }
            // Nothing turns the points before the first node, so they are compared exactly,
            // without a tolerance.
            if (block(u[i]) == 0) {
                EXPECT_EQ(path.points()[i].position, before[i]) << trial;
            }
            EXPECT_EQ(path.points()[i].u, u[i]);
        }
    }
}
