/*
 * Converts trees with chosen arguments and checks the recorded spline, tropism and branch. The
 * expected numbers come from the classic routines, which TrunkReference runs on the same
 * SpineArgs, so arguments must be final before a reference is built from them. From its knots,
 * line, samples and frames the tests derive node layout, path points, tropism strength and clamped
 * curves. The converter's settings select the path source (2009) and the import scale (2011).
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "classic/TreeFrames.h"
#include "foundation/ParamSet.h"
#include "scene/SpineConversionFixture.h"

namespace sylvo {
namespace {

using namespace test;
using Keys = std::map<double, double>;

// The classic tree's own trunk for the arguments, from its routines.
struct TrunkReference {
    std::vector<double> knots;
    SplinePath line;
    std::vector<KnotSample> samples;
    std::vector<PathFrame> frames;

    // The order is fixed: the knots feed buildPathSamples, which yields the line and fills samples
    // and trunkLength, and buildBranchFrames needs all three.
    explicit TrunkReference(const SpineArgs& a) {
        knots = sampleByDensity(a.branchiness, a.version, a.branchNum, 1.0);
        double trunkLength = 0.0;
        line = buildPathSamples(knots, a.version, a.kruschtl, a.deviate, a.path, a.screw, samples, trunkLength,
                                a.segments, a.length, a.kruschtlKnots, 1.0);
        frames = buildBranchFrames(a.version, line, samples, a.path, a.length, trunkLength, 1.0);
    }
};

// The Branch of a tree whose curves all lie in their ranges and whose
// density is 1 throughout.
Record treeBranch(const SpineArgs& a, const CurveParam& screw, int preset, bool two, double startAngle) {
    const TrunkReference trunk(a);
    Keys ones = {{0, 1}, {1, 1}};
    // The ends are already pinned at 0 and 1, so only inner knots are added. Writing i + 1 <
    // size() instead of subtracting from the size keeps an empty list from wrapping around.
    for (size_t i = 1; i + 1 < trunk.knots.size(); ++i) ones[trunk.knots[i]] = 1;
    BranchCall call;
    call.info = a.info;
    call.profile = a.primitive;
    call.path = a.info.name + "_Path";
    call.inheritGrowth = true;
    // The layout test gives odd rows a Tube and even rows a Circle, so it reaches both outcomes.
    call.inheritThickness = a.info.primitiveType == "Tube" || a.info.primitiveType == "Area";
    call.passThickness = true;
    call.thickness = a.shape;
    call.twoPerNode = two;
    call.countByDensity = true;
    call.nodeAngle = a.angle;
    call.useNodeGrowth = true;
    // From version 4 on the scale curve is passed as it is. Up to version 3 growth becomes one
    // point per knot, the scale over the density, which is 1 / 1 for the arguments this helper
    // serves.
    if (a.version > 3) {
        call.nodeGrowth = a.scale;
    } else {
        Keys growth;
        for (const double knot : trunk.knots) growth.emplace(knot, 1.0);
        call.nodeGrowth = linearCurve(growth, false, 0, 1);
    }
    // Start and end value are equal, so each node gets the same start angle. The lower limit of
    // -pi leaves room for the -pi/2 of older versions.
    call.nodeFlap = idCurve(-kPi, 2 * kPi, startAngle, startAngle);
    call.nodeDistribution = a.branchiness;
    call.nodeScale = a.geomScale;
    call.nodeScrew = screw;
    call.useNodeDensity = true;
    call.nodeDensity = CurveParam(ones, false, "id", -0.1, 1.1);
    call.preset = preset;
    call.growth = a.iniScale;
    call.nodeCount = a.branchNum;
    return branchRecord(call);
}

TEST(TreeConversionTest, PairsAndVersionChooseTheNodeLayout) {
    const CurveParam halfTurn = idCurve(0, 2 * kPi, kPi, kPi);
    SpineArgs screwed;
    // Rises from 0.5 to 1.5, so a copied screw cannot be mistaken for the constant half turn.
    screwed.screw = idCurve(0, 7, 0.5, 1.5);
    const struct {
        // In version 6, pairs 0 to 5 give preset pairs + 1, a start angle of pi for even and pi/2
        // for odd values, and two per node for 4 and 5. Larger values fall back to the layout of
        // 0. Versions 2 to 5 have preset 0, while version 1 gets the same layout as version 6. For
        // example, pairs 1 in version 5 starts at pi/2 - pi = -pi/2.
        uint16_t pairs, version;
        // False for pairs 2 to 5 in all versions listed: the branch then gets the constant half
        // turn in place of the tree's own screw.
        bool copiesScrew;
        int preset;
        bool two;
        double startAngle;
    } rows[] = {
        {0, 6, true, 1, false, kPi},       {1, 6, true, 2, false, kPi / 2}, {2, 6, false, 3, false, kPi},
        {3, 6, false, 4, false, kPi / 2},  {4, 6, false, 5, true, kPi},     {5, 6, false, 6, true, kPi / 2},
        {6, 6, true, 1, false, kPi},       {9, 7, true, 1, false, kPi},
        // Version 2 starts at 0; versions 3 to 5 turn back by half a turn.
        {4, 4, false, 0, true, 0.0},       {1, 5, true, 0, false, -kPi / 2}, {3, 3, false, 0, false, -kPi / 2},
        {2, 2, false, 0, false, 0.0},      {5, 1, false, 6, true, kPi / 2},
    };
    for (const auto& row : rows) {
        SpineArgs args = screwed;
        args.pairs = row.pairs;
        args.version = row.version;
        args.info.primitiveType = row.pairs % 2 ? "Tube" : "Circle";
        RecordingConverter converter;
        EXPECT_EQ(convertTree(converter, args), "S");
        EXPECT_EQ(converter.calls(), (std::vector<std::string>{"createSpline S_Path", "createBranch S"}));
        const Record expected =
            treeBranch(args, row.copiesScrew ? args.screw : halfTurn, row.preset, row.two, row.startAngle);
        EXPECT_EQ(compareRecords(firstOf(converter, "createBranch"), expected, 1e-12), "")
            << "pairs " << row.pairs << " version " << row.version;
    }
}

// A path that leans off the z axis, so that mirrored x and y show.
SplinePath leaningPath() {
    SplinePath path;
    path.setPoint(0.0, {0, 0, 0});
    path.setPoint(0.5, {0.2, 0.1, 0.5});
    path.setPoint(1.0, {0.3, 0.4, 1.0});
    return path;
}

TEST(TreeConversionTest, PathThroughTheFramesOrTheTrunkLine) {
    const struct {
        const char* what;
        bool trunkPath;
        uint16_t version;
        double scale;
    } rows[] = {
        {"2009 off, version 5: frame positions mirrored", false, 5, 100.0},
        {"2009 off, version 6", false, 6, 100.0},
        {"2009 on, version 5: the trunk line mirrored", true, 5, 100.0},
        {"2009 on, version 6, scale 2", true, 6, 2.0},
    };
    for (const auto& row : rows) {
        SpineArgs args;
        args.path = leaningPath();
        args.version = row.version;
        // Differs from the length of the leaning path, so leaving out the factor length / path
        // length would show in the trunk line rows.
        args.length = 3.0;
        const TrunkReference trunk(args);
        // Before version 6 x and y change sign and z stays, which is half a turn about the z axis.
        const double sign = row.version < 6 ? -1.0 : 1.0;
        std::vector<Vector> points;
        if (row.trunkPath) {
            // The line scaled from the path's length to the tree's.
            const double r = args.length / args.path.length() * row.scale;
            for (const auto& [key, p] : trunk.line.points()) points.push_back({sign * p.x * r, sign * p.y * r, p.z * r});
        } else {
            for (const PathFrame& f : trunk.frames) {
                // Row 3 holds the frame's position. It needs the import scale only, as the frames
                // were already built with the tree's length.
                const Vector p = f.matrix.row(3);
                points.push_back({sign * p.x * row.scale, sign * p.y * row.scale, p.z * row.scale});
            }
        }
        ParamSet settings;
        settings.setBool(2009, row.trunkPath);
        settings.setReal(2011, row.scale);
        RecordingConverter converter;
        converter.useSettings(&settings);
        convertTree(converter, args);
        EXPECT_EQ(compareRecords(firstOf(converter, "createSpline"),
                                 pathRecord("S_Path", row.trunkPath ? 1 : 0, 0, points), 1e-9),
                  "")
            << row.what;
        // Keeps the comparison from passing on a path that is empty or has nothing but its ends.
        EXPECT_GT(points.size(), 2u) << row.what;
    }
}

// The strength curve's points (t, y) in index order, read off the record.
std::vector<std::pair<double, double>> strengthPoints(const Record& tropism) {
    std::vector<std::pair<double, double>> points;
    // Item 7 is the point count, and each point then takes three items from 8 on, of which the
    // first two are read. Point 2, for instance, is at items 14 and 15.
    const size_t count = static_cast<size_t>(tropism.items.at(7).real);
    for (size_t i = 0; i < count; ++i) {
        points.push_back({tropism.items.at(8 + 3 * i).real, tropism.items.at(9 + 3 * i).real});
    }
    return points;
}

TEST(TreeConversionTest, TropismStrengthTiltsEachStepByItsShare) {
    // At 1.0 the walk covers the whole trunk; the smaller values can stop it partway, which
    // changes the number of points expected.
    for (const double iniScale : {1.0, 0.5, 0.2}) {
        SpineArgs args;
        args.path = leaningPath();
        args.segments = 12;
        args.iniScale = iniScale;
        args.phototropism = CurveParam(CurveInterpolation::Corner, 0, 2, 0.2, 1.5, 0.4);
        args.gravitropism = CurveParam(CurveInterpolation::Smooth, -1, 1, 0.1, -0.3, 0.05);
        const TrunkReference trunk(args);
        ParamSet settings;
        settings.setReal(2011, 100.0);
        RecordingConverter converter;
        converter.useSettings(&settings);
        convertTree(converter, args);
        EXPECT_EQ(converter.calls(), (std::vector<std::string>{"createSpline S_Path", "createTropism S_Tropism",
                                                               "insertUnder S_Tropism > S_Path", "createBranch S"}));
        const Record tropism = firstOf(converter, "createTropism");
        ASSERT_EQ(tropism.items.at(2).real, 4.0);
        const auto points = strengthPoints(tropism);
        // The samples the walk adds: up to the first one beyond ini scale.
        size_t added = 0;
        while (added < trunk.samples.size() && (added == 0 || trunk.samples[added - 1].t <= iniScale)) ++added;
        // The loop below starts at index 2, so with fewer samples it would check nothing.
        ASSERT_GE(added, 3u);
        // The points by index: the start end, the inner samples, the last end
        // (moved only when the walk reaches 1).
        const bool reachesEnd = trunk.samples[added - 1].t > 1 - 1e-8;
        // When the walk stops early, the curve's own end point stays behind the added ones, which
        // makes one point more.
        ASSERT_EQ(points.size(), reachesEnd ? added : added + 1) << iniScale;
        // The two tropism curves have ranges that go up to 2 and down to -1, so their values are
        // cut to 0 to 1 before they are compared.
        const auto unit = [](double v) { return v < 0 ? 0.0 : (v > 1 ? 1.0 : v); };
        // Points 0 and 1 carry no strength and are checked after the loop. Index 2 is also the
        // lowest for which frames[i - 2] exists.
        for (size_t i = 2; i < added; ++i) {
            const double t0 = trunk.samples[i - 1].t;
            const double t1 = trunk.samples[i].t;
            ASSERT_NEAR(points[i].first, t1, 1e-12);
            const double d = length(trunk.frames[i - 1].matrix.row(3) - trunk.frames[i - 2].matrix.row(3));
            // The tropism curves span the grown part only: with an ini scale of 0.2, a sample at
            // 0.1 reads them at 0.5.
            const double p = unit(args.phototropism.evaluate(t0 / iniScale));
            const double g = unit(args.gravitropism.evaluate(t0 / iniScale));
            // The area under the strength between two points must equal the distance times the
            // difference of the tropisms. With d = 0.2, p = 0.6 and g = 0.1 the area is 0.1, so
            // over a step of 0.1 the two strengths average 1. Each point thus depends on the one
            // before it, and an error early in the walk carries on.
            const double trapezoid = (points[i].second + points[i - 1].second) / 2 * (t1 - t0);
            EXPECT_NEAR(trapezoid, d * (p - g), 1e-9) << "ini scale " << iniScale << ", step " << i;
        }
        EXPECT_EQ(points[0].second, 0.0);
        EXPECT_EQ(points[1].second, 0.0);
    }
}

TEST(TreeConversionTest, FlatTropismsMakeNoModifier) {
    SpineArgs args;
    // Neither curve is zero and the second is not even constant, yet no tropism is created. What
    // sets them apart from the test above is that both come from idCurve, not from Smooth or
    // Corner interpolation.
    args.phototropism = idCurve(0, 1, 0.7, 0.7);
    args.gravitropism = idCurve(0, 1, 0.2, 0.9);
    RecordingConverter converter;
    convertTree(converter, args);
    EXPECT_EQ(converter.calls(), (std::vector<std::string>{"createSpline S_Path", "createBranch S"}));
}

TEST(TreeConversionTest, CurvesOutOfRangeAreClampedAtTheBranchPositions) {
    SpineArgs args;
    // Version 3 is the newest that still turns the scale into growth points at the knots.
    args.version = 3;
    // Each of the three curves leaves its allowed span at the start: the shape and the scale begin
    // above 1, and dense begins below the floor of 0.05.
    args.shape = idCurve(0, 2, 1.5, 0.5);
    args.scale = idCurve(0, 2, 2, 0);
    args.dense = idCurve(0, 4, 0.01, 4);
    const TrunkReference trunk(args);
    RecordingConverter converter;
    convertTree(converter, args);
    const Record branch = firstOf(converter, "createBranch");
    // Thickness: the shape at 0, the inner knots and 1, clamped into [0, 1].
    Keys thickness;
    const auto clamp01 = [](double v) { return v < 0 ? 0.0 : (v > 1 ? 1.0 : v); };
    thickness.emplace(0.0, 1.0);
    // The shape falls from 1.5 to 0.5, which is 1.5 - knot: a knot at 0.2 gives 1.3 and is cut to
    // 1, one at 0.8 gives 0.7.
    for (size_t i = 1; i + 1 < trunk.knots.size(); ++i) thickness.emplace(trunk.knots[i], clamp01(1.5 - trunk.knots[i]));
    thickness.emplace(1.0, 0.5);
    // Density: 1 / max(0.05, dense) at 0, the inner knots and 1.
    Keys density;
    // The density is the inverse of dense, which runs from 0.01 to 4. At 0 the floor gives 1 /
    // 0.05 = 20, at 1 the result is 1 / 4 = 0.25.
    const auto spacing = [](double u) { return 1.0 / std::max(0.05, 0.01 + 3.99 * u); };
    density[0.0] = spacing(0.0);
    for (size_t i = 1; i + 1 < trunk.knots.size(); ++i) density[trunk.knots[i]] = spacing(trunk.knots[i]);
    density[1.0] = spacing(1.0);
    // The upper limit of 20.1 lies just above 20, the largest value the floor allows.
    const CurveParam densityCurve(density, false, "id", -0.1, 20.1);
    // Old versions: growth is the clamped scale over the density curve at every knot.
    Keys growth;
    // The divisor is read from the finished curve, not from spacing, because the first and last
    // knots, unlike the inner ones, are not added as points of it.
    for (const double knot : trunk.knots) growth.emplace(knot, clamp01(2 - 2 * knot) / densityCurve.evaluate(knot));
    BranchCall call;
    call.info = args.info;
    call.profile = "Prim";
    call.path = "S_Path";
    call.inheritGrowth = true;
    call.passThickness = true;
    call.thickness = linearCurve(thickness, false, -0.1, 1.1);
    call.twoPerNode = false;
    call.countByDensity = true;
    call.nodeAngle = args.angle;
    call.useNodeGrowth = true;
    call.nodeGrowth = linearCurve(growth, false, 0, 1);
    // The start angle is 0 because the pi of pairs 0 is turned back by pi in version 3.
    call.nodeFlap = idCurve(-kPi, 2 * kPi, 0, 0);
    call.nodeDistribution = args.branchiness;
    call.nodeScale = args.geomScale;
    call.nodeScrew = args.screw;
    call.useNodeDensity = true;
    call.nodeDensity = densityCurve;
    call.preset = 0;
    call.growth = 1.0;
    call.nodeCount = args.branchNum;
    EXPECT_EQ(compareRecords(branch, branchRecord(call), 1e-12), "");
}

}  // namespace
}  // namespace sylvo
