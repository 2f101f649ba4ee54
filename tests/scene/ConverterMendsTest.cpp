/*
 * Runs the classic conversions on inputs at the edge of what they can work with: counts of 1e12,
 * zero, negative or fractional segments, a profile of one height, bands that barely touch a pole,
 * zero scales and absent settings. Each conversion gets its own RecordingConverter, whose records
 * are then checked for finite numbers or compared with expected ones from helpers such as
 * branchRecord. Where a warning matters, the CapturedLog has to be created before the conversion
 * runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "foundation/CapturedLog.h"
#include "foundation/ParamSet.h"
#include "scene/AllocationControl.h"
#include "scene/SpineConversionFixture.h"

namespace sylvo {
namespace {

using namespace test;
using Keys = std::map<double, double>;

bool warned(const CapturedLog& log, const std::string& what) {
    for (const std::string& line : log.lines) {
        // The whole line has to match, level letter and cap included, as in "W:Hydra arms capped
        // at 1000000"; other messages around it do not matter.
        if (line == "W:" + what + " capped at 1000000") return true;
    }
    return false;
}

// The most points any curve or point list of the records holds.
size_t largestList(const RecordingConverter& converter) {
    size_t largest = 0;
    for (const Record& record : converter.records) {
        // The bound keeps the item after a tag readable, and written as a sum it also holds for an
        // empty record, where size() - 1 would wrap.
        for (size_t i = 0; i + 1 < record.items.size(); ++i) {
            const Record::Item& item = record.items[i];
            if (item.isText && (item.text == "points" || item.text == "spline")) {
                largest = std::max(largest, static_cast<size_t>(record.items[i + 1].real));
            }
            // For a curve the number read stands four items after the tag, hence the wider bound.
            if (item.isText && item.text == "curve" && i + 4 < record.items.size()) {
                largest = std::max(largest, static_cast<size_t>(record.items[i + 4].real));
            }
        }
    }
    return largest;
}

TEST(ConverterMendsTest, HugeCountsEndAtTheCapWithAWarning) {
    const CurveParam shaped(CurveInterpolation::Corner, 0, 2, 0.1, 1.0, 0.2);
    SpineArgs horn;
    horn.segments = 1e12;
    horn.screw = shaped;
    // Copied after segments and screw are set, so the two Horns differ in the path alone.
    SpineArgs hornAlongPath = horn;
    hornAlongPath.path.setPoint(0, {0, 0, 0});
    hornAlongPath.path.setPoint(1, {0, 0, 1});
    SpineArgs leaf;
    leaf.segments = 1e12;
    leaf.phototropism = shaped;
    const struct {
        const char* what;
        // The lambdas capture by reference, so the arguments above must stay alive until the loop
        // below has run.
        std::function<void(RecordingConverter&)> run;
        const char* warning;
    } cases[] = {
        {"Hydra of 1e12 arms",
         [&](RecordingConverter& c) { c.createClassicHydra(placeholderInfo("H"), shaped, shaped, shaped, shaped, 1, 1e12); },
         "Hydra arms"},
        {"Phiball of 1e12 elements",
         [&](RecordingConverter& c) {
             c.createClassicPhiball(placeholderInfo("B"), shaped, idCurve(0, 3, 0.5, 1), shaped, CurveParam(), 1, 1e12, 1,
                                    0);
         },
         "Phiball elements"},
        {"Horn screw over 1e12 segments", [&](RecordingConverter& c) { convertHorn(c, horn); }, "Horn segments"},
        {"Horn path over 1e12 segments", [&](RecordingConverter& c) { convertHorn(c, hornAlongPath); }, "Horn segments"},
        {"Leaf of 1e12 segments", [&](RecordingConverter& c) { convertLeaf(c, leaf); }, "Leaf segments"},
    };
    for (const auto& c : cases) {
        CapturedLog log;
        RecordingConverter converter;
        c.run(converter);
        EXPECT_TRUE(warned(log, c.warning)) << c.what;
        // Leaves room for two entries beyond the cap of 1000000.
        EXPECT_LE(largestList(converter), 1000002u) << c.what;
        EXPECT_TRUE(allFinite(converter)) << c.what;
    }
}

TEST(ConverterMendsTest, NoOrNegativeSegments) {
    const CurveParam shaped(CurveInterpolation::Corner, 0, 2, 0.1, 1.0, 0.2);
    for (const double segments : {0.0, -3.0, 0.5}) {
        SpineArgs args;
        args.segments = segments;
        args.screw = shaped;
        args.phototropism = shaped;
        args.gravitropism = shaped;
        SpineArgs alongPath = args;
        alongPath.path.setPoint(0, {0, 0, 0});
        alongPath.path.setPoint(1, {1, 0, 2});
        // Both conversions must share one signature for this list to compile. Three counts, two
        // functions and two argument sets make twelve conversions.
        for (const auto convert : {&convertHorn, &convertLeaf}) {
            for (const SpineArgs* a : {&args, &alongPath}) {
                RecordingConverter converter;
                // Getting the component's name back means the conversion went through; a failed
                // one answers with an empty string.
                EXPECT_EQ((*convert)(converter, *a), "S") << segments;
                EXPECT_TRUE(allFinite(converter)) << segments;
            }
        }
    }
    // A Horn without segments: the screw's single key 0, one path sample,
    // turns left unscaled.
    SpineArgs none;
    none.segments = 0;
    none.screw = shaped;
    RecordingConverter converter;
    convertHorn(converter, none);
    const std::vector<CurveParam> unscaled = {none.rotX, none.rotY, none.rotZ, CurveParam("3*(id(x))", -1, 1, 0, 0),
                                              CurveParam("3*(id(x))", -1, 1, 0, 0), CurveParam("3*(id(x))", 0, 2, 1, 1)};
    // An empty string from compareRecords means that the records match.
    EXPECT_EQ(compareRecords(firstOf(converter, "createCurvatureSpline"),
                             curvatureRecord("S_Curvature", false, unscaled, 0, 40, 0)),
              "");
    // A negative count makes no steps: the screw has no keys at all.
    SpineArgs negative = none;
    negative.segments = -2;
    // The path points make this Horn write a createSpline instead of the createCurvatureSpline
    // above. With no points expected, both counts in its record are 0.
    negative.path.setPoint(0, {0, 0, 0});
    negative.path.setPoint(1, {1, 0, 2});
    RecordingConverter negativeConverter;
    convertHorn(negativeConverter, negative);
    EXPECT_EQ(compareRecords(firstOf(negativeConverter, "createSpline"), pathRecord("S_Spline", 0, 0, {})), "");
    // A Leaf under one segment: the single last-end point.
    SpineArgs leaf;
    leaf.segments = 0.5;
    // The shape runs from 2 to 1, and the single point expected below carries its starting value
    // 2.
    leaf.shape = idCurve(0, 2, 2, 1);
    RecordingConverter leafConverter;
    convertLeaf(leafConverter, leaf);
    CurveParam thickness;
    thickness.addPoint(CurveInterpolation::Smooth, 1.0, 2.0);
    // Looks for this one curve anywhere in the Branch record and leaves the other arguments
    // unchecked.
    EXPECT_TRUE(holdsCurve(firstOf(leafConverter, "createBranch"), thickness));
}

TEST(ConverterMendsTest, RevoAtOneHeightSpreadsItsRadiiEvenly) {
    RecordingConverter converter;
    const ComponentInfo info = placeholderInfo("R");
    EXPECT_EQ(converter.createClassicRevo(info, "Prim", {{1, 0, 5}, {3, 0, 5}, {2, 0, 5}}, CurveParam()), "R");
    BranchCall call;
    call.info = info;
    call.profile = "Prim";
    call.path = "R_Path";
    // The heights are all 5, so their extent of 0 cannot place the radii; they go by index
    // instead, 1, 3 and 2 at 0, 0.5 and 1. The range is 1.1 times the smallest and the largest
    // radius. The tolerance absorbs rounding, as 3 * 1.1 is not exactly 3.3 in doubles.
    call.thickness = linearCurve({{0, 1}, {0.5, 3}, {1, 2}}, true, 1.1, 3.3);
    EXPECT_EQ(compareRecords(firstOf(converter, "createBranch"), branchRecord(call), 1e-12), "");
    RecordingConverter single;
    single.createClassicRevo(info, "Prim", {{4, 0, 5}}, CurveParam());
    // The rest of the call stays as it was. A lone radius sits at 0, where index / (n - 1) would
    // be 0 / 0, and its range closes to 4 * 1.1 at both ends.
    call.thickness = linearCurve({{0, 4}}, true, 4.4, 4.4);
    EXPECT_EQ(compareRecords(firstOf(single, "createBranch"), branchRecord(call), 1e-12), "");
}

TEST(ConverterMendsTest, PhiballBandAtAPoleKeepsTheRadius) {
    // At most 5e-7 of each band lies between 0 and pi: {-1e-3, 5e-7} reaches just that far past
    // the pole, and {kPi, 3.6} touches pi with its first end alone.
    for (const auto& [f0, f1] : std::vector<std::pair<double, double>>{
             {-0.5, 1e-9}, {-1e-3, 5e-7}, {kPi - 1e-9, 3.5}, {kPi, 3.6}, {-0.3, 0.0}}) {
        RecordingConverter converter;
        converter.createClassicPhiball(placeholderInfo("B"), CurveParam(), idCurve(-1, 4, f0, f1), CurveParam(),
                                       CurveParam(), 2.0, 5, 1.5, 0);
        const Record arc = firstOf(converter, "createArc");
        // Stops before the indexing below, because without an arc firstOf gives a record that has
        // no items.
        ASSERT_EQ(arc.op, "createArc") << f0 << " " << f1;
        // 3.0 is the product of 2.0 and 1.5 from the call above.
        EXPECT_EQ(arc.items[1].real, 3.0) << f0 << " " << f1;
        EXPECT_EQ(arc.items[4].real, 0.0) << f0 << " " << f1;
        EXPECT_TRUE(allFinite(converter));
    }
}

TEST(ConverterMendsTest, TropismWalkWithoutIniScaleOrImportScale) {
    SpineArgs args;
    args.phototropism = CurveParam(CurveInterpolation::Corner, 0, 2, 0.2, 1.5, 0.4);
    // Each pair puts one zero or negative scale next to a positive one, so the two are tried
    // separately.
    for (const auto& [iniScale, importScale] : std::vector<std::pair<double, double>>{{0.0, 100.0}, {1.0, 0.0}, {-1.0, 100.0}}) {
        args.iniScale = iniScale;
        ParamSet settings;
        settings.setReal(2011, importScale);
        RecordingConverter converter;
        converter.useSettings(&settings);
        convertTree(converter, args);
        EXPECT_TRUE(allFinite(converter)) << iniScale << " " << importScale;
        // Without this, a conversion that recorded nothing would pass the check for finite
        // numbers.
        EXPECT_EQ(converter.recordsOf("createTropism").size(), 1u);
    }
}

TEST(ConverterMendsTest, WithoutSettingsTheLoaderDefaults) {
    RecordingConverter converter;
    // Read before useSettings is called, so these are the converter's own values.
    const auto defaults = converter.options();
    EXPECT_FALSE(defaults.partialLast || defaults.pathPoints || defaults.trunkPath);
    EXPECT_EQ(defaults.scale, 100.0);
    // Settings without a scale keep the default one.
    ParamSet partial;
    partial.setBool(2008, true);
    converter.useSettings(&partial);
    // Shows that the partial settings were read at all, which gives the unchanged scale its
    // meaning.
    EXPECT_TRUE(converter.options().pathPoints);
    EXPECT_EQ(converter.options().scale, 100.0);
    // A Tree converted without settings places its trunk at the scale 100.
    SpineArgs args;
    RecordingConverter none;
    convertTree(none, args);
    ParamSet hundred;
    hundred.setReal(2011, 100.0);
    RecordingConverter withScale;
    withScale.useSettings(&hundred);
    convertTree(withScale, args);
    // Both sides are recorded results, so a new trunk placement needs no change here as long as
    // the two conversions agree.
    EXPECT_EQ(compareRecords(firstOf(none, "createSpline"), firstOf(withScale, "createSpline")), "");
}

}  // namespace
}  // namespace sylvo
