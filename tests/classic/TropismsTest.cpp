// Tropisms tilt a chain of frames up or down, frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "classic/SplinePath.h"
#include "classic/TreeFrames.h"
#include "foundation/CurveParam.h"

using namespace sylvo;

namespace {

// Both ends of the curve are y, so it reads y wherever it is evaluated. The range of ±10 holds the
// 7 used below, so the limit to 1 seen there is not the curve's own.
CurveParam constant(double y) { return CurveParam("id", -10.0, 10.0, y, y); }

// Eleven frames 0.1 apart along z, t = i / 10.
std::vector<PathFrame> straightChain() {
    std::vector<PathFrame> frames;
    for (int i = 0; i <= 10; ++i) {
        frames.push_back({i / 10.0, Matrix4::translation({0, 0, i * 0.1})});
    }
    return frames;
}

// A base that lays the chain's z axis along world x.
Matrix4 horizontal() { return Matrix4::rotateY(1.5707963267948966); }

// The frame is applied first and the base second, and row 3 of the product is the frame's origin
// in world space. Under horizontal() the last frame, at (0, 0, 1), lands near (1, 0, 0), so an
// untilted chain has height 0 throughout.
double worldHeight(const PathFrame& f, const Matrix4& base) {
    return Matrix4::multiply(f.matrix, base).row(3).z;
}

}  // namespace

TEST(ApplyTropisms, UpRaisesAndDownLowersAHorizontalChain) {
    const Matrix4 base = horizontal();
    ASSERT_NEAR(base.transformDirection({0, 0, 1}).x, 1.0, 1e-12);
    const std::vector<PathFrame> before = straightChain();
    struct Case {
        const char* name;
        double up, down;
        // Multiplying by this sign lets one set of bounds serve both directions: a drop of −0.2
        // under "down" becomes +0.2.
        double tipSign;
    };
    const Case cases[] = {{"up", 0.5, 0.0, +1}, {"down", 0.0, 0.5, -1}, {"up beyond 1 clamps", 7, 0, +1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // applyTropisms changes the frames in place, so each case needs a fresh chain.
        std::vector<PathFrame> frames = straightChain();
        EXPECT_TRUE(applyTropisms(constant(c.up), constant(c.down), frames, base, 1.0, 1.0));
        ASSERT_EQ(frames.size(), before.size());
        for (size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i].t, before[i].t);
            const double rise = worldHeight(frames[i], base) - worldHeight(before[i], base);
            EXPECT_GE(rise * c.tipSign, -1e-6) << i;
        }
        // A chain that never moved would pass the loop above, since a rise of 0 meets its bound;
        // this one demands a real bend at the tip.
        EXPECT_GT(c.tipSign * (worldHeight(frames.back(), base) - worldHeight(before.back(), base)),
                  0.01);
        // The steps keep their lengths: the chain bends, it does not stretch.
        for (size_t i = 1; i < frames.size(); ++i) {
            EXPECT_NEAR(length(frames[i].matrix.row(3) - frames[i - 1].matrix.row(3)), 0.1, 1e-6);
        }
    }
    // Clamped to 1: an up of 7 bends as far as an up of 1.
    std::vector<PathFrame> seven = straightChain(), one = straightChain();
    applyTropisms(constant(7), constant(0), seven, base, 1.0, 1.0);
    applyTropisms(constant(1), constant(0), one, base, 1.0, 1.0);
    // Exact equality can be asked for because, once 7 is cut to 1, both runs do the same
    // arithmetic on the same numbers.
    EXPECT_EQ(seven.back().matrix, one.back().matrix);
}

TEST(ApplyTropisms, NothingToTiltLeavesTheChain) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The root of a negative number is NaN for x below 1; at x = 1 it is 0, which tilts nothing
    // either.
    const CurveParam nanCurve("sqrt(x-1)", -1, 1, 0, 0);
    struct Case {
        const char* name;
        CurveParam up, down;
        double scale, amount;
        // True where the scale is unusable and the matrices must come back bit for bit; false
        // where rounding of up to 1e-6 per element is accepted.
        bool exact;
    };
    const Case cases[] = {
        {"zero curves", constant(0), constant(0), 1.0, 1.0, false},
        {"zero amount", constant(1), constant(1), 1.0, 0.0, false},
        {"NaN curve values count as 0", nanCurve, nanCurve, 1.0, 1.0, false},
        {"scale 0", constant(1), constant(0), 0.0, 1.0, true},
        {"scale below 1e-8", constant(1), constant(0), 1e-9, 1.0, true},
        {"NaN scale", constant(1), constant(0), nan, 1.0, true},
        {"infinite scale", constant(1), constant(0), std::numeric_limits<double>::infinity(), 1.0,
         true},
    };
    // The base both turns and moves, so frames left in world space by mistake would differ from
    // the originals.
    const Matrix4 base = Matrix4::multiply(horizontal(), Matrix4::translation({2, 3, 4}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PathFrame> frames = straightChain();
        // The turn is the left factor, so frame 3 keeps its origin and only its axes change. The
        // copy is taken afterwards, which makes this odd orientation part of what must survive.
        frames[3].matrix = Matrix4::multiply(Matrix4::rotateX(0.3), frames[3].matrix);
        const std::vector<PathFrame> before = frames;
        // The result is true even when the scale rules out any tilt, so true does not mean that
        // the frames changed.
        EXPECT_TRUE(applyTropisms(c.up, c.down, frames, base, c.scale, c.amount));
        for (size_t i = 0; i < frames.size(); ++i) {
            for (int e = 0; e < 16; ++e) {
                if (c.exact) {
                    EXPECT_EQ(frames[i].matrix.m[e], before[i].matrix.m[e]);
                } else {
                    EXPECT_NEAR(frames[i].matrix.m[e], before[i].matrix.m[e], 1e-6);
                }
            }
        }
    }
    std::vector<PathFrame> none;
    EXPECT_TRUE(applyTropisms(constant(1), constant(1), none, base, 1.0, 1.0));
}

TEST(ApplyTropisms, CurvesAreReadAtTOverScale) {
    // An up of 1 only from u = 1/1.9 on: with scale 2 no frame (u ≤ 0.5)
    // tilts, with scale 1 the upper half does.
    const CurveParam late("floor(u*1.9)", 0, 1, 0, 0);
    std::vector<PathFrame> frames = straightChain();
    const std::vector<PathFrame> before = frames;
    // The last frame reads u = 1/2, and floor(0.95) is 0. With scale 1 below, the frame at t = 0.6
    // reads floor(1.14) = 1.
    applyTropisms(late, constant(0), frames, horizontal(), 2.0, 1.0);
    for (size_t i = 0; i < frames.size(); ++i) {
        for (int e = 0; e < 16; ++e) EXPECT_NEAR(frames[i].matrix.m[e], before[i].matrix.m[e], 1e-6);
    }
    // The same frames can be used again because the loop has just shown them unchanged to within
    // 1e-6.
    applyTropisms(late, constant(0), frames, horizontal(), 1.0, 1.0);
    EXPECT_GT(worldHeight(frames.back(), horizontal()), 0.01);
}
