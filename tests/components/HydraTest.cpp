// Hydra's arms against a hand-composed chain of elementary moves.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "components/Hydra.h"
#include "foundation/CapturedLog.h"
#include "foundation/CurveParam.h"
#include "foundation/ExpressionGlobals.h"
#include "foundation/ParamSet.h"

using namespace sylvo;

namespace {

constexpr double kPi = 3.141592653589793;

// The elementary moves of a point in row-vector form, written out.
Vector turnX(const Vector& p, double a) {
    // A positive angle carries +y towards +z.
    return {p.x, p.y * std::cos(a) - p.z * std::sin(a), p.y * std::sin(a) + p.z * std::cos(a)};
}
Vector turnY(const Vector& p, double a) {
    // A positive angle carries +z towards +x.
    return {p.x * std::cos(a) + p.z * std::sin(a), p.y, -p.x * std::sin(a) + p.z * std::cos(a)};
}
Vector turnZ(const Vector& p, double a) {
    // A positive angle carries +x towards +y.
    return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a), p.z};
}

// What one arm's transform should do to a point, given the curve values.
struct Arm {
    int32_t mode;
    double radius, azimuth, elevation, twist, scale;
    double partialScale;  // a single partial arm shrinks, its place does not

    Vector move(Vector p) const {
        // Size and twist come first, while the arm is still at the origin, so neither changes how
        // far out it ends up.
        p = turnZ(p * (partialScale * scale), -twist);
        if (mode == 0) {
            // Tipped before it is moved out, the arm leans in place: elevation changes its
            // direction but not its origin, which lands at (0, r sin azimuth, r cos azimuth).
            p = turnY(p, -elevation);
            p.z += radius;
            p = turnX(p, -azimuth);
        } else if (mode == 1) {
            p.z += radius;
            p = turnX(p, -azimuth);
            // Here the elevation comes last and swings the arm's place as well, so the origin
            // gains x = r sin azimuth sin elevation. Any other mode skips both branches and leaves
            // the arm at the origin.
            p = turnZ(p, -elevation);
        }
        return p;
    }
};

void expectPlacement(const Link& link, const Arm& arm) {
    // The origin and the three unit points fix an affine transform completely; the last probe
    // mixes all axes as a cross-check.
    const Vector probes[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.3, -2, 0.7}};
    for (const Vector& p : probes) {
        const Vector got = link.transform.transformPoint(p);
        const Vector want = arm.move(p);
        EXPECT_NEAR(got.x, want.x, 1e-12);
        EXPECT_NEAR(got.y, want.y, 1e-12);
        EXPECT_NEAR(got.z, want.z, 1e-12);
    }
}

// Linear curves: "id" over corner end values a at 0 and b at 1.
double linear(double a, double b, double u) { return a + (b - a) * u; }

// The curves have different end values, so reading one in place of another shows up in the result.
// Azimuth alone runs over the place t; the others run over the rank s.
void setCurves(ParamSet& params) {
    params.setCurve(1603, CurveParam("id", -10, 10, 0.0, 1.0));   // azimuth over t
    params.setCurve(1601, CurveParam("id", -10, 10, 0.2, 0.6));   // elevation over s
    params.setCurve(1602, CurveParam("id", -10, 10, 0.1, 0.5));   // twist over s
    params.setCurve(1503, CurveParam("id", -10, 10, 1.0, 2.0));   // scale over s
    params.setCurve(1303, CurveParam("id", -10, 10, 0.5, 1.5));   // growth over s
}

}  // namespace

TEST(Hydra, DefaultsMakeAnEvenWhorl) {
    Hydra hydra;
    ParamSet params;
    ASSERT_TRUE(hydra.initParams(&params, 100.0));
    // Neither value is a default the links are expected to show, so the checks below can tell that
    // growth is passed on while thickness is not.
    params.growth = 0.7;
    params.thickness = 0.2;
    std::vector<ComponentOutput> outputs;
    ASSERT_EQ(hydra.evaluate(&params, nullptr, 4, &outputs, 1.0), 4);
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0].type, 4);
    EXPECT_FALSE(outputs[0].flag);
    const auto& links = outputs[0].links;
    ASSERT_EQ(links.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const Link& link = links[i];
        // Azimuth from -π in steps of a quarter of π: the arms ring the x axis at 50.
        expectPlacement(link, {0, 50.0, -kPi + i * kPi / 4, 0, 0, 1, 1});
        EXPECT_TRUE(link.hasInstanceData);
        // Dividing by 8 and not by 7 stops the last arm at 3/4 pi, one step short of pi, where it
        // would coincide with the first.
        EXPECT_DOUBLE_EQ(link.position, i / 8.0);
        EXPECT_EQ(link.index, i);
        EXPECT_EQ(link.count, 8);
        EXPECT_EQ(link.growth, 0.7);
        EXPECT_EQ(link.thickness, 1.0);
        EXPECT_EQ(link.density, 1.0);
        EXPECT_TRUE(link.points.empty());
    }
    const Vector first = links[0].transform.transformPoint({0, 0, 0});
    EXPECT_NEAR(first.z, -50.0, 1e-12);
    const Vector third = links[2].transform.transformPoint({0, 0, 0});
    EXPECT_NEAR(third.y, -50.0, 1e-12);
}

// Places t, ranks s and positions by hand for fractional counts.
TEST(Hydra, ArmsFollowTheirCurves) {
    // With n arms, s is i / (n - 1) and position is i / count with the fraction kept. Rounding up,
    // t equals position: 2.5 gives three arms at 0, 0.4 and 0.8. Rounding down gives two arms with
    // t = 0 and 0.5, yet positions 0 and 0.4. Only the lone arm of count 0.4 is shrunk by its
    // fraction; the third arm of 2.5 keeps its full size.
    struct Case {
        double count;
        bool partialLast;
        int32_t mode;
        std::vector<double> t, s, position;
        double partialScale;
    } cases[] = {
        {2.5, true, 0, {0, 0.4, 0.8}, {0, 0.5, 1}, {0, 0.4, 0.8}, 1},
        {2.5, false, 0, {0, 0.5}, {0, 1}, {0, 0.4}, 1},
        {2.5, true, 1, {0, 0.4, 0.8}, {0, 0.5, 1}, {0, 0.4, 0.8}, 1},
        {2.5, true, 2, {0, 0.4, 0.8}, {0, 0.5, 1}, {0, 0.4, 0.8}, 1},
        {4.0, true, 0, {0, 0.25, 0.5, 0.75}, {0, 1 / 3.0, 2 / 3.0, 1}, {0, 0.25, 0.5, 0.75}, 1},
        {0.4, true, 0, {0}, {0}, {0}, 0.4},
    };
    for (const Case& c : cases) {
        for (bool nodeGrowth : {false, true}) {
            SCOPED_TRACE(testing::Message() << "count " << c.count << " partial " << c.partialLast
                                            << " mode " << c.mode << " growth " << nodeGrowth);
            Hydra hydra;
            ParamSet params;
            setCurves(params);
            params.setReal(1500, c.count);
            params.setReal(1501, 3.0);
            params.setBool(1105, c.partialLast);
            params.setInt(1605, c.mode);
            params.setBool(1323, nodeGrowth);
            params.growth = 0.8;
            std::vector<ComponentOutput> outputs;
            ASSERT_EQ(hydra.evaluate(&params, nullptr, 31, &outputs, 1.0), 4);
            ASSERT_EQ(outputs.size(), 1u);
            const auto& links = outputs[0].links;
            ASSERT_EQ(links.size(), c.t.size());
            for (size_t i = 0; i < links.size(); ++i) {
                const double s = c.s[i];
                // For arm 1 of count 2.5 rounded up, t = 0.4 and s = 0.5 give azimuth 0.4,
                // elevation 0.4, twist 0.3 and scale 1.5.
                expectPlacement(links[i], {c.mode, 3.0, linear(0, 1, c.t[i]), linear(0.2, 0.6, s),
                                           linear(0.1, 0.5, s), linear(1, 2, s), c.partialScale});
                EXPECT_NEAR(links[i].position, c.position[i], 1e-15);
                EXPECT_EQ(links[i].index, static_cast<int32_t>(i));
                EXPECT_EQ(links[i].count, static_cast<int32_t>(links.size()));
                // The curve multiplies the set's growth: with three arms the links get 0.4, 0.8
                // and 1.2, and a flat 0.8 when the switch is off.
                EXPECT_NEAR(links[i].growth, nodeGrowth ? linear(0.5, 1.5, s) * 0.8 : 0.8, 1e-12);
            }
        }
    }
}

// Curves may draw random numbers, so the order in which each arm reads them
// shows: mode 0 elevation then azimuth, mode 1 azimuth then elevation, then
// scale, twist and growth. Every curve draws once from the process-wide rnd
// generator, whose next draws are predicted from a copy of it.
TEST(Hydra, CurvesAreReadInPlacingOrder) {
    for (int32_t mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        Hydra hydra;
        ParamSet params;
        for (int64_t id : {1603, 1601, 1602, 1503, 1303}) {
            params.setCurve(id, CurveParam("rnd(1)", -1, 1, 0, 0));
        }
        params.setReal(1500, 2.0);
        params.setReal(1501, 3.0);
        params.setBool(1105, true);
        params.setBool(1323, true);
        params.setInt(1605, mode);
        // The copy must be taken before evaluate, which advances the shared generator.
        MersenneTwister predicted = rndGenerator;
        // Maps a draw from 0..1 onto the curves' range of -1..1, so 0.75 becomes 0.5.
        auto next = [&] { return 2.0 * predicted.genrand() - 1.0; };
        std::vector<ComponentOutput> outputs;
        ASSERT_EQ(hydra.evaluate(&params, nullptr, 4, &outputs, 1.0), 4);
        ASSERT_EQ(outputs.at(0).links.size(), 2u);
        for (const Link& link : outputs[0].links) {
            // Azimuth and elevation stay 0 in mode 2, which reads neither curve: it takes three
            // draws per arm where the other modes take five.
            Arm arm{mode, 3.0, 0, 0, 0, 0, 1};
            if (mode == 0) {
                arm.elevation = next();
                arm.azimuth = next();
            } else if (mode == 1) {
                arm.azimuth = next();
                arm.elevation = next();
            }
            arm.scale = next();
            arm.twist = next();
            expectPlacement(link, arm);
            EXPECT_EQ(link.growth, next());
        }
        // Equal next draws show that evaluate consumed exactly the predicted number, with no extra
        // read after the last arm.
        EXPECT_EQ(rndGenerator.genrand(), predicted.genrand());
    }
}

TEST(Hydra, NothingToPlace) {
    // Two outcomes are kept apart: a positive count that rounds down to zero still reports 4 and
    // delivers an output without links, while a count of zero, below zero or NaN, or a mask
    // without 4, reports 0 and delivers none.
    struct Case {
        double count;
        bool partialLast;
        int32_t mask;
        int32_t result;
        size_t outputs;
    } cases[] = {
        {0.4, false, 4, 4, 1},  // rounds down to no arm: an empty output
        {0.0, true, 4, 0, 0},
        {-2.0, true, 4, 0, 0},
        {std::numeric_limits<double>::quiet_NaN(), true, 4, 0, 0},
        {8.0, true, 16, 0, 0},
    };
    for (const Case& c : cases) {
        Hydra hydra;
        ParamSet params;
        ASSERT_TRUE(hydra.initParams(&params, 1.0));
        params.setReal(1500, c.count);
        params.setBool(1105, c.partialLast);
        std::vector<ComponentOutput> outputs;
        EXPECT_EQ(hydra.evaluate(&params, nullptr, c.mask, &outputs, 1.0), c.result) << c.count;
        ASSERT_EQ(outputs.size(), c.outputs) << c.count;
        if (c.outputs) {
            EXPECT_TRUE(outputs[0].links.empty());
        }
    }
}

TEST(Hydra, MissingCurveProducesNothing) {
    // The growth curve 1303 is required as well, although this test never switches node growth on
    // through 1323.
    for (int64_t missing : {1603, 1601, 1503, 1303, 1602}) {
        test::CapturedLog log;
        Hydra hydra;
        ParamSet params;
        params.setReal(1500, 3.0);
        for (int64_t id : {1603, 1601, 1503, 1303, 1602}) {
            if (id != missing) params.setCurve(id, CurveParam());
        }
        std::vector<ComponentOutput> outputs;
        EXPECT_EQ(hydra.evaluate(&params, nullptr, 4, &outputs, 1.0), 0) << missing;
        EXPECT_TRUE(outputs.empty()) << missing;
        // Exactly one message is expected, so a missing curve must end the evaluation at once and
        // not be reported per arm.
        EXPECT_EQ(log.lines, std::vector<std::string>{"E:Parameter Retrieval failed!"}) << missing;
    }
}

// Types are appended behind what the list already holds: 4 for the first child and 16 for each
// further one. With no children the list stays as it was.
TEST(Hydra, OnlyTheFirstChildIsPlaced) {
    Hydra hydra;
    std::vector<int32_t> types{1};
    EXPECT_TRUE(hydra.listOutputTypes(nullptr, &types, 3));
    EXPECT_EQ(types, (std::vector<int32_t>{1, 4, 16, 16}));
    EXPECT_TRUE(hydra.listOutputTypes(nullptr, &types, 0));
    EXPECT_EQ(types.size(), 4u);
    EXPECT_EQ(hydra.getName(), "Hydra");
    EXPECT_FALSE(hydra.usesLinkedGeometry(nullptr));
}

TEST(Hydra, InitParamsWritesTheDefaults) {
    Hydra hydra;
    ParamSet params;
    ASSERT_TRUE(hydra.initParams(&params, 10.0));
    EXPECT_EQ(params.getReal(1500), 8.0);
    // The radius is half the size handed to initParams: 5 for 10 here, 50 for 100 in the whorl
    // test.
    EXPECT_EQ(params.getReal(1501), 5.0);
    EXPECT_TRUE(params.getBool(1105));
    EXPECT_EQ(params.getInt(1605), 0);
    // A stored false and an absent value both read as false; found shows that the default was
    // really written.
    bool found = false;
    EXPECT_FALSE(params.getBool(1323, &found));
    EXPECT_TRUE(found);
    struct Curve { int64_t id; double lo, hi, at0, at1; } curves[] = {
        {1603, -kPi, kPi, -kPi, kPi}, {1601, -kPi / 2, kPi / 2, 0, 0}, {1602, -kPi, kPi, 0, 0},
        {1503, -1, 2, 1, 1}, {1303, 0, 1, 1, 1},
    };
    for (const Curve& c : curves) {
        const CurveParam* curve = params.getCurve(c.id);
        ASSERT_NE(curve, nullptr) << c.id;
        EXPECT_EQ(curve->getMin(), c.lo) << c.id;
        EXPECT_EQ(curve->getMax(), c.hi) << c.id;
        EXPECT_NEAR(curve->evaluate(0.0), c.at0, 1e-15) << c.id;
        EXPECT_NEAR(curve->evaluate(1.0), c.at1, 1e-15) << c.id;
        EXPECT_EQ(curve->getPointCount(), 2) << c.id;
        // Compared with a freshly built "id" curve, so the check does not depend on how CurveParam
        // stores the expression.
        EXPECT_EQ(curve->getExpression(), CurveParam("id", 0, 1, 0, 0).getExpression()) << c.id;
    }
}
