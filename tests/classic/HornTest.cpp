// The classic horn: its spine, its swept cross-section and its placements.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "classic/ClassicFixture.h"
#include "classic/ClassicHorn.h"
#include "classic/ClassicSimple.h"
#include "components/SurfaceMeasure.h"
#include "components/TokenRecorder.h"
#include "foundation/CapturedLog.h"
#include "foundation/Count.h"
#include "foundation/MemoryMesh.h"
#include "foundation/ParamsWithout.h"
#include "foundation/PolygonStream.h"
#include "foundation/SplineFunctions.h"

using namespace sylvo;
using classic_test::constant;
using classic_test::expectNear;
using classic_test::turnZ;

namespace {

constexpr double kPi = 3.141592653589793;

// A horn at its defaults with every curve set, straight up along z, the
// alignment off and an open two-point profile from (1, 0) to (2, 0).
struct HornRig {
    ClassicHorn horn;
    test::ParamsWithout params;
    classic_test::ProfileProxy profile;
    test::TokenRecorder stream;
    std::vector<ComponentOutput> outputs;

    HornRig() {
        // Has to come first: it writes the defaults that the following lines replace.
        horn.initParams(&params, 1.0);
        params.setReal(20105, 0.0);
        // Four segments give five frames. With a length of 2 and smooth on, they stand 0.5 apart.
        params.setReal(HornParam::Segments, 4);
        params.setReal(HornParam::Length, 2);
        params.setReal(HornParam::AdvanceScale, 1);
        params.setBool(HornParam::Top, false);
        params.setCurve(HornParam::Radius, constant(1));
        for (int64_t id : {HornParam::TurnX, HornParam::TurnY, HornParam::TurnZ, HornParam::AdvanceX,
                           HornParam::AdvanceY, HornParam::Screw, HornParam::Flap}) {
            params.setCurve(id, constant(0));
        }
        params.setCurve(HornParam::AdvanceZ, constant(1));
        params.setCurve(HornParam::Scale, constant(1));
        profile.curve.resize(2, 1);
        profile.curve.setSegment(0, 2, false);
        profile.curve.setPoint(0, {1, 0, 0}, 0.0);
        profile.curve.setPoint(1, {2, 0, 0}, 1.0);
        // This points into the rig itself, so a copied or moved rig would still refer to the
        // profile of the first one.
        params.geometryLink = &profile;
    }

    // The default mask 28 is 4 + 8 + 16. The outputs are cleared before each run, but the tokens
    // in the stream are not, so a second run on one rig would add to the recorded surface.
    int32_t run(int32_t mask = 28) {
        outputs.clear();
        return horn.evaluate(&params, &stream, mask, &outputs, 1.0);
    }

    // Finds the first output of the type, or null if there is none. The pointer goes into the
    // outputs vector and is no longer valid after the next run.
    const ComponentOutput* output(int32_t type) const {
        for (const ComponentOutput& o : outputs) {
            if (o.type == type) return &o;
        }
        return nullptr;
    }
};

// p × K, the quarter turn that stands a child up on the frame's y axis.
Vector standUp(const Vector& p) { return {p.x, p.z, -p.y}; }

}  // namespace

TEST(ClassicHorn, Roles) {
    ClassicHorn horn;
    std::vector<int32_t> types;
    // The first three children get the roles 1, 4 and 8, and any further ones 16. Null parameters
    // are accepted here, unlike in ClassicSimple.
    EXPECT_TRUE(horn.listOutputTypes(nullptr, &types, 5));
    EXPECT_EQ(types, (std::vector<int32_t>{1, 4, 8, 16, 16}));
    EXPECT_EQ(horn.getName(), "ClassicHorn");
    EXPECT_TRUE(horn.usesLinkedGeometry(nullptr));
}

TEST(ClassicHorn, SpineLengthSizeAndPath) {
    struct Case {
        const char* name;
        bool smooth;
        double size;
        bool onPath;
        size_t innerLinks;
        Vector tip;
        double tipT;
    };
    // Four segments make five frames, or four on a path. The first and the last frame carry no
    // inner placement, hence 3 and 2 links. Smooth divides the length over the steps, 4 × 0.5 = 2,
    // while otherwise each step is the full length, 4 × 2 = 8. A size of 2.5 turns the 2 into 5.
    const Case cases[] = {
        {"smooth: 20401 is the whole length", true, 1, false, 3, {0, 0, 2}, 1.0},
        {"not smooth: 20401 is one step, 2 × 4", false, 1, false, 3, {0, 0, 8}, 1.0},
        {"size scales the positions", true, 2.5, false, 3, {0, 0, 5}, 1.0},
        // Frames at t = 0, 0.25, 0.5, 0.75 on the path, none at 1.
        {"a path: four frames, the last at 0.75", true, 1, true, 2, {1.5, 0, 0.25}, 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HornRig rig;
        rig.params.setBool(HornParam::Smooth, c.smooth);
        rig.params.setReal(20102, c.size);
        if (c.onPath) {
            ASSERT_TRUE(rig.horn.path().setPoint(0.0, {0, 0, 0}));
            ASSERT_TRUE(rig.horn.path().setPoint(0.5, {1, 0, 1}));
            ASSERT_TRUE(rig.horn.path().setPoint(1.0, {2, 0, 0}));
        }
        // The result holds the bits 8 and 16 but not 4, although an output of type 4 is written as
        // well.
        EXPECT_EQ(rig.run(), 24);
        ASSERT_NE(rig.output(8), nullptr);
        ASSERT_EQ(rig.output(8)->links.size(), 1u);
        const Link& tip = rig.output(8)->links[0];
        // On a path the expected tip is taken from the path itself, so the test does not depend on
        // how it interpolates between its points.
        const Vector want = c.onPath ? rig.horn.path().pointAt(0.75) : c.tip;
        // Row 3 of a transform is the origin of the frame; rows 0 and 2, checked below, are its x
        // and z axes.
        expectNear(tip.transform.row(3), want, 1e-12);
        EXPECT_EQ(tip.position, c.tipT);
        // Every frame keeps its rotation: straight up, or the identity on a path.
        expectNear(tip.transform.row(0), {1, 0, 0}, 1e-12);
        expectNear(tip.transform.row(2), {0, 0, 1}, 1e-12);
        EXPECT_EQ(rig.output(4)->links.size(), c.innerLinks);
    }
}

TEST(ClassicHorn, LengthAndAdvanceScaleIds) {
    // 20401 is the length and 20402 the advance scale: with advance (1, 0, 1)
    // the tip sits at (length, 0, length × scale). Swapped values move it.
    for (const auto& [length, scale] : {std::pair{2.0, 3.0}, std::pair{3.0, 2.0}}) {
        HornRig rig;
        rig.params.setCurve(HornParam::AdvanceX, constant(1));
        rig.params.setReal(HornParam::Length, length);
        rig.params.setReal(HornParam::AdvanceScale, scale);
        rig.run(8);
        // The pairs give (2, 0, 6) and (3, 0, 6). The product is the same both times, so it is x
        // that shows which id is the length.
        expectNear(rig.output(8)->links[0].transform.row(3), {length, 0, length * scale}, 1e-12);
    }
}

TEST(ClassicHorn, InnerPlacementsAndOutputs) {
    struct Case {
        const char* name;
        double segments;
        double steps;
        int32_t mask;
        int32_t result;
        std::vector<int32_t> types;
        std::vector<double> positions;  // of the inner placements
        size_t tips;
    };
    // The element output of type 4 is written for each mask here, and the result then contains 8
    // even for mask 0. Bit 8 of the mask adds the tip output and bit 16 the base output together
    // with 16 in the result. With a single frame, that frame is the tip and nothing lies between;
    // without frames the outputs are still listed, but the first two are empty.
    const Case cases[] = {
        {"six frames, default steps", 5, 1, 28, 24, {4, 8, 16}, {0.2, 0.4, 0.6, 0.8}, 1},
        // The counter runs from frame 0: it reaches 2 on frames 1 and 3.
        {"steps 2", 5, 2, 28, 24, {4, 8, 16}, {0.2, 0.6}, 1},
        {"mask 0", 5, 1, 0, 8, {4}, {0.2, 0.4, 0.6, 0.8}, 0},
        {"mask 4", 5, 1, 4, 8, {4}, {0.2, 0.4, 0.6, 0.8}, 0},
        {"tip only", 5, 1, 8, 8, {4, 8}, {0.2, 0.4, 0.6, 0.8}, 1},
        {"one frame", 0.5, 1, 24, 24, {4, 8, 16}, {}, 1},
        {"no frames: empty element and tip outputs", -1, 1, 28, 24, {4, 8, 16}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HornRig rig;
        rig.params.setReal(HornParam::Segments, c.segments);
        rig.params.setCurve(HornParam::Steps, constant(c.steps));
        // These three values differ from each other and from 1, so a swapped or forgotten copy
        // into the links shows up.
        rig.params.growth = 0.7;
        rig.params.thickness = 0.3;
        rig.params.density = 0.9;
        EXPECT_EQ(rig.run(c.mask), c.result);
        ASSERT_EQ(rig.outputs.size(), c.types.size());
        for (size_t k = 0; k < c.types.size(); ++k) {
            EXPECT_EQ(rig.outputs[k].type, c.types[k]);
            EXPECT_FALSE(rig.outputs[k].flag);
        }
        const std::vector<Link>& inner = rig.outputs[0].links;
        ASSERT_EQ(inner.size(), c.positions.size());
        // Five segments give six frames. For segment counts below 1 the value is not used, because
        // those cases expect no inner placement.
        const int32_t frames = c.segments >= 1 ? static_cast<int32_t>(c.segments) + 1 : 1;
        for (size_t k = 0; k < inner.size(); ++k) {
            EXPECT_NEAR(inner[k].position, c.positions[k], 1e-12);
            // The index follows the frame and not the number of placements made: position 0.6 is
            // frame 3 and has index 2, also with steps 2, where it is only the second placement.
            // Rounding is needed because 0.6 × 5 need not be exactly 3.
            EXPECT_EQ(inner[k].index, static_cast<int32_t>(std::lround(c.positions[k] * 5)) - 1);
            // The count is that of the frames between the first and the last, 4 for six frames,
            // even when the steps leave some of them out.
            EXPECT_EQ(inner[k].count, frames - 2);
            EXPECT_TRUE(inner[k].hasInstanceData);
            EXPECT_EQ(inner[k].growth, 0.7);
            EXPECT_EQ(inner[k].thickness, 0.3);
            EXPECT_EQ(inner[k].density, 0.9);
        }
        // The element output always comes first in these cases, so the tip output is at index 1
        // whenever it was asked for.
        if (c.mask & 8) {
            ASSERT_EQ(rig.outputs[1].links.size(), c.tips);
            if (c.tips) {
                const Link& tip = rig.outputs[1].links[0];
                EXPECT_TRUE(tip.hasInstanceData);
                EXPECT_EQ(tip.index, 0);
                EXPECT_EQ(tip.count, 1);
                EXPECT_EQ(tip.growth, 0.7);
                // The tip sits on the last frame at t = 1. A single frame is at t = 0, and so is
                // its tip.
                EXPECT_EQ(tip.position, c.segments >= 1 ? 1.0 : 0.0);
            }
        }
        if (c.mask & 16) {
            // The base placement comes last and takes no instance values: its growth stays 1
            // although the parameters say 0.7.
            const Link& base = rig.outputs.back().links.at(0);
            EXPECT_FALSE(base.hasInstanceData);
            EXPECT_EQ(base.transform, Matrix4());
            EXPECT_EQ(base.growth, 1.0);
        }
    }
}

TEST(ClassicHorn, InnerPlacementIsScaledFlappedStoodUpAndScrewed) {
    // Placement i maps a child's point p by scale, then Rz(−flap), then the
    // quarter turn K (z onto the frame's y), then the screw Rz(−screw), then
    // frame i. The tip keeps the untwisted frame.
    HornRig rig;
    rig.params.setCurve(HornParam::Flap, constant(0.4));
    rig.params.setCurve(HornParam::Scale, constant(2.0));
    rig.params.setCurve(HornParam::Screw, constant(0.3));
    rig.run(8);
    const std::vector<Link>& inner = rig.outputs[0].links;
    ASSERT_EQ(inner.size(), 3u);
    for (size_t k = 0; k < inner.size(); ++k) {
        // Frame 0 has no inner placement, so link k belongs to frame k + 1, at heights 0.5, 1 and
        // 1.5.
        const double z = 0.5 * static_cast<double>(k + 1);
        // These four points do not lie in one plane, so their images fix an affine map completely;
        // a wrong order of the steps cannot hide.
        for (const Vector& p : {Vector(1, 0, 0), Vector(0, 1, 0), Vector(0, 0, 1), Vector(0.3, -2, 0.7)}) {
            // Read from the inside out. For (0, 0, 1), the scale gives (0, 0, 2), the flap about z
            // leaves it there, standing up makes it (0, 2, 0), and only then does the screw turn
            // it and the frame lift it.
            const Vector want = turnZ(standUp(turnZ(p * 2.0, -0.4)), -0.3) + Vector(0, 0, z);
            expectNear(inner[k].transform.transformPoint(p), want, 1e-12);
        }
    }
    // Scale, flap and screw all leave the tip alone. Four steps of 0.5 add up without rounding, so
    // the comparison can be exact.
    EXPECT_EQ(rig.outputs[1].links[0].transform, Matrix4::translation({0, 0, 2}));
    // The swept rings turn with the screw as well: profile point (1, 0) at the base.
    expectNear(rig.stream.patchPoints().at(0).at(0), turnZ({1, 0, 0}, -0.3), 1e-12);
}

TEST(ClassicHorn, StraightHornSweepsAnOctagonalPrism) {
    // makeCircle(8, 1) along four frames over length 2: 5 rings of 8 welded
    // points and 8 × 4 quads, the lateral area 8 sides × 2 sin(π/8) × 2.
    HornRig rig;
    // Replaces the two-point profile of the rig; the other settings, and with them the straight
    // spine, stay.
    makeCircle(rig.profile.curve, 8, 1.0);
    MemoryMesh mesh;
    {
        // The stream is destroyed at the end of this block, before the mesh is counted and
        // measured.
        PolygonStream stream(&mesh, 1);
        std::vector<ComponentOutput> outputs;
        // Mask 0 asks for no placements, yet the surface is swept all the same.
        EXPECT_EQ(rig.horn.evaluate(&rig.params, &stream, 0, &outputs, 1.0), 8);
    }
    EXPECT_EQ(mesh.pointCount(), 40u);
    EXPECT_EQ(mesh.polygonCount(), 32u);
    const test::SurfaceMeasure measure(mesh, true);
    // A side of an octagon in the unit circle is 2 sin(π/8), about 0.765, so eight sides over a
    // length of 2 come to about 12.25.
    EXPECT_NEAR(measure.area, 8 * 2 * std::sin(kPi / 8) * 2, 1e-9);
}

TEST(ClassicHorn, ProfileIsMappedIntoTheSpinesUnits) {
    // The profile point p goes through S(1/size) × L⁻¹ × S(size): with size 2
    // and the profile's local matrix a move by (0.5, 0.25, 0), p − (1, 0.5, 0).
    HornRig rig;
    rig.params.setReal(20102, 2.0);
    rig.profile.local = Matrix4::translation({0.5, 0.25, 0});
    rig.run(0);
    const std::vector<std::vector<Vector>> patches = rig.stream.patchPoints();
    ASSERT_EQ(patches.size(), 1u);
    ASSERT_EQ(patches[0].size(), 10u);  // 2 points × 5 rings
    // The point (1, 0, 0) is halved to (0.5, 0, 0), moved back by (0.5, 0.25, 0) to (0, −0.25, 0),
    // then doubled to (0, −0.5, 0).
    expectNear(patches[0][0], {0, -0.5, 0}, 1e-12);
    expectNear(patches[0][1], {1, -0.5, 0}, 1e-12);
    // The points are stored ring by ring, two to a ring, so index 9 is the second point of the
    // fifth ring. Its height is the length 2 times the size 2.
    expectNear(patches[0][9], {1, -0.5, 4}, 1e-12);
}

TEST(ClassicHorn, MissingInputs) {
    // Each of these curves is required: hiding a single one stops the whole evaluation.
    const int64_t curves[] = {20107, 20405, 20406, 20407, 20408, 20409,
                              20410, 20411, 20412, 20413, 20414, 20415};
    for (int64_t id : curves) {
        SCOPED_TRACE(id);
        HornRig rig;
        rig.params.hidden = id;
        EXPECT_EQ(rig.run(), 0);
        // A refusal must leave nothing half done, so the outputs and the stream are both still
        // empty.
        EXPECT_TRUE(rig.outputs.empty());
        EXPECT_TRUE(rig.stream.tokens.empty());
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The profile is mapped through 1/size, so the size has to be finite and not 0. NaN needs its
    // own case, since it compares unequal to everything and passes a plain test against 0.
    for (double size : {0.0, nan, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(size);
        HornRig rig;
        rig.params.setReal(20102, size);
        EXPECT_EQ(rig.run(), 0);
        EXPECT_TRUE(rig.outputs.empty());
        EXPECT_TRUE(rig.stream.tokens.empty());
    }
    // Without a curve profile no surface; the placements stay.
    for (bool mesh : {false, true}) {
        SCOPED_TRACE(mesh ? "a mesh profile" : "no profile");
        HornRig rig;
        rig.profile.isMesh = mesh;
        if (!mesh) rig.params.geometryLink = nullptr;
        EXPECT_EQ(rig.run(), 24);
        EXPECT_TRUE(rig.stream.tokens.empty());
        ASSERT_EQ(rig.outputs.size(), 3u);
        EXPECT_EQ(rig.outputs[0].links.size(), 3u);
    }
    // A null stream: placements without a surface.
    HornRig rig;
    // Called directly and not through run, which always hands over the stream of the rig.
    EXPECT_EQ(rig.horn.evaluate(&rig.params, nullptr, 28, &rig.outputs, 1.0), 24);
    EXPECT_EQ(rig.outputs.size(), 3u);
    EXPECT_EQ(rig.horn.evaluate(nullptr, &rig.stream, 28, &rig.outputs, 1.0), 0);
}

TEST(ClassicHorn, HugeSegmentsOnAPathAreCappedWithAWarning) {
    // Created before the evaluation so that the warning is caught.
    test::CapturedLog log;
    HornRig rig;
    ASSERT_TRUE(rig.horn.path().setPoint(0.0, {0, 0, 0}));
    ASSERT_TRUE(rig.horn.path().setPoint(1.0, {0, 0, 1}));
    // Without a profile no surface is swept over the huge number of frames.
    rig.params.geometryLink = nullptr;
    rig.params.setCurve(HornParam::Steps, constant(1e9));  // no inner placement
    // This is far beyond the range of a 32-bit integer.
    rig.params.setReal(HornParam::Segments, 1e12);
    EXPECT_EQ(rig.run(8), 8);
    // On a path the last of N frames is at (N − 1)/N, so the position reveals that N was cut to
    // kMaxElementCount.
    EXPECT_NEAR(rig.output(8)->links[0].position, 1.0 - 1.0 / kMaxElementCount, 1e-12);
    ASSERT_EQ(log.lines.size(), 1u);
    // Searching backwards from position 0 can only match at the very start, so this tests that the
    // line begins with the prefix.
    EXPECT_EQ(log.lines[0].rfind("W:", 0), 0u);
}

TEST(ClassicHorn, AlignsTheLocalMatrixRelativeToItsParentConjugatedByIt) {
    // Axis 2 at amount 1 stands the z axis of m = inverse(M4) × M5 straight
    // up: R = M5 × C × inverse(M5) puts (0, 0, 1) into R × m's z row.
    std::mt19937 random(4103);
    std::uniform_real_distribution<double> angle(-3.0, 3.0), move(-2.0, 2.0);
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        HornRig rig;
        rig.params.setInt(20103, 2);
        rig.params.setReal(20105, 1.0);
        // The order in which the three angles are drawn is up to the compiler, so the matrices may
        // differ between builds. The checks below hold for any rigid matrix and do not depend on
        // it.
        rig.params.globalMatrix = classic_test::rigid(angle(random), angle(random), angle(random),
                                                      {move(random), move(random), move(random)});
        rig.params.localMatrix = classic_test::rigid(angle(random), angle(random), angle(random),
                                                     {move(random), move(random), move(random)});
        rig.run(16);
        const Matrix4& c = rig.outputs.back().links.at(0).transform;
        const Matrix4& m4 = rig.params.globalMatrix;
        const Matrix4& m5 = rig.params.localMatrix;
        // The placement is C = inverse(M5) × R × M5. Multiplying by M5 on the left and its inverse
        // on the right undoes this and leaves the alignment R.
        const Matrix4 r = Matrix4::multiply(Matrix4::multiply(m5, c), Matrix4::inverse(m5));
        const Matrix4 m = Matrix4::multiply(Matrix4::inverse(m4), m5);
        expectNear(Matrix4::multiply(r, m).row(2), {0, 0, 1}, 1e-5);
        // R has to be a pure turn about the origin, even though both matrices also carry a move.
        expectNear(r.row(3), {0, 0, 0}, 1e-9);
    }
}
