/*
 * Checks how Branch sweeps a profile curve along lists of Links into patches and end caps. A test
 * fills the rig's profile, builds Link outputs by hand, runs the sweep, and compares the recorded
 * tokens with lists assembled by the helpers; points and texture reals are then checked by index.
 * The recorder keeps everything written since the rig was made, so the table tests build a new rig
 * per case and the other tests index from the start of the stream.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BranchFixture.h"

using namespace sylvo;
using namespace sylvo::branch_test;

namespace {

// A square profile with exact corners, closed.
const std::vector<std::pair<Vector, double>> kSquare = {
    {Vector(1, 0, 0), 0.0}, {Vector(0, 1, 0), 0.25}, {Vector(-1, 0, 0), 0.5}, {Vector(0, -1, 0), 0.75}};

// Frames up the z axis at the given heights and positions, scaled by `scale`.
ComponentOutput framesAlongZ(const std::vector<double>& heights, const std::vector<double>& positions,
                             double scale, bool closed = false) {
    ComponentOutput output;
    output.type = OutputType::Geometry;
    output.flag = closed;
    for (size_t j = 0; j < heights.size(); ++j) {
        Link link;
        // Scale comes first in the product, so the height is not scaled: at scale 2 and height 1
        // the corner (1, 0, 0) lands on (2, 0, 1).
        link.transform = Matrix4::multiply(Matrix4::scale(scale),
                                           Matrix4::translation(Vector(0, 0, heights[j])));
        // Indexed by the heights, so `positions` must hold at least as many entries.
        link.position = positions[j];
        output.links.push_back(link);
    }
    return output;
}

// The tokens of a patch of (ku + 1) x (kv + 1) control points.
std::vector<std::string> patchTokens(int ku, int kv) {
    // `ku` and `kv` are last indices, not counts. The profile direction is written before the path
    // direction.
    std::vector<std::string> t{"begin 16"};
    for (int last : {ku, kv}) {
        t.push_back("i " + std::to_string(last + 1));
        t.push_back("i 2");
        t.push_back("[");
        t.push_back("i 0");
        // The integer list repeats its first and last value, giving last + 3 entries: for last = 4
        // it reads 0 0 1 2 3 4 4, and for last = 0 it is three zeros.
        for (int k = 0; k <= last; ++k) t.push_back("i " + std::to_string(k));
        t.push_back("i " + std::to_string(last));
        t.push_back("]");
        t.push_back("i 0");
        t.push_back("i " + std::to_string(last));
    }
    const size_t n = static_cast<size_t>((ku + 1) * (kv + 1));
    t.push_back("sub 1");
    t.push_back("[");
    t.insert(t.end(), n, "p");
    t.push_back("]");
    t.push_back("sub 2");
    t.push_back("[");
    // Two reals per point, the texture u and v, follow after all the points.
    t.insert(t.end(), 2 * n, "r");
    t.push_back("]");
    return t;
}

// Tokens of one cap with m outline points. A cap does not repeat its first corner, so the closed
// square gives m = 4 although its patch has five columns.
std::vector<std::string> capTokens(const char* name, int m) {
    std::vector<std::string> t{"begin 2", "begin 8", "sub 4", std::string("name ") + name,
                               "begin 9", "i 1", "[", "i " + std::to_string(m), "]", "sub 1", "["};
    t.insert(t.end(), static_cast<size_t>(m), "p");
    t.insert(t.end(), {"]", "sub 2", "["});
    t.insert(t.end(), static_cast<size_t>(2 * m), "r");
    t.insert(t.end(), {"]", "begin 3"});
    return t;
}

std::vector<std::string> joined(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A rig with a recorder and the profile already linked. Tests append the profile's segments after
// construction, and the sweep still sees them.
struct SweepRig : BranchRig {
    NamedTokenRecorder stream;
    SweepRig() { linkProfile(); }
    bool sweep(const std::vector<ComponentOutput>& outputs) {
        return branch.sweepProfile(&params, &stream, &outputs);
    }
};

}  // namespace

TEST(BranchSweep, PatchCarriesTheClosedProfileAlongTheFrames) {
    SweepRig rig;
    appendSegment(rig.profile.curve, kSquare, true);
    ASSERT_TRUE(rig.sweep({framesAlongZ({0, 1, 2}, {0, 0.5, 1}, 2.0)}));
    // Written out in full instead of taken from patchTokens, so the layout is pinned once
    // independently of that helper.
    const std::vector<std::string> expected = {
        "begin 16", "i 5", "i 2", "[", "i 0", "i 0", "i 1", "i 2", "i 3", "i 4", "i 4", "]", "i 0", "i 4",
        "i 3", "i 2", "[", "i 0", "i 0", "i 1", "i 2", "i 2", "]", "i 0", "i 2", "sub 1", "[",
        "p", "p", "p", "p", "p", "p", "p", "p", "p", "p", "p", "p", "p", "p", "p", "]", "sub 2", "[",
        "r", "r", "r", "r", "r", "r", "r", "r", "r", "r", "r", "r", "r", "r", "r",
        "r", "r", "r", "r", "r", "r", "r", "r", "r", "r", "r", "r", "r", "r", "r", "]"};
    EXPECT_EQ(rig.stream.text(), expected);
    // Five columns by three rows, with two reals for each point.
    ASSERT_EQ(rig.stream.points().size(), 15u);
    ASSERT_EQ(rig.stream.reals().size(), 30u);
    for (int j = 0; j < 3; ++j) {
        for (int k = 0; k < 5; ++k) {
            const Vector corner = kSquare[k % 4].first;  // the fifth column repeats the first
            // Points run along the profile first, then from frame to frame, so row j starts at
            // index 5j.
            expectNear(rig.stream.points()[j * 5 + k], corner * 2.0 + Vector(0, 0, j), 1e-15,
                       "row " + std::to_string(j) + " column " + std::to_string(k));
            // The repeated corner gets u = 1, not the 0 of the first column; otherwise the last
            // span would run the texture backwards from 0.75 to 0.
            EXPECT_DOUBLE_EQ(rig.stream.reals()[2 * (j * 5 + k)], k / 4.0);
            // The texture v is the Link's position, not its height: heights 0, 1, 2 give 0, 0.5,
            // 1.
            EXPECT_DOUBLE_EQ(rig.stream.reals()[2 * (j * 5 + k) + 1], j * 0.5);
        }
    }
}

TEST(BranchSweep, ShapeOfThePatchFollowsProfileAndPath) {
    // u count = profile points (+1 closed), v count = Links (+1 closed).
    struct Case {
        uint32_t profilePoints;
        bool profileClosed;
        size_t links;
        bool pathClosed;
        // Last column and row index: eight closed points give nine columns, so ku = 8, and five
        // open Links give kv = 4.
        int ku, kv;
    } cases[] = {
        {8, true, 5, false, 8, 4},
        {8, true, 5, true, 8, 5},
        {3, false, 5, false, 2, 4},
        {3, false, 1, false, 2, 0},  // a single Link gives a single row
        {1, false, 2, false, 0, 1},
    };
    for (const Case& c : cases) {
        SweepRig rig;
        appendSegment(rig.profile.curve, circlePoints(c.profilePoints, 1.0), c.profileClosed);
        std::vector<double> heights, positions;
        for (size_t j = 0; j < c.links; ++j) {
            heights.push_back(static_cast<double>(j));
            // Divided by the Link count, so the positions stay below 1 (0 to 0.8 for five Links)
            // and the v of 1 in a closing row has to come from the sweep itself.
            positions.push_back(static_cast<double>(j) / c.links);
        }
        ASSERT_TRUE(rig.sweep({framesAlongZ(heights, positions, 1.0, c.pathClosed)}));
        EXPECT_EQ(rig.stream.text(), patchTokens(c.ku, c.kv)) << c.profilePoints << " " << c.links;
        if (c.ku == 0) {
            EXPECT_EQ(rig.stream.reals()[0], 0.0);  // no span across the profile
        }
        if (c.pathClosed) {
            // The closing row repeats the first one and its texture v reaches 1.
            const size_t columns = static_cast<size_t>(c.ku + 1);
            // Index of the first point in the closing row: 5 * 9 = 45 for the closed circle on the
            // closed path.
            const size_t last = static_cast<size_t>(c.kv) * columns;
            for (size_t k = 0; k < columns; ++k) {
                expectNear(rig.stream.points()[last + k], rig.stream.points()[k], 0.0, "closing row");
                EXPECT_EQ(rig.stream.reals()[2 * (last + k) + 1], 1.0);
            }
        }
    }
}

TEST(BranchSweep, CapsCloseTheEndsOfAnOpenTube) {
    // Thickness linear from `base` at 0 to `tip` at 1; the last Link sits at
    // position `last`.
    struct Case {
        bool start, end;
        double base, tip, last;
        bool pathClosed;
        bool profileClosed;
        bool startCap, endCap;
    } cases[] = {
        {true, true, 1.0, 1.0, 1.0, false, true, true, true},
        {true, false, 1.0, 1.0, 1.0, false, true, true, false},
        {false, true, 1.0, 1.0, 1.0, false, true, false, true},
        {true, true, 0.0, 1.0, 1.0, false, true, false, true},   // no radius at the base
        {true, true, 1.0, 0.0, 1.0, false, true, true, false},   // none at the tip
        {true, true, 1.0, 0.0, 0.5, false, true, true, true},    // the last Link is halfway
        {true, true, 1.0, 1.0, 1.0, true, true, false, false},   // a closed path has no ends
        {true, true, 1.0, 1.0, 1.0, false, false, false, false}, // an open profile has no inside
    };
    for (const Case& c : cases) {
        SweepRig rig;
        // Without its last corner the square becomes a three-point open profile, hence ku = 2
        // below.
        const std::vector<std::pair<Vector, double>> open(kSquare.begin(), kSquare.end() - 1);
        appendSegment(rig.profile.curve, c.profileClosed ? kSquare : open, c.profileClosed);
        rig.params.setBool(Branch::capStart, c.start);
        rig.params.setBool(Branch::capEnd, c.end);
        // The sweep reads the thickness at the Link's position: with base 1 and tip 0, a last Link
        // at 0.5 still has thickness 0.5 and keeps its cap.
        rig.params.setCurve(Branch::thickness, CurveParam("id", -1.0, 2.0, c.base, c.tip));
        ASSERT_TRUE(rig.sweep({framesAlongZ({0, 1, 3}, {0, 0.25, c.last}, 1.0, c.pathClosed)}));
        // Closing adds one column or one row: the square has 4 + 1 columns, the closed path 3 + 1
        // rows.
        const int ku = c.profileClosed ? 4 : 2;
        const int kv = c.pathClosed ? 3 : 2;
        std::vector<std::vector<std::string>> parts{patchTokens(ku, kv)};
        // Caps follow the patch, start before end, and differ in their names.
        if (c.startCap) parts.push_back(capTokens("C1", 4));
        if (c.endCap) parts.push_back(capTokens("C2", 4));
        EXPECT_EQ(rig.stream.text(), joined(parts)) << c.start << c.end << c.base << c.tip << c.last;
    }
}

TEST(BranchSweep, EndCapRunsBackwardsAtTheLastFrame) {
    SweepRig rig;
    // An off-centre profile, so that the box of the texture coordinates shows.
    std::vector<std::pair<Vector, double>> quad = {
        {Vector(1, 1, 0), 0.0}, {Vector(3, 1, 0), 0.25}, {Vector(3, 2, 0), 0.5}, {Vector(1, 2, 0), 0.75}};
    appendSegment(rig.profile.curve, quad, true);
    rig.params.setBool(Branch::capStart, true);
    rig.params.setBool(Branch::capEnd, true);
    rig.params.setCurve(Branch::thickness, constantCurve(1.0));
    ComponentOutput output = framesAlongZ({0, 5}, {0, 1}, 1.0);
    // Half scale at the last frame tells the end cap's points apart from a mere copy of the start
    // cap's.
    output.links[1].transform = Matrix4::multiply(Matrix4::scale(0.5), Matrix4::translation(Vector(0, 0, 5)));
    ASSERT_TRUE(rig.sweep({output}));
    // 10 patch points, then 4 start cap points, then 4 end cap points.
    ASSERT_EQ(rig.stream.points().size(), 18u);
    // Texture coordinates place each corner in the profile's bounding box, x from 1 to 3 and y
    // from 1 to 2: the corner (3, 1) gives (1, 0).
    const double u[4] = {0, 1, 1, 0}, v[4] = {0, 0, 1, 1};
    const size_t capReals = 2 * 10;
    for (int i = 0; i < 4; ++i) {
        expectNear(rig.stream.points()[10 + i], quad[i].first, 0.0, "start cap");
        const int r = 3 - i;  // reverse profile order
        // The first end cap point is corner 3, (1, 2, 0), halved and lifted to (0.5, 1, 5).
        expectNear(rig.stream.points()[14 + i], quad[r].first * 0.5 + Vector(0, 0, 5), 1e-15, "end cap");
        EXPECT_DOUBLE_EQ(rig.stream.reals()[capReals + 2 * i], u[i]);
        EXPECT_DOUBLE_EQ(rig.stream.reals()[capReals + 2 * i + 1], v[i]);
        // Skips the start cap's eight reals. The coordinates are reversed along with the points,
        // so a corner keeps its texture place, and the half scale does not alter it.
        EXPECT_DOUBLE_EQ(rig.stream.reals()[capReals + 8 + 2 * i], u[r]);
        EXPECT_DOUBLE_EQ(rig.stream.reals()[capReals + 8 + 2 * i + 1], v[r]);
    }
}

TEST(BranchSweep, OnePatchPerOutputAndProfileSegmentInOrder) {
    SweepRig rig;
    appendSegment(rig.profile.curve, kSquare, true);
    appendSegment(rig.profile.curve, {{Vector(5, 0, 0), 0.0}, {Vector(6, 0, 0), 1.0}}, false);
    ComponentOutput second = framesAlongZ({10, 11}, {0, 1}, 1.0);
    ComponentOutput tip;  // other output types are passed over
    tip.type = OutputType::Tip;
    // One Link, so a sweep that wrongly took this output would add a patch.
    tip.links.resize(1);
    ASSERT_TRUE(rig.sweep({framesAlongZ({0, 1}, {0, 1}, 1.0), tip, second}));
    EXPECT_EQ(rig.stream.text(),
              joined({patchTokens(4, 1), patchTokens(1, 1), patchTokens(4, 1), patchTokens(1, 1)}));
    // Patches of 10, 4, 10 and 4 points start at 0, 10, 14 and 24: the outputs are the outer loop,
    // the profile segments the inner one.
    ASSERT_EQ(rig.stream.points().size(), 28u);
    expectNear(rig.stream.points()[0], Vector(1, 0, 0), 0.0, "path 0, profile 0");
    expectNear(rig.stream.points()[10], Vector(5, 0, 0), 0.0, "path 0, profile 1");
    expectNear(rig.stream.points()[14], Vector(1, 0, 10), 0.0, "path 1, profile 0");
    expectNear(rig.stream.points()[24], Vector(5, 0, 10), 0.0, "path 1, profile 1");
}

TEST(BranchSweep, NeedsAProfileSpline) {
    SweepRig rig;
    const std::vector<ComponentOutput> outputs{framesAlongZ({0, 1}, {0, 1}, 1.0)};
    // Replaces the link made by the rig's constructor. A missing or unsuitable object is a
    // failure, while a spline with nothing in it is a success that writes nothing.
    rig.params.geometryLink = nullptr;
    EXPECT_FALSE(rig.sweep(outputs));
    PlaneTarget notASpline(0.0);
    rig.params.geometryLink = &notASpline;
    EXPECT_FALSE(rig.sweep(outputs));
    rig.params.geometryLink = &rig.profile;  // a spline without segments
    EXPECT_TRUE(rig.sweep(outputs));
    // The recorder was not reset between the calls, so this also shows that the two failed sweeps
    // wrote nothing.
    EXPECT_TRUE(rig.stream.tokens.empty());
}
