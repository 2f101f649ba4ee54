/*
 * Checks how ClassicConverter turns calls for the classic components into the general ones: null,
 * lattice, spline, arc, branch, hydra and phyllotaxis. Most tests run a conversion on a fresh
 * RecordingConverter and compare the calls it recorded, in order and within a small tolerance,
 * with records built by hand. Where a conversion first makes a path or profile, the name answered
 * for it goes into the next call, and the converter's answers table lets a test change that name
 * or make it empty. The last test covers clampCurve, which changes a curve in place and needs no
 * converter.
 */
#include "scene/ClassicConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/CurveParam.h"
#include "scene/ConverterFixture.h"
#include "scene/support/Matrices.h"
#include "scene/support/RecordingConverter.h"

namespace sylvo {
namespace {

using namespace test;
using Keys = std::map<double, double>;

ComponentInfo recordNamed(const std::string& name) {
    ComponentInfo info;
    info.name = name;
    // The moved wreath case relies on this move: it expects 1, 2, 3 in the last row of its matrix.
    info.transform = moveBy({1, 2, 3});
    info.alignAxis = 2;
    info.alignAmount = 0.4;
    info.primitiveType = "Tube";
    return info;
}

// A conversion run on a fresh converter, the records it must leave and the
// name it must answer.
struct ConversionCase {
    const char* what;
    std::function<std::string(RecordingConverter&)> run;
    std::string result;
    std::vector<Record> expected;
};

// Runs each case on a converter of its own, so records never carry over from one case to the next.
void checkCases(const std::vector<ConversionCase>& cases) {
    for (const ConversionCase& c : cases) {
        RecordingConverter converter;
        EXPECT_EQ(c.run(converter), c.result) << c.what;
        // Stops here on a different count, because the loop below indexes both lists together.
        ASSERT_EQ(converter.records.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(compareRecords(converter.records[i], c.expected[i], 1e-12), "") << c.what << ", call " << i;
        }
        EXPECT_TRUE(allFinite(converter)) << c.what;
    }
}

// A Revo's Branch: everything at the fixed values but the thickness.
Record revoBranch(const ComponentInfo& info, const CurveParam& thickness, const std::string& path = "") {
    BranchCall call;
    call.info = info;
    call.profile = "Prim";
    // Without a path argument the Branch must use the name that was asked for; a test that answers
    // another name passes it in.
    call.path = path.empty() ? info.name + "_Path" : path;
    call.thickness = thickness;
    return branchRecord(call);
}

// The path of a Revo runs straight along z: x and y are dropped here, and x comes back as the
// thickness of the Branch.
std::vector<Vector> heightsOf(const std::vector<Vector>& profile) {
    std::vector<Vector> heights;
    for (const Vector& p : profile) heights.push_back({0, 0, p.z});
    return heights;
}

TEST(ClassicConverterTest, PlainComponentsBecomeGroupsAndTheHyperpatchALattice) {
    const ComponentInfo info = recordNamed("P");
    const std::vector<Vector> patch = {{1, 2, 3}, {4, 5, 6}};
    checkCases({
        {"Simple", [&](RecordingConverter& c) { return c.createClassicSimple(info); }, "P",
         {Record("createNull").info(info)}},
        {"Pruning ignores its method", [&](RecordingConverter& c) { return c.createClassicPruning(info, 3); }, "P",
         {Record("createNull").info(info)}},
        {"Attractor", [&](RecordingConverter& c) { return c.createClassicAttractor(info); }, "P",
         {Record("createNull").info(info)}},
        {"Simple attractor ignores its values",
         [&](RecordingConverter& c) { return c.createClassicSimpleAttractor(info, 1, 0.5, 2.0); }, "P",
         {Record("createNull").info(info)}},
        {"Hyperpatch", [&](RecordingConverter& c) { return c.createClassicHyperpatch(info, patch); }, "P",
         {Record("createLattice").text("P").info(info).points(patch)}},
    });
}

TEST(ClassicConverterTest, MonotonicRevoIsABranchAlongItsHeights) {
    const ComponentInfo info = recordNamed("R");
    // Handed to each conversion, but nothing of it appears in the expected records.
    const CurveParam displace = idCurve(-1, 1, 0, 0);
    // Heights 0, 1, 2, 2, 3: the flat step continues the rise. Along the
    // path (length 3) the points lie at 0, 1/3, 2/3, 2/3 and 1; the repeated
    // key keeps the first radius, 3.
    const std::vector<Vector> stepped = {{1, 0, 0}, {2, 0, 1}, {3, 0, 2}, {5, 0, 2}, {4, 0, 3}};
    // Radius 5 loses its key but still counts for the range: 1 + 1/10 = 1.1 and 5 + 5/10 = 5.5.
    const CurveParam steppedThickness = linearCurve({{0, 1}, {1.0 / 3, 2}, {2.0 / 3, 3}, {1, 4}}, true, 1.1, 5.5);
    // Radii 2 and 4 at heights 0 and 10.
    const std::vector<Vector> two = {{2, 7, 0}, {4, 7, 10}};
    // The radius is x alone; the y of 7 has no influence.
    const CurveParam twoThickness = linearCurve({{0, 2}, {1, 4}}, true, 2.2, 4.4);
    // Falling heights are monotonic too; positive radii keep the range 1.1 x lo to 1.1 x hi.
    const std::vector<Vector> falling = {{3, 0, 4}, {1, 0, 1}, {2, 0, 0}};
    // Heights 4, 1, 0 make steps of 3 and 1 over a length of 4, hence the keys 0, 0.75 and 1.
    const CurveParam fallingThickness = linearCurve({{0, 3}, {0.75, 1}, {1, 2}}, true, 1.1, 3.3);
    // Negative radii: the range is still lo + lo / 10 to hi + hi / 10.
    const std::vector<Vector> negative = {{-2, 0, 0}, {-1, 0, 1}};
    const CurveParam negativeThickness = linearCurve({{0, -2}, {1, -1}}, true, -2.2, -1.1);
    std::vector<ConversionCase> cases;
    for (const auto& [what, profile, thickness] :
         std::vector<std::tuple<const char*, std::vector<Vector>, CurveParam>>{
             {"heights 0, 1, 2, 2, 3", stepped, steppedThickness},
             {"two points", two, twoThickness},
             {"falling heights", falling, fallingThickness},
             {"negative radii", negative, negativeThickness}}) {
        // The profile is captured by value because the lambda runs in checkCases, after the loop
        // and its table are gone.
        cases.push_back({what,
                         [&, profile](RecordingConverter& c) { return c.createClassicRevo(info, "Prim", profile, displace); },
                         "R",
                         {pathRecord("R_Path", 0, 0, heightsOf(profile)), revoBranch(info, thickness)}});
    }
    // A two-point profile that has no height still makes the Branch.
    const std::vector<Vector> level = {{2, 0, 5}, {3, 0, 5}};
    // The path has no length to share out, yet the two radii still get the keys 0 and 1.
    cases.push_back({"two points at one height",
                     [&](RecordingConverter& c) { return c.createClassicRevo(info, "Prim", level, displace); }, "R",
                     {pathRecord("R_Path", 0, 0, heightsOf(level)),
                      revoBranch(info, linearCurve({{0, 2}, {1, 3}}, true, 2.2, 3.3))}});
    checkCases(cases);
}

TEST(ClassicConverterTest, RevoHandsOnTheNamesItIsGiven) {
    const ComponentInfo info = recordNamed("R");
    const std::vector<Vector> profile = {{2, 0, 0}, {4, 0, 10}};
    RecordingConverter renamed;
    // The converter answers another name than it was asked for, and the Branch has to refer to the
    // answered one.
    renamed.answers["R_Path"] = "R_Path.1";
    EXPECT_EQ(renamed.createClassicRevo(info, "Prim", profile, CurveParam()), "R");
    EXPECT_EQ(compareRecords(firstOf(renamed, "createBranch"),
                             revoBranch(info, linearCurve({{0, 2}, {1, 4}}, true, 2.2, 4.4), "R_Path.1"), 1e-12),
              "");

    RecordingConverter failing;
    // An empty answer means that the path was not made, and the Revo then answers empty too.
    failing.answers["R_Path"] = "";
    EXPECT_EQ(failing.createClassicRevo(info, "Prim", profile, CurveParam()), "");
}

TEST(ClassicConverterTest, HydraAccumulatesShapedCurvesOverItsArms) {
    const ComponentInfo info = recordNamed("H");
    const CurveParam fan = idCurve(0, kPi, 0.2, 0.4);
    const CurveParam scale = idCurve(0, 2, 1, 1);
    // Flat curves pass as they are, also with ends off 0.
    const CurveParam flatTwist = idCurve(-1, 1, 0.3, 0.7);
    const CurveParam flatSpin = idCurve(-2, 2, -0.5, 0.25);
    // Spline values 0 and 0.3 with an inner point: three arms take 0, 0.1
    // and 0.3 (a = 0, step 0.1); the expression stays on top.
    CurveParam shapedTwist(CurveInterpolation::Smooth, -1, 1, 0.0, 0.5, 0.3);
    shapedTwist.setExpression("x*2");
    // The range runs from the lowest to the highest value, with 0 included, widened by 0.2 on both
    // sides: 0 - 0.2 and 0.3 + 0.2.
    const CurveParam accumulatedTwist(Keys{{0, 0}, {0.5, 0.1}, {1, 0.3}}, false, shapedTwist.getExpression(), -0.2,
                                      0.5);
    // a = 1, b = 2 over 2.5 arms: n = 2, step = 1 + 1 / 2.5 = 1.4; values 1 and 1 + 2.4.
    const CurveParam shapedSpin(CurveInterpolation::Corner, 0, 3, 1.0, 5.0, 2.0);
    // The inner value 5 leaves no trace, as only the end values enter the sum. The second arm is 1
    // + (1 + 1.4) = 3.4, and the range ends at 3.6.
    const CurveParam accumulatedSpin(Keys{{0, 1}, {1, 3.4}}, false, "id", -0.2, 3.6);
    // One arm (a number below 1 counts as 1): the single key 0 with a.
    const CurveParam oneArm(Keys{{0, 1}}, false, "id", -0.2, 1.2);
    // The number handed on is rounded down: 3.7 gives 3, 2.5 gives 2 and 0.5 gives 0, although the
    // curve for half an arm still has one key. The value before the number, 9 or 1 here, does not
    // appear in the records.
    checkCases({
        {"flat curves pass unchanged",
         [&](RecordingConverter& c) { return c.createClassicHydra(info, flatSpin, flatTwist, fan, scale, 9.0, 3.7); },
         "H", {hydraRecord(info, fan, flatTwist, 1, flatSpin, scale, 3.0, 0.0)}},
        {"three arms",
         [&](RecordingConverter& c) { return c.createClassicHydra(info, flatSpin, shapedTwist, fan, scale, 1.0, 3.0); },
         "H", {hydraRecord(info, fan, accumulatedTwist, 1, flatSpin, scale, 3.0, 0.0)}},
        {"spin over 2.5 arms",
         [&](RecordingConverter& c) { return c.createClassicHydra(info, shapedSpin, flatTwist, fan, scale, 1.0, 2.5); },
         "H", {hydraRecord(info, fan, flatTwist, 1, accumulatedSpin, scale, 2.0, 0.0)}},
        {"half an arm",
         [&](RecordingConverter& c) { return c.createClassicHydra(info, shapedSpin, flatTwist, fan, scale, 1.0, 0.5); },
         "H", {hydraRecord(info, fan, flatTwist, 1, oneArm, scale, 0.0, 0.0)}},
    });
}

TEST(ClassicConverterTest, HydraArmsFollowTheClosedForm) {
    // Arm k holds (k + 1) a + step k (k + 1) / 2 with step = a + (b - a) / N.
    for (const auto& [a, b, number] : std::vector<std::tuple<double, double, double>>{
             {0.0, 0.3, 3.0}, {0.5, -0.25, 7.0}, {-1.0, 2.0, 12.0}, {0.2, 0.2, 5.5}}) {
        // The last case has equal ends and must accumulate all the same: 5.5 gives five arms with
        // step 0.2, and the last one holds 5 x 0.2 + 0.2 x 10 = 3.
        const CurveParam spin(CurveInterpolation::Corner, -5, 5, a, 1.0, b);
        RecordingConverter converter;
        converter.createClassicHydra(recordNamed("H"), spin, CurveParam(), CurveParam(), CurveParam(), 1.0, number);
        const Record hydra = firstOf(converter, "createHydra");
        // The twist curve follows azimuth, elevation and mode: find its points
        // by comparing against a record of the expected curve.
        const int n = static_cast<int>(std::floor(number));
        const double step = a + (b - a) / number;
        Keys arms;
        // Both start at 0, so the range includes 0 even if all arms lie on one side of it.
        double lo = 0.0;
        double hi = 0.0;
        for (int k = 0; k < n; ++k) {
            const double value = (k + 1) * a + step * k * (k + 1) / 2.0;
            // Needs at least two arms, since one would divide by zero; the numbers above start at
            // 3.
            arms[static_cast<double>(k) / (n - 1)] = value;
            lo = std::min(lo, value);
            hi = std::max(hi, value);
        }
        const Record expected = hydraRecord(recordNamed("H"), CurveParam(), CurveParam(), 1,
                                            CurveParam(arms, false, "id", lo - 0.2, hi + 0.2), CurveParam(), n, 0.0);
        EXPECT_EQ(compareRecords(hydra, expected, 1e-12), "") << a << " " << b << " " << number;
    }
}

TEST(ClassicConverterTest, WreathIsAHydraTurnedAQuarterTurn) {
    // The cosine of a quarter turn as a double, which is not exactly 0.
    constexpr double c = 6.123233995736766e-17;
    // The move of a matrix stands in its last row, so points are rows multiplied from the left: x
    // turns to -z and z to x.
    const Matrix4 quarter = rowsOf({c, 0, -1, 0, 0, 1, 0, 0, 1, 0, c, 0, 0, 0, 0, 1});
    const CurveParam azimuth = idCurve(0, 2 * kPi, 0, 2 * kPi);
    const CurveParam elevation = idCurve(0, kPi, kPi / 2, kPi / 2);
    const CurveParam twist = idCurve(0, kPi, 0, 0);
    const CurveParam scale = idCurve(0, 1, 1, 1);
    ComponentInfo plain;
    plain.name = "W";
    ComponentInfo turned = plain;
    turned.transform = quarter;
    // R applied first, then the record's own move.
    ComponentInfo moved = recordNamed("W");
    ComponentInfo movedTurned = moved;
    // Turning first leaves the move at 1, 2, 3. The other order would turn the move as well, to
    // about 3, 2, -1.
    movedTurned.transform = rowsOf({c, 0, -1, 0, 0, 1, 0, 0, 1, 0, c, 0, 1, 2, 3, 1});
    // The number of elements is rounded down, 8.9 to 8, while the last value is passed on as it
    // is.
    checkCases({
        {"identity", [&](RecordingConverter& cv) { return cv.createClassicWreath(plain, 8.9, 2.5); }, "W",
         {hydraRecord(turned, azimuth, elevation, 0, twist, scale, 8.0, 2.5)}},
        {"moved", [&](RecordingConverter& cv) { return cv.createClassicWreath(moved, 3.0, 0.5); }, "W",
         {hydraRecord(movedTurned, azimuth, elevation, 0, twist, scale, 3.0, 0.5)}},
    });
}

// acos((1 - t) cos f0 + t cos f1) at t = k / (number - 1), k < number.
CurveParam fanTilt(double f0, double f1, double number) {
    Keys keys;
    for (int k = 0; k < number; ++k) {
        // With 4.5 elements k runs to 4, and 4 / 3.5 is above 1, so the last key is held at 1. A
        // single element takes key 0, which avoids 0 / 0; with none the loop does not run and
        // there are no keys.
        const double t = number > 1 ? std::min(1.0, k / (number - 1)) : 0.0;
        keys[t] = std::acos((1 - t) * std::cos(f0) + t * std::cos(f1));
    }
    return CurveParam(keys, false, "id", 0, kPi);
}

TEST(ClassicConverterTest, FlatPhiballIsAPhyllotaxisOverAnArcOrARadius) {
    const ComponentInfo info = recordNamed("B");
    const CurveParam angle = idCurve(0, 3, 2.4, 2.4);
    const CurveParam scale = idCurve(0, 2, 1, 0.5);
    const CurveParam flat = idCurve(-1, 1, 0.5, 0.5);
    const double size = 2.0;
    const double radius = 3.0;
    // The distance from the axis that the widest point of the profile must reach, here 6.
    const double r = radius * size;
    const auto run = [&](double f0, double f1, double number) {
        // The inner lambda copies the fan ends and the number, because they are parameters of run
        // and are gone when checkCases calls it. Only info, which outlives the cases, is held by
        // reference.
        return [=, &info](RecordingConverter& c) {
            return c.createClassicPhiball(info, angle, idCurve(0, kPi, f0, f1), scale, flat, size, number, radius, 0.3);
        };
    };
    // The fan is measured from the pole and the arc from the equator, hence kPi / 2 minus each
    // angle. lo is the smaller angle even where the fan runs downwards, while the tilt keeps the
    // order given.
    const auto arc = [&](double arcRadius, double lo, double hi, double offset) {
        return Record("createArc").text("B_Arc").real(arcRadius).real(kPi / 2 - lo).real(kPi / 2 - hi).real(offset);
    };
    // The arc's radius is chosen so that its widest point lies at r. For 0.5 to 1.0 that is the
    // end at 1.0: 6 / sin(1.0) is about 7.13, and the offset of about -3.85 cancels the height of
    // that end. A band across the equator is widest there, so it keeps radius 6 and offset 0.
    // Equal ends need no arc, just a line from the rim to the centre. The curve named flat does
    // not appear in the records.
    checkCases({
        {"equal fan ends give the radius", run(0.7, 0.7, 4.5), "B",
         {pathRecord("B_CS", 0, 0, {{r, 0, 0}, {0, 0, 0}}),
          phyllotaxisRecord(info, "B_CS", angle, scale, fanTilt(0.7, 0.7, 4.5), true, 4.5, 0.3)}},
        {"a band above the equator", run(0.5, 1.0, 3), "B",
         {arc(r / std::sin(1.0), 0.5, 1.0, -std::sin(kPi / 2 - 1.0) * r / std::sin(1.0)),
          phyllotaxisRecord(info, "B_Arc", angle, scale, fanTilt(0.5, 1.0, 3), true, 3, 0.3)}},
        {"a band below the equator", run(2.5, 2.0, 3), "B",
         {arc(r / std::sin(2.0), 2.0, 2.5, -std::sin(kPi / 2 - 2.0) * r / std::sin(2.0)),
          phyllotaxisRecord(info, "B_Arc", angle, scale, fanTilt(2.5, 2.0, 3), true, 3, 0.3)}},
        {"a band across the equator", run(1.0, 2.0, 2), "B",
         {arc(r, 1.0, 2.0, 0.0), phyllotaxisRecord(info, "B_Arc", angle, scale, fanTilt(1.0, 2.0, 2), true, 2, 0.3)}},
        {"one element has the single tilt knot 0", run(0.5, 1.0, 1), "B",
         {arc(r / std::sin(1.0), 0.5, 1.0, -std::sin(kPi / 2 - 1.0) * r / std::sin(1.0)),
          phyllotaxisRecord(info, "B_Arc", angle, scale, CurveParam(Keys{{0, 0.5}}, false, "id", 0, kPi), true, 1,
                            0.3)}},
        {"no elements, no tilt knots", run(0.7, 0.7, 0), "B",
         {pathRecord("B_CS", 0, 0, {{r, 0, 0}, {0, 0, 0}}),
          phyllotaxisRecord(info, "B_CS", angle, scale, CurveParam(Keys{}, false, "id", 0, kPi), true, 0, 0.3)}},
    });
}

TEST(ClassicConverterTest, PhiballWithoutItsProfileMakesNothing) {
    RecordingConverter converter;
    // The empty spline name does not end the conversion early: the phyllotaxis call still follows,
    // as the list of calls shows, and the answer is empty.
    converter.answers["B_CS"] = "";
    EXPECT_EQ(converter.createClassicPhiball(recordNamed("B"), CurveParam(), idCurve(0, 1, 0.5, 0.5), CurveParam(),
                                             CurveParam(), 1, 3, 1, 0),
              "");
    EXPECT_EQ(converter.calls(), (std::vector<std::string>{"createSpline B_CS", "createPhyllotaxis B"}));
}

TEST(ClassicConverterTest, ClampCurveSamplesTheEndsAndTheInnerKeys) {
    // A curve that leaves lo to hi at a sample is replaced by straight pieces through the samples
    // at 0, at the keys between the first and the last, and at 1, each held within the limits. The
    // new range is the limits widened by 0.1, so 0 to 2 becomes -0.1 to 2.1.
    const struct {
        const char* what;
        CurveParam curve;
        std::vector<double> keys;
        double lo, hi;
        bool clamped;
        CurveParam expected;
    } cases[] = {
        {"in range stays as it is", CurveParam(CurveInterpolation::Smooth, -2, 2, 0.1, 0.9, 0.5), {0, 0.3, 0.7, 1}, 0,
         1, false, CurveParam(CurveInterpolation::Smooth, -2, 2, 0.1, 0.9, 0.5)},
        // 0 to 2 linearly: 0.3 gives 0.6, 0.6 and 1 clamp to 1.
        {"clamped above", idCurve(0, 2, 0, 2), {0, 0.3, 0.6, 1}, 0, 1, true,
         linearCurve({{0, 0}, {0.3, 0.6}, {0.6, 1}, {1, 1}}, false, -0.1, 1.1)},
        // The first and last keys are skipped whatever they are.
        {"outer keys skipped", idCurve(0, 2, -1, 1), {0.2, 0.5, 0.9}, 0, 1, true,
         linearCurve({{0, 0}, {0.5, 0}, {1, 1}}, false, -0.1, 1.1)},
        {"two keys sample the ends alone", idCurve(0, 2, 2, 0.5), {0.25, 0.75}, 0, 1, true,
         linearCurve({{0, 1}, {1, 0.5}}, false, -0.1, 1.1)},
        {"no keys", idCurve(0, 2, 2, 0.5), {}, 0, 1, true, linearCurve({{0, 1}, {1, 0.5}}, false, -0.1, 1.1)},
        // The expression is part of the samples: 3x of 0 to 1 reaches 3 at 1.
        {"the expression clamps", CurveParam("3*x", 0, 1, 0, 1), {0, 0.2, 1}, 0, 2, true,
         linearCurve({{0, 0}, {0.2, 0.6}, {1, 2}}, false, -0.1, 2.1)},
        {"not a number gives lo", CurveParam("sqrt(x)", -1, 1, -1, -1), {0, 1}, 0.5, 1, true,
         linearCurve({{0, 0.5}, {1, 0.5}}, false, 0.4, 1.1)},
    };
    for (const auto& c : cases) {
        // clampCurve changes its argument, so it works on a copy of the case.
        CurveParam curve = c.curve;
        const std::string expression = curve.getExpression();
        // The answer tells whether the curve was replaced; false goes with an untouched curve.
        EXPECT_EQ(ClassicConverter::clampCurve(curve, c.keys, c.lo, c.hi), c.clamped) << c.what;
        EXPECT_EQ(compareRecords(Record("").curve(curve), Record("").curve(c.expected), 1e-12), "") << c.what;
        if (!c.clamped) {
            EXPECT_EQ(curve.getExpression(), expression) << c.what;
        }
    }
}

}  // namespace
}  // namespace sylvo
