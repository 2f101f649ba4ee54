// Trunk frames walked along a trunk line: steps, knot aims and the roll.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "classic/SplinePath.h"
#include "classic/TreeFrames.h"

using namespace sylvo;

namespace {

void expectNear(const Vector& got, const Vector& want, double tolerance) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

SplinePath straightLine(double length) {
    SplinePath line;
    line.setPoint(0.0, {0, 0, 0});
    line.setPoint(0.5, {0, 0, 0.5 * length});
    line.setPoint(1.0, {0, 0, length});
    return line;
}

}  // namespace

TEST(BuildBranchFrames, StraightLineStepsBySampleShares) {
    // d_i = Δt × 20 × trunkLength / 20 without a tree path, × pathScale with
    // one, × oldFactor up to version 3.
    SplinePath treePath;
    treePath.setPoint(0.0, {0, 0, 0});
    treePath.setPoint(1.0, {0, 0, 1});
    struct Case {
        const char* name;
        uint16_t version;
        bool withPath;
        double expectedPerT;
    };
    const Case cases[] = {{"version 6", 6, false, 5.0},
                          {"version 4", 4, false, 5.0},
                          {"version 3 scales by the old factor", 3, false, 10.0},
                          {"a tree path takes the path scale", 6, true, 3.0 * 5.0 / 20.0}};
    const std::vector<KnotSample> samples{{0.0, true}, {0.1, false}, {0.3, true},
                                          {0.6, false}, {1.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<PathFrame> frames =
            buildBranchFrames(c.version, straightLine(4.0), samples,
                              c.withPath ? treePath : SplinePath(), 3.0, 5.0, 2.0);
        ASSERT_EQ(frames.size(), samples.size());
        for (size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i].t, samples[i].t);
            const Matrix4& m = frames[i].matrix;
            expectNear(m.row(0), {1, 0, 0}, 1e-7);
            expectNear(m.row(1), {0, 1, 0}, 1e-7);
            expectNear(m.row(2), {0, 0, 1}, 1e-7);
            expectNear(m.row(3), {0, 0, samples[i].t * c.expectedPerT}, 1e-6);
        }
    }
}

TEST(BuildBranchFrames, PointOnTheCurrentOriginKeepsTheFrame) {
    // The line stands still after t = 0.5: the last sample maps onto the
    // frame's origin and takes no step, whatever its share.
    SplinePath line;
    line.setPoint(0.0, {0, 0, 0});
    line.setPoint(0.5, {0, 1, 1});
    line.setPoint(1.0, {0, 1, 1});
    const std::vector<KnotSample> samples{{0.0, true}, {0.5, true}, {1.0, false}};
    const std::vector<PathFrame> frames = buildBranchFrames(6, line, samples, {}, 1.0, 20.0, 1.0);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].matrix, Matrix4());  // (0, 0, 0) is the start's own origin
    EXPECT_EQ(frames[2].matrix, frames[1].matrix);
    EXPECT_EQ(frames[2].t, 1.0);
}

TEST(BuildBranchFrames, CurvedLinesKeepFramesUprightAndAimed) {
    // On random lines each frame is orthonormal, its y axis is perpendicular
    // to world x (the roll), its origin advances d_i along the step from the
    // previous line point, and its z axis follows that step, or at a knot
    // with a knot after it the chord from the previous knot to the next one.
    std::mt19937 random(20404);
    std::uniform_real_distribution<double> coordinate(-1.0, 1.0);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        SplinePath line;
        Vector p(0, 0, 0);
        const int count = 6 + round % 5;
        for (int k = 0; k < count; ++k) {
            line.setPoint(static_cast<double>(k) / (count - 1), p);
            p += Vector(coordinate(random), coordinate(random), 1.0 + coordinate(random));
        }
        std::vector<KnotSample> samples;
        const int sampleCount = 12;
        for (int i = 0; i < sampleCount; ++i) {
            samples.push_back({static_cast<double>(i) / (sampleCount - 1), i == 0 || random() % 3 == 0});
        }
        const double trunkLength = 7.0;
        const std::vector<PathFrame> frames =
            buildBranchFrames(6, line, samples, {}, 1.0, trunkLength, 1.0);
        ASSERT_EQ(frames.size(), samples.size());

        std::vector<Vector> points;
        for (const KnotSample& s : samples) points.push_back(line.pointAt(s.t));
        for (size_t i = 1; i < frames.size(); ++i) {
            SCOPED_TRACE(i);
            const Matrix4& m = frames[i].matrix;
            for (int a = 0; a < 3; ++a) {
                for (int b = 0; b < 3; ++b) {
                    EXPECT_NEAR(dot(m.row(a), m.row(b)), a == b ? 1.0 : 0.0, 1e-4);
                }
            }
            EXPECT_NEAR(m(1, 0), 0.0, 1e-4);

            const Vector step = normalized(points[i] - points[i - 1]);
            const double advance = (samples[i].t - samples[i - 1].t) * trunkLength;
            expectNear(m.row(3) - frames[i - 1].matrix.row(3), step * advance, 1e-4);

            size_t next = i + 1;
            while (next < samples.size() && !samples[next].isKnot) ++next;
            size_t previous = 0;
            for (size_t k = 1; k < i; ++k) {
                if (samples[k].isKnot) previous = k;
            }
            const Vector aim = samples[i].isKnot && next < samples.size()
                                   ? normalized(points[next] - points[previous])
                                   : step;
            expectNear(m.row(2), aim, 1e-4);
        }
    }
}

TEST(BuildBranchFrames, NoSamplesNoFrames) {
    EXPECT_TRUE(buildBranchFrames(6, straightLine(1.0), {}, {}, 1.0, 1.0, 1.0).empty());
    // An empty line reads (0, 0, 0) everywhere: every frame stays at the start.
    const std::vector<PathFrame> frames =
        buildBranchFrames(6, SplinePath(), {{0.0, true}, {1.0, false}}, {}, 1.0, 1.0, 1.0);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].matrix, Matrix4());
}
