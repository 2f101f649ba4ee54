/*
 * Runs convertHorn and convertLeaf against a RecordingConverter and compares the operations they
 * issue with records put together here. The helpers build the expected arguments from the same
 * SpineArgs that go into the conversion, so a case states only what it varies. checkSpineCases
 * drives both conversions, checking the returned name, the complete call order and then chosen
 * records in detail. In every expected call list the spline comes before the Branch, which refers
 * to it by name as its path.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "foundation/ParamSet.h"
#include "scene/SpineConversionFixture.h"

namespace sylvo {
namespace {

using namespace test;
using Keys = std::map<double, double>;

// Five points at the parameters 0, 0.25, 0.5, 0.75 and 1. They do not lie on a line, so sampling
// the path at other parameters gives points that differ from its own.
SplinePath fivePoints() {
    SplinePath path;
    const Vector points[] = {{0, 0, 0}, {0.1, 0, 1}, {0.3, 0.2, 2}, {0.2, 0.5, 3}, {0, 0.4, 4}};
    for (int i = 0; i < 5; ++i) path.setPoint(i / 4.0, points[i]);
    return path;
}

// The Branch a Horn gets, with its fixed curves.
BranchCall hornBranch(const SpineArgs& a, const std::string& path, const CurveParam& screw) {
    // Only profile, path, thickness, flap, scale, screw and count depend on the arguments. The
    // angle, growth, distribution and density curves are the same for every Horn.
    BranchCall call;
    call.info = a.info;
    call.profile = a.primitive;
    call.path = path;
    call.thickness = a.shape;
    call.nodeAngle = idCurve(0, kPi, kPi / 2, kPi / 2);
    call.nodeGrowth = idCurve(0, 1, 1, 1);
    call.nodeFlap = a.flap;
    call.nodeDistribution = idCurve(0, 1, 0.5, 0.5);
    call.nodeScale = a.scale;
    call.nodeScrew = screw;
    call.nodeDensity = idCurve(0, 4, 1, 1);
    // One less than the segments: 11 segments give 10 nodes, 4 give 3.
    call.nodeCount = a.segments - 1;
    return call;
}

// The Branch a Leaf gets.
BranchCall leafBranch(const SpineArgs& a, const CurveParam& thickness) {
    // Unlike the Horn, a Leaf takes neither flap nor scale nor screw from its arguments, and its
    // node count stays 10 whatever the segments are. Its path is named after the curvature spline
    // in every case, since no case here expects a Leaf to make a plain spline.
    BranchCall call;
    call.info = a.info;
    call.profile = a.primitive;
    call.path = a.info.name + "_Curvature";
    call.thickness = thickness;
    call.nodeAngle = idCurve(0, kPi, kPi / 2, kPi / 2);
    call.nodeGrowth = CurveParam(CurveInterpolation::Smooth, 0, 1, 0.5, 0.5, 0.5);
    call.nodeFlap = idCurve(-kPi / 2, kPi, 0, 0);
    call.nodeDistribution = CurveParam(CurveInterpolation::Smooth, 0, 1, 0, 0.5, 0.2);
    call.nodeScale = idCurve(0, 4, 1, 1);
    call.nodeScrew = idCurve(0, 2 * kPi, 3.883221519818898, 3.883221519818898);
    call.nodeDensity = idCurve(0, 4, 1, 1);
    call.nodeCount = 10.0;
    return call;
}

// The curvature spline of the default arguments: turns times f, advances
// times the size 3, with "id" wrapped as the factor's text.
std::vector<CurveParam> curvatureCurves(const char* f) {
    // The factor is put in front of the curve's text instead of being multiplied into its values,
    // so "22" gives the text "22*(id(x))" while the ranges and end values stay as they were. The
    // cases expect 22 with 10 segments and 25 with 4.
    const std::string turn = std::string(f) + "*(id(x))";
    return {CurveParam(turn, -1, 1, 0.1, 0.2), CurveParam(turn, -1, 1, 0, 0), CurveParam(turn, -1, 1, 0.3, 0.3),
            CurveParam("3*(id(x))", -1, 1, 0, 0),  CurveParam("3*(id(x))", -1, 1, 0, 0), CurveParam("3*(id(x))", 0, 2, 1, 1)};
}

// One conversion and what it must produce. The list in calls is the whole sequence and has to
// match exactly, while checked may name just the records that matter to the case. Both settings
// are off unless a case turns them on.
struct SpineCase {
    const char* what;
    SpineArgs args;
    bool setting2007 = false;
    bool setting2008 = false;
    std::vector<std::string> calls;
    std::vector<Record> checked;  // compared with the records of the same operation, in order
};

// Takes the conversion as a function pointer so that Horn and Leaf share the same checks.
void checkSpineCases(const std::vector<SpineCase>& cases,
                     std::string (*convert)(RecordingConverter&, const SpineArgs&)) {
    for (const SpineCase& c : cases) {
        // Settings and converter are made anew for each case, so no record or setting carries over
        // into the next one.
        ParamSet settings;
        settings.setBool(2007, c.setting2007);
        settings.setBool(2008, c.setting2008);
        settings.setReal(2011, 100.0);
        RecordingConverter converter;
        converter.useSettings(&settings);
        EXPECT_EQ(convert(converter, c.args), c.args.info.name) << c.what;
        EXPECT_EQ(converter.calls(), c.calls) << c.what;
        std::map<std::string, size_t> seen;
        for (const Record& expected : c.checked) {
            const std::vector<Record> actual = converter.recordsOf(expected.op);
            // Counts the expected records per operation, so the second expected "createTropism" is
            // compared with the second one recorded, even if other operations lie between them.
            const size_t index = seen[expected.op]++;
            // A missing record ends the whole function, because the next line would index past the
            // end. The remaining cases are then not run.
            ASSERT_LT(index, actual.size()) << c.what << ": " << expected.op;
            EXPECT_EQ(compareRecords(actual[index], expected, 1e-12), "") << c.what;
        }
        // Covers every recorded number, including those of operations that the case does not list
        // under checked.
        EXPECT_TRUE(allFinite(converter)) << c.what;
    }
}

// Covers the three sources of a Horn's path: its own points, samples of them, or a curvature
// spline when no path is given. The flag in the curvature record follows setting 2007.
TEST(HornConversionTest, BranchOverItsPathOrItsCurvature) {
    // A screw of a full turn over the Horn in quarter-turn steps.
    SpineArgs screwed;
    // Four segments match the quarter steps of the screw keys below.
    screwed.segments = 4;
    screwed.screw = linearCurve({{0, 0}, {0.25, kPi / 2}, {0.5, kPi}, {0.75, 1.5 * kPi}, {1, 2 * kPi}}, true, 0,
                                2 * kPi);
    // Each key holds the turn since the key before it, as a share of a full turn: (kPi / 2 - 0) /
    // (2 * kPi) = 0.25. The first key has no predecessor and stays 0.
    const CurveParam quarterTurns = CurveParam(Keys{{0, 0}, {0.25, 0.25}, {0.5, 0.25}, {0.75, 0.25}, {1, 0.25}},
                                               false, "id", 0, 1);
    const CurveParam noTurn = idCurve(0, 1, 0, 0);
    SpineArgs withPath;
    withPath.path = fivePoints();
    withPath.segments = 11;
    // With setting 2008 on, the points must arrive unscaled and unsampled, in the order of their
    // keys.
    std::vector<Vector> ownPoints;
    for (const auto& [key, p] : withPath.path.points()) ownPoints.push_back(p);
    // Samples at k / 11, in the classic units times 10.
    std::vector<Vector> samples;
    // The loop includes k = 11, so 11 segments give 12 samples and the last one sits at the path's
    // end.
    for (int k = 0; k <= 11; ++k) samples.push_back(withPath.path.pointAt(k / 11.0) * 10.0);
    SpineArgs smooth;
    // For a Horn this flag selects smooth. It divides the length move by ten more: 4 / 20 = 0.2
    // where the plain case has 4 / 2 = 2.
    smooth.flag = true;
    const SpineArgs plain;
    checkSpineCases(
        {
            {"screw in quarter turns", screwed, false, false, {"createCurvatureSpline S_Curvature", "createBranch S"},
             {branchRecord(hornBranch(screwed, "S_Curvature", quarterTurns))}},
            {"2008 on: the path's own points, subdivision 10 / 5", withPath, false, true,
             {"createSpline S_Spline", "createBranch S"},
             {pathRecord("S_Spline", 1, 2, ownPoints), branchRecord(hornBranch(withPath, "S_Spline", noTurn))}},
            {"2008 off: 12 samples times 10", withPath, false, false, {"createSpline S_Spline", "createBranch S"},
             {pathRecord("S_Spline", 0, 0, samples)}},
            {"no path, 10 segments: turns times 22, length move scale / 2", plain, true, false,
             {"createCurvatureSpline S_Curvature", "createBranch S"},
             {curvatureRecord("S_Curvature", true, curvatureCurves("22"), 10, 40, 2),
              branchRecord(hornBranch(plain, "S_Curvature", noTurn))}},
            {"smooth: length move scale / 20", smooth, false, false,
             {"createCurvatureSpline S_Curvature", "createBranch S"},
             {curvatureRecord("S_Curvature", false, curvatureCurves("22"), 10, 40, 0.2)}},
        },
        convertHorn);
}

// An empty name from the converter means that the spline was not made. The Horn must then return
// an empty name itself and create no Branch, which would otherwise refer to a path that does not
// exist. Both ways of getting a path are tried.
TEST(HornConversionTest, MissingPathEndsTheConversion) {
    for (const char* made : {"S_Curvature", "S_Spline"}) {
        SpineArgs args;
        // Giving a path makes the conversion ask for S_Spline; without one it asks for
        // S_Curvature.
        if (std::string(made) == "S_Spline") args.path = fivePoints();
        RecordingConverter converter;
        converter.answers[made] = "";
        EXPECT_EQ(convertHorn(converter, args), "") << made;
        EXPECT_TRUE(converter.recordsOf("createBranch").empty()) << made;
    }
}

// The segment positions: running sums of translation z over their total.
std::vector<double> runningShares(const CurveParam& trZ, int n) {
    // Samples are taken at the start of each of the n segments, so the value at 1 is not used.
    // Samples 1, 1, 2, 4 give the sums 0, 1, 2, 4, 8 and the keys 0, 0.125, 0.25, 0.5, 1. A
    // constant curve gives even steps. The total must not be zero.
    std::vector<double> sums = {0.0};
    for (int k = 0; k < n; ++k) sums.push_back(sums.back() + trZ.evaluate(static_cast<double>(k) / n));
    std::vector<double> keys;
    for (int i = 0; i < n; ++i) keys.push_back(sums[i] / sums[n]);
    keys.push_back(1.0);
    return keys;
}

// The shape s tilted to end at 0: s(t) - s(1) t at each position.
CurveParam tiltedShape(const CurveParam& shape, const std::vector<double>& keys, int n) {
    CurveParam expected;
    for (int i = 0; i <= n; ++i) {
        // The shape is read at the even position t but stored at keys[i], so weighting moves the
        // points along the curve without changing their values. With s(0) = 2 and s(1) = 1, the
        // first value stays 2 and the last becomes 1 - 1 * 1 = 0.
        const double t = static_cast<double>(i) / n;
        expected.addPoint(CurveInterpolation::Smooth, keys[i], shape.evaluate(t) - shape.evaluate(1.0) * t);
    }
    return expected;
}

// Covers the thickness with and without the tilt, the placing of its keys, the tropisms and the
// group for children. The length move is 0.05 with either setting of 2007.
TEST(LeafConversionTest, BranchOverItsCurvatureWithTropisms) {
    SpineArgs endsAtZero;
    SpineArgs constant;
    constant.segments = 4;
    // Ends at 1 instead of 0, which is what brings the tilt into play.
    constant.shape = idCurve(0, 2, 2, 1);
    const std::vector<double> quarters = {0, 0.25, 0.5, 0.75, 1};
    SpineArgs weighted = constant;
    weighted.trZ = idCurve(0, 4, 1, 3);
    const std::vector<double> weightedKeys = runningShares(weighted.trZ, 4);
    SpineArgs bent;
    bent.segments = 4;
    // Rises from 1 to 7 and falls back to 1, so the samples are 1, 4, 7, 4, 1. Clamping turns the
    // 7 into 5, and times 5 they become 5, 20, 25, 20, 5.
    bent.phototropism = CurveParam(CurveInterpolation::Corner, 0, 8, 1, 7, 1);
    bent.gravitropism = CurveParam(CurveInterpolation::Corner, 0, 1, 0.2, 0.4, 0.2);
    // Clamped into [0, 5] at 0, 0.25, 0.5, 0.75 and 1, then times 5; the
    // gravitropism lies in range and is only multiplied.
    const CurveParam photo =
        linearCurve({{0, 5}, {0.25, 20}, {0.5, 25}, {0.75, 20}, {1, 5}}, false, -0.5, 25.5);
    CurveParam gravity = bent.gravitropism;
    gravity.scaleValues(5.0);
    SpineArgs children;
    // The same flag that makes a Horn smooth asks for a child group on a Leaf.
    children.flag = true;
    const ComponentInfo standardLink = placeholderInfo("Standard_Link");
    checkSpineCases(
        {
            {"a shape ending at 0 is the thickness", endsAtZero, true, false,
             {"createCurvatureSpline S_Curvature", "createBranch S"},
             {curvatureRecord("S_Curvature", true, curvatureCurves("22"), 10, 40, 0.05),
              branchRecord(leafBranch(endsAtZero, endsAtZero.shape))}},
            {"constant translation z: keys in quarters", constant, false, false,
             {"createCurvatureSpline S_Curvature", "createBranch S"},
             {curvatureRecord("S_Curvature", false, curvatureCurves("25"), 4, 40, 0.05),
              branchRecord(leafBranch(constant, tiltedShape(constant.shape, quarters, 4)))}},
            {"keys weighted by translation z", weighted, false, false,
             {"createCurvatureSpline S_Curvature", "createBranch S"},
             {branchRecord(leafBranch(weighted, tiltedShape(weighted.shape, weightedKeys, 4)))}},
            {"both tropisms, photo first, under the curvature", bent, false, false,
             {"createCurvatureSpline S_Curvature", "createTropism Phototropism",
              "insertUnder Phototropism > S_Curvature", "createTropism Gravitropism",
              "insertUnder Gravitropism > S_Curvature", "createBranch S"},
             {tropismRecord("Phototropism", 4, photo), tropismRecord("Gravitropism", 5, gravity)}},
            {"children: a Standard_Link group as the third child", children, false, false,
             {"createCurvatureSpline S_Curvature", "createBranch S", "createNull Standard_Link",
              "insertUnder Standard_Link > S"},
             {Record("createNull").info(standardLink)}},
        },
        convertLeaf);
}

}  // namespace
}  // namespace sylvo
