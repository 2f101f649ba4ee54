// ClassicHydra and ClassicWreath: arms fanned by four curves, copies in a ring.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "classic/ClassicHydra.h"
#include "classic/ClassicWreath.h"
#include "classic/MatrixChecks.h"
#include "classic/PlacerMatrices.h"
#include "classic/RecordingParams.h"
#include "components/StandardLink.h"
#include "foundation/Angles.h"
#include "foundation/CapturedLog.h"
#include "foundation/CurveParam.h"
#include "foundation/ExpressionGlobals.h"
#include "foundation/ParamSet.h"

using namespace sylvo;
using namespace sylvo::test;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A constant curve, or one running linearly from `start` to `end`.
CurveParam ramp(double start, double end) { return CurveParam("id", -10.0, 10.0, start, end); }

// Multiplies from left to right. The two-factor version needs its test:: prefix here, because this
// overload hides it inside the unnamed namespace.
Matrix4 product(const Matrix4& a, const Matrix4& b, const Matrix4& c, const Matrix4& d) {
    return test::product(test::product(test::product(a, b), c), d);
}

// The arm of a Hydra: S(scale) · Z(spin) · X(fan) · Z(twist).
Matrix4 arm(double scale, double spin, double fan, double twist) {
    return product(uniformScale(scale), turnZ(spin), turnX(fan), turnZ(twist));
}

// The Wreath's copy at angle φ: T(0, r, 0) · Z(φ).
Matrix4 ringCopy(double r, double phi) { return test::product(shift(0, r, 0), turnZ(phi)); }

struct Expected {
    Matrix4 transform;
    double position;
};

// One row of the placement table: parameters to change, the outputs asked for, and what must come
// back.
struct PlacerCase {
    const char* name;
    bool hydra;  // else a Wreath
    // Runs after initParams, so a case names only the values that differ from the defaults.
    std::function<void(ParamSet&)> setup;
    int32_t mask;
    // The bits of the mask that were really delivered: a mask of 20 (4 + 16) gives 16 when there
    // are no elements to place.
    int32_t result;
    // True with no links means that the output is present but empty, which differs from no output
    // at all.
    bool elements;  // whether a type-4 output comes
    std::vector<Expected> links;
    int32_t count;
};

std::vector<PlacerCase> placerCases() {
    std::vector<PlacerCase> cases;
    {
        // The defaults: eight arms turned about x by −π + iπ/4, at i / 8.
        PlacerCase c{"default Hydra", true, [](ParamSet&) {}, 20, 20, true, {}, 8};
        // The fan runs over i / 8, from −π at i = 0 through 0 at i = 4 to 3π/4 at i = 7. It stops
        // short of π, where an arm would fall on the first one.
        for (int i = 0; i < 8; ++i) c.links.push_back({turnX(-kPi + i * kPi / 4), i / 8.0});
        cases.push_back(c);
    }
    // With one arm n − 1 is 0, so u cannot come from a division and must be 0. Each curve then
    // gives its start value: spin 0.3, scale 2 and the default fan of −π.
    cases.push_back({"Hydra with one arm: u and v are 0", true,
                     [](ParamSet& p) {
                         p.setReal(20600, 1.0);
                         p.setCurve(20601, ramp(0.3, 1.3));
                         p.setCurve(20604, ramp(2.0, 4.0));
                     },
                     4, 4, true, {{arm(2.0, 0.3, -kPi, 0.0), 0.0}}, 1});
    // The fan has to be flattened to 0 because its default starts at −π; the default scale of 1
    // and twist of 0 leave the spin as the whole transform.
    cases.push_back({"Hydra spin of a quarter turn", true,
                     [](ParamSet& p) {
                         p.setReal(20600, 2.0);
                         p.setCurve(20601, ramp(kHalfPi, kHalfPi));
                         p.setCurve(20603, ramp(0.0, 0.0));
                     },
                     4, 4, true, {{turnZ(kHalfPi), 0.0}, {turnZ(kHalfPi), 0.5}}, 2});
    // The real count 2.5 gives n = 2 arms. The second has u = 1 / 1 = 1, so scale 3, spin 1 and
    // twist 0.7, but v = 1 / 2 = 0.5, so a fan of 1 from the ramp up to 2. Its position is 1 / 2.5
    // = 0.4.
    cases.push_back({"Hydra with 2.5 arms: u over n − 1, v over n, positions over the real N", true,
                     [](ParamSet& p) {
                         p.setReal(20600, 2.5);
                         p.setCurve(20601, ramp(0.0, 1.0));
                         p.setCurve(20602, ramp(0.5, 0.7));
                         p.setCurve(20603, ramp(0.0, 2.0));
                         p.setCurve(20604, ramp(1.0, 3.0));
                     },
                     4, 4, true,
                     {{arm(1.0, 0.0, 0.0, 0.5), 0.0}, {arm(3.0, 1.0, 1.0, 0.7), 1 / 2.5}}, 2});
    // The whole part of 0.5 is 0, yet bit 4 is still reported, along with an output that holds no
    // links.
    cases.push_back({"Hydra count between 1e-8 and 1: an empty output", true,
                     [](ParamSet& p) { p.setReal(20600, 0.5); }, 20, 20, true, {}, 0});
    // The limit itself counts as no arms: bit 4 drops out of the result while the output for bit
    // 16 still comes.
    cases.push_back({"Hydra count of 1e-8: no output", true, [](ParamSet& p) { p.setReal(20600, 1e-8); },
                     20, 16, false, {}, 0});
    cases.push_back({"Hydra count NaN: no output", true, [](ParamSet& p) { p.setReal(20600, kNaN); }, 4,
                     0, false, {}, 0});
    cases.push_back({"Hydra mask 16 alone", true, [](ParamSet&) {}, 16, 16, false, {}, 0});
    {
        PlacerCase c{"Wreath N = 4, r = 2", false,
                     [](ParamSet& p) {
                         p.setReal(20700, 4.0);
                         p.setReal(20701, 2.0);
                     },
                     4, 4, true, {}, 4};
        // With N = 4 the step is a quarter turn, so the copies stand at 0°, 90°, 180° and 270°.
        for (int i = 0; i < 4; ++i) c.links.push_back({ringCopy(2.0, i * kHalfPi), i / 4.0});
        cases.push_back(c);
    }
    {
        // Four copies at 0°, 80°, 160° and 240°.
        PlacerCase c{"Wreath N = 4.5", false,
                     [](ParamSet& p) {
                         p.setReal(20700, 4.5);
                         p.setReal(20701, 3.0);
                     },
                     20, 20, true, {}, 4};
        // The step is 360° / 4.5 = 80°, taken from the real count, while only 4 whole copies are
        // placed. The ring therefore stays open by 120° after the last one, and the positions also
        // divide by 4.5.
        for (int i = 0; i < 4; ++i) c.links.push_back({ringCopy(3.0, i * 80.0 * kPi / 180.0), i / 4.5});
        cases.push_back(c);
    }
    // 0.999 is cut down, not rounded: rounding would place one copy.
    cases.push_back({"Wreath count between 1e-8 and 1: an empty output", false,
                     [](ParamSet& p) { p.setReal(20700, 0.999); }, 4, 4, true, {}, 0});
    // A comparison with NaN is false, so a count check has to be written such that NaN ends on the
    // side without elements.
    cases.push_back({"Wreath count NaN", false, [](ParamSet& p) { p.setReal(20700, kNaN); }, 20, 16,
                     false, {}, 0});
    cases.push_back({"Wreath count negative", false, [](ParamSet& p) { p.setReal(20700, -3.0); }, 4, 0,
                     false, {}, 0});
    cases.push_back({"Wreath mask 16 alone", false, [](ParamSet&) {}, 16, 16, false, {}, 0});
    return cases;
}

// Returns the shared base class so that one loop can put both placers through the same checks.
std::unique_ptr<ClassicSimple> makePlacer(bool hydra) {
    if (hydra) return std::make_unique<ClassicHydra>();
    return std::make_unique<ClassicWreath>();
}

}  // namespace

TEST(ClassicHydraWreath, Placements) {
    for (const PlacerCase& c : placerCases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ClassicSimple> placer = makePlacer(c.hydra);
        ParamSet params;
        // Must come before the case's setup, which would otherwise be overwritten by the defaults.
        ASSERT_TRUE(placer->initParams(&params, 1.0));
        // Instance values the node received; every copy hands them on.
        params.growth = 0.5;
        params.thickness = 0.25;
        params.density = 0.75;
        c.setup(params);
        std::vector<ComponentOutput> outputs;
        EXPECT_EQ(placer->evaluate(&params, nullptr, c.mask, &outputs, 1.0), c.result);

        // Index of the next output to check. The type-4 output is expected ahead of the type-16
        // one, and each is counted only when the case calls for it.
        size_t next = 0;
        if (c.elements) {
            // Asserts rather than expects, since the next line indexes the vector.
            ASSERT_GT(outputs.size(), next);
            const ComponentOutput& out = outputs[next++];
            EXPECT_EQ(out.type, 4);
            EXPECT_FALSE(out.flag);
            ASSERT_EQ(out.links.size(), c.links.size());
            for (size_t i = 0; i < c.links.size(); ++i) {
                SCOPED_TRACE(i);
                const Link& link = out.links[i];
                expectMatrixNear(link.transform, c.links[i].transform, 1e-12);
                EXPECT_TRUE(link.hasInstanceData);
                EXPECT_DOUBLE_EQ(link.position, c.links[i].position);
                EXPECT_EQ(link.index, static_cast<int32_t>(i));
                // The whole number of copies, not the real parameter: 2 for a count of 2.5.
                EXPECT_EQ(link.count, c.count);
                EXPECT_EQ(link.growth, 0.5);
                EXPECT_EQ(link.thickness, 0.25);
                EXPECT_EQ(link.density, 0.75);
                EXPECT_TRUE(link.points.empty());
            }
        }
        if (c.mask & 16) {
            ASSERT_GT(outputs.size(), next);
            EXPECT_EQ(outputs[next].type, 16);
            ASSERT_EQ(outputs[next].links.size(), 1u);
            expectStandardLink(outputs[next].links[0]);
            ++next;
        }
        // Catches surplus outputs, and for a case that delivers nothing it requires an empty list.
        EXPECT_EQ(outputs.size(), next);
    }
}

// A spin turns the arm's x axis about z before the fan: with a quarter turn
// and no fan or twist, x goes to (0, −1, 0).
TEST(ClassicHydraWreath, QuarterSpinTurnsTheArmsXAxisDown) {
    ClassicHydra hydra;
    ParamSet params;
    ASSERT_TRUE(hydra.initParams(&params, 1.0));
    // Only spin and fan are replaced; the defaults keep twist at 0 and scale at 1, so all eight
    // arms share one transform.
    params.setCurve(20601, ramp(kHalfPi, kHalfPi));
    params.setCurve(20603, ramp(0.0, 0.0));
    std::vector<ComponentOutput> outputs;
    ASSERT_EQ(hydra.evaluate(&params, nullptr, 4, &outputs, 1.0), 4);
    ASSERT_EQ(outputs.at(0).links.size(), 8u);
    for (const Link& link : outputs[0].links) {
        // Checking x and y together fixes the direction of the turn: a turn the other way would
        // take x to (0, 1, 0) and y to (−1, 0, 0).
        expectVectorNear(link.transform.transformDirection({1, 0, 0}), {0, -1, 0}, 1e-15);
        expectVectorNear(link.transform.transformDirection({0, 1, 0}), {1, 0, 0}, 1e-15);
    }
}

TEST(ClassicHydraWreath, HydraWithoutACurvePlacesNothing) {
    for (int64_t missing : {20601, 20602, 20603, 20604}) {
        SCOPED_TRACE(missing);
        ClassicHydra hydra;
        ParamSet params;
        // Set by hand without initParams, which would write all four curves and leave none
        // missing.
        params.setReal(20600, 3.0);
        for (int64_t id : {20601, 20602, 20603, 20604}) {
            if (id != missing) params.setCurve(id, ramp(0.0, 1.0));
        }
        std::vector<ComponentOutput> outputs;
        // A missing curve also withholds the output for bit 16, unlike a count too small to place
        // an arm, where that output still comes.
        EXPECT_EQ(hydra.evaluate(&params, nullptr, 20, &outputs, 1.0), 0);
        EXPECT_TRUE(outputs.empty());
    }
}

// Each arm reads scale(u), spin(u), fan(v) and twist(u) in that order; every
// curve draws once from the process-wide rnd generator, whose draws are
// predicted from a copy of it.
TEST(ClassicHydraWreath, HydraReadsItsCurvesInFormulaOrder) {
    ClassicHydra hydra;
    ParamSet params;
    params.setReal(20600, 3.0);
    // The limits −1 and 1 spread a draw r from 0 to 1 over the curve's range as 2r − 1, which is
    // the formula used for the prediction below.
    for (int64_t id : {20601, 20602, 20603, 20604}) params.setCurve(id, CurveParam("rnd(1)", -1, 1, 0, 0));
    // Copied before evaluate runs; a later copy would already be past the draws that it has to
    // predict.
    MersenneTwister predicted = rndGenerator;
    auto next = [&] { return 2.0 * predicted.genrand() - 1.0; };
    std::vector<ComponentOutput> outputs;
    ASSERT_EQ(hydra.evaluate(&params, nullptr, 4, &outputs, 1.0), 4);
    ASSERT_EQ(outputs.at(0).links.size(), 3u);
    for (const Link& link : outputs[0].links) {
        // Each draw gets its own statement because C++ does not fix the order in which function
        // arguments are evaluated, so calls to next() inside arm(...) could swap the values.
        const double scale = next();
        const double spin = next();
        const double fan = next();
        const double twist = next();
        expectMatrixNear(link.transform, arm(scale, spin, fan, twist), 1e-12);
    }
    // Equal next draws show that both generators stand at the same place: three arms used 3 × 4 =
    // 12 draws and nothing else drew.
    EXPECT_EQ(rndGenerator.genrand(), predicted.genrand());
}

// A count beyond the element cap places the cap's worth of copies, with a
// warning, instead of running for ever or asking for unbounded memory.
TEST(ClassicHydraWreath, HugeCountsStopAtTheCap) {
    for (bool isHydra : {true, false}) {
        SCOPED_TRACE(isHydra ? "Hydra" : "Wreath");
        // Opened before the placer is set up, so the single line expected below covers initParams
        // as well as evaluate.
        CapturedLog log;
        std::unique_ptr<ClassicSimple> placer = makePlacer(isHydra);
        ParamSet params;
        ASSERT_TRUE(placer->initParams(&params, 1.0));
        // Far beyond the range of any integer type, so the count has to be limited while it is
        // still a real number.
        params.setReal(isHydra ? 20600 : 20700, 1e300);
        std::vector<ComponentOutput> outputs;
        ASSERT_EQ(placer->evaluate(&params, nullptr, 4, &outputs, 1.0), 4);
        ASSERT_EQ(outputs.at(0).links.size(), 1000000u);
        EXPECT_EQ(outputs[0].links.back().count, 1000000);
        ASSERT_EQ(log.lines.size(), 1u);
        // rfind with position 0 can match only at the start, so this tests for the prefix of a
        // warning.
        EXPECT_EQ(log.lines[0].rfind("W:", 0), 0u) << log.lines[0];
    }
}

TEST(ClassicHydraWreath, DefaultsNamesAndOutputTypes) {
    {
        RecordingParams params;
        ClassicHydra hydra;
        ASSERT_TRUE(hydra.initParams(&params, 4.0));
        // Skips the first eight writes and compares the rest by id, kind and order; the vector
        // must hold at least eight for the iterator to be valid.
        const std::vector<RecordingParams::Write> tail(params.writes.begin() + 8, params.writes.end());
        const std::vector<RecordingParams::Write> expected = {
            {20600, 'r'}, {20601, 'c'}, {20602, 'c'}, {20603, 'c'}, {20604, 'c'}};
        EXPECT_EQ(tail, expected);
        // The count is 8 here with an argument of 4 and also in the default placement case with an
        // argument of 1, so it does not follow the argument; 20102 does.
        EXPECT_EQ(params.getReal(20600), 8.0);
        EXPECT_EQ(params.getReal(20102), 4.0);
        // Spin and twist 0, the fan from −π to π, the scale 1.
        EXPECT_EQ(params.getCurve(20601)->evaluate(0.7), 0.0);
        EXPECT_EQ(params.getCurve(20602)->evaluate(0.7), 0.0);
        EXPECT_DOUBLE_EQ(params.getCurve(20603)->evaluate(0.0), -kPi);
        EXPECT_DOUBLE_EQ(params.getCurve(20603)->evaluate(1.0), kPi);
        EXPECT_EQ(params.getCurve(20604)->evaluate(0.3), 1.0);
        EXPECT_EQ(params.getCurve(20604)->getMax(), 2.0);
    }
    {
        RecordingParams params;
        ClassicWreath wreath;
        ASSERT_TRUE(wreath.initParams(&params, 4.0));
        const std::vector<RecordingParams::Write> tail(params.writes.begin() + 8, params.writes.end());
        const std::vector<RecordingParams::Write> expected = {{20700, 'r'}, {20701, 'r'}};
        EXPECT_EQ(tail, expected);
        EXPECT_EQ(params.getReal(20700), 8.0);
        EXPECT_EQ(params.getReal(20701), 2.0);
    }
    ClassicHydra hydra;
    ClassicWreath wreath;
    EXPECT_FALSE(hydra.initParams(nullptr, 1.0));
    EXPECT_FALSE(wreath.initParams(nullptr, 1.0));
    EXPECT_EQ(hydra.getName(), "ClassicHydra");
    EXPECT_EQ(wreath.getName(), "ClassicWreath");
    // The casts give both list entries one type, without which the loop's element type could not
    // be deduced.
    for (ClassicSimple* placer : {static_cast<ClassicSimple*>(&hydra), static_cast<ClassicSimple*>(&wreath)}) {
        ParamSet params;
        EXPECT_FALSE(placer->usesLinkedGeometry(&params));
        EXPECT_EQ(placer->deformerKind(), 0);
        std::vector<int32_t> types;
        // The last argument is the number of types wanted: the first is 4 and the remaining places
        // are filled with 16.
        EXPECT_TRUE(placer->listOutputTypes(&params, &types, 3));
        EXPECT_EQ(types, (std::vector<int32_t>{4, 16, 16}));
        // The list still holds three entries from the call above, which would hide the result of
        // asking for none.
        types.clear();
        EXPECT_TRUE(placer->listOutputTypes(&params, &types, 0));
        EXPECT_TRUE(types.empty());
    }
}

// The size and the alignment that the builder writes do not reach the copies.
TEST(ClassicHydraWreath, IgnoreSizeAndAlignment) {
    for (bool isHydra : {true, false}) {
        SCOPED_TRACE(isHydra ? "Hydra" : "Wreath");
        std::unique_ptr<ClassicSimple> placer = makePlacer(isHydra);
        ParamSet plain;
        ASSERT_TRUE(placer->initParams(&plain, 1.0));
        // Copied after initParams, so the two sets differ only in the values written next.
        ParamSet aligned = plain;
        aligned.setReal(20102, 7.0);
        aligned.setInt(20103, 1);
        aligned.setInt(20104, 1);
        aligned.setReal(20105, 0.5);
        aligned.globalMatrix = turnX(0.4);
        std::vector<ComponentOutput> a, b;
        // Mask 20 asks for both outputs, so the standard link is compared as well as the copies.
        ASSERT_EQ(placer->evaluate(&plain, nullptr, 20, &a, 1.0), 20);
        ASSERT_EQ(placer->evaluate(&aligned, nullptr, 20, &b, 1.0), 20);
        ASSERT_EQ(a.size(), b.size());
        for (size_t k = 0; k < a.size(); ++k) {
            ASSERT_EQ(a[k].links.size(), b[k].links.size());
            // Compared exactly, with no tolerance: ignored parameters must not alter even the last
            // bit.
            for (size_t i = 0; i < a[k].links.size(); ++i) EXPECT_EQ(a[k].links[i].transform, b[k].links[i].transform);
        }
    }
}
