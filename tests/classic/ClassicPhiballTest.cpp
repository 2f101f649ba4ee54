// ClassicPhiball: elements on a spiral over a band of a sphere.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "classic/ClassicPhiball.h"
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

CurveParam constant(double value) { return CurveParam("id", -10.0, 10.0, value, value); }

// A Phiball over the whole sphere (band 0 .. π), with radius R·size = R′.
struct Ball {
    ClassicPhiball phiball;
    ParamSet params;
    std::vector<ComponentOutput> outputs;

    Ball(double n, double influence, double radius = 2.0, double size = 1.5) {
        EXPECT_TRUE(phiball.initParams(&params, size));
        params.setCurve(20304, CurveParam("id", 0.0, kPi, 0.0, kPi));
        params.setReal(20300, n);
        params.setReal(20301, radius);
        params.setReal(20302, influence);
    }
    int32_t run(int32_t mask = 4) {
        outputs.clear();
        return phiball.evaluate(&params, nullptr, mask, &outputs, 1.0);
    }
    const std::vector<Link>& links() const { return outputs.at(0).links; }
};

// Where an element lands, from the band's geometry rather than from the
// matrix product: with x = f·Δ − cos(lo) the polar angle is asin(x) + π/2,
// so its cosine is −x and its sine √(1 − x²).
Vector expectedOrigin(double d, double h, double x, double phi) {
    const double ring = d * std::sqrt(1.0 - x * x);
    return {ring * std::sin(phi), ring * std::cos(phi), -d * x + h};
}

}  // namespace

// The whole sphere: ρ = 1, η = 0, so d = R′ and the elements run from the
// south pole (f = 1) to the north pole (f = 0), the azimuth growing by the
// angle curve's 3.8832221 per element with no reduction.
TEST(ClassicPhiball, EvenSpacingOverTheWholeSphere) {
    Ball ball(5.0, 0.0);
    ASSERT_EQ(ball.run(), 4);
    ASSERT_EQ(ball.outputs.size(), 1u);
    ASSERT_EQ(ball.links().size(), 5u);
    const double d = 3.0;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Link& link = ball.links()[i];
        const double f = (5.0 - i - 1.0) / 4.0;
        const double phi = i * 3.8832221;
        expectVectorNear(link.transform.row(3), expectedOrigin(d, 0.0, 2.0 * f - 1.0, phi), 1e-12);
        EXPECT_NEAR(length(link.transform.row(0)), 1.0, 1e-15);
        EXPECT_TRUE(link.hasInstanceData);
        EXPECT_DOUBLE_EQ(link.position, i / 4.0);
        EXPECT_EQ(link.index, i);
        EXPECT_EQ(link.count, 5);
    }
    expectVectorNear(ball.links().front().transform.row(3), {0, 0, -d}, 1e-12);
    expectVectorNear(ball.links().back().transform.row(3), {0, 0, d}, 1e-12);
    // Element 2 turned by twice the angle, read from its transform.
    const Matrix4& second = ball.links()[2].transform;
    EXPECT_NEAR(std::remainder(std::atan2(second(3, 0), second(3, 1)) - 2 * 3.8832221, 2 * kPi), 0.0, 1e-12);
}

TEST(ClassicPhiball, OneElementSitsAtTheFirstEdge) {
    Ball ball(1.0, 1.0);
    ball.params.growth = 0.5;
    ball.params.thickness = 0.25;
    ball.params.density = 0.75;
    ASSERT_EQ(ball.run(), 4);
    ASSERT_EQ(ball.links().size(), 1u);
    const Link& link = ball.links()[0];
    // f = 1, t = 0, azimuth 0: S(1) · T(0, 0, 3) · X(π) · Z(0) · T(0, 0, 0).
    expectMatrixNear(link.transform, product(shift(0, 0, 3.0), turnX(kPi)), 1e-15);
    EXPECT_EQ(link.position, 0.0);
    EXPECT_EQ(link.index, 0);
    EXPECT_EQ(link.count, 1);
    EXPECT_EQ(link.growth, 0.5);
    EXPECT_EQ(link.thickness, 0.25);
    EXPECT_EQ(link.density, 0.75);
}

// With every scale 1 and w = 1 each element weighs 1, so an integer N puts
// the weighted elements where the even spacing puts them.
TEST(ClassicPhiball, WeightedSpacingOfEqualScalesIsEven) {
    Ball weighted(7.0, 1.0);
    Ball even(7.0, 0.0);
    ASSERT_EQ(weighted.run(), 4);
    ASSERT_EQ(even.run(), 4);
    ASSERT_EQ(weighted.links().size(), 7u);
    ASSERT_EQ(even.links().size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        expectMatrixNear(weighted.links()[i].transform, even.links()[i].transform, 1e-12);
        EXPECT_EQ(weighted.links()[i].position, even.links()[i].position);
    }
}

// Scale u over N = 4 and w = 1: maxS = max(0, 1/16, 4/16) = 1/4 and
// total = 0 + 1/4 + 1 = 5/4. Element 0 has scale 0 and is left out, but its
// angle step (0.5) still counts; element 1 starts at the full band
// (5/4 ÷ 5/4), element 2 at (5/4 − 4/9) ÷ 5/4 = 29/45, element 3 at 0 (the
// remaining share fell below 0 and stays at 0).
TEST(ClassicPhiball, WeightedSpacingSkipsZeroScalesButAdvances) {
    Ball ball(4.0, 1.0);
    ball.params.setCurve(20305, CurveParam("u", 0.0, 1.0, 0.0, 1.0));
    ball.params.setCurve(20303, constant(0.5));
    ASSERT_EQ(ball.run(), 4);
    ASSERT_EQ(ball.links().size(), 3u);
    const double fractions[] = {1.0, 29.0 / 45.0, 0.0};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const Link& link = ball.links()[k];
        const int i = k + 1;
        EXPECT_EQ(link.index, i);
        EXPECT_DOUBLE_EQ(link.position, i / 3.0);
        EXPECT_NEAR(length(link.transform.row(0)), i / 3.0, 1e-15);
        expectVectorNear(link.transform.row(3), expectedOrigin(3.0, 0.0, 2.0 * fractions[k] - 1.0, 0.5 * i),
                         1e-12);
    }
}

// Property: on the whole sphere every element lies at d = R′ from the
// lifted centre (0, 0, z0), whatever the radius, the lift and N.
TEST(ClassicPhiball, ElementsLieOnTheSphere) {
    std::mt19937 rng(77);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 60; ++round) {
        const double n = 1.0 + 40.0 * unit(rng);
        const double radius = 0.1 + 5.0 * unit(rng);
        const double size = 0.5 + 2.0 * unit(rng);
        const double lift = 4.0 * unit(rng) - 2.0;
        const double influence = round % 3 == 0 ? 0.0 : unit(rng);
        SCOPED_TRACE(testing::Message() << "N " << n << " R " << radius << " size " << size << " w " << influence);
        Ball ball(n, influence, radius, size);
        ball.params.setCurve(20306, constant(lift));
        ball.params.setCurve(20305, CurveParam("0.5+u", 0.0, 1.0, 0.0, 0.0));
        ASSERT_EQ(ball.run(), 4);
        ASSERT_FALSE(ball.links().empty());
        const double d = radius * size;
        for (const Link& link : ball.links()) {
            EXPECT_NEAR(length(link.transform.row(3) - Vector(0, 0, lift * size)), d, 1e-12 * (1 + d));
        }
    }
}

// A band inside one hemisphere: the widest circle is its edge nearer the
// equator, radius ρ = sin(hi) at height cos(hi) on the unit sphere (η is the
// lift −cos(hi) that brings it down to 0); that circle gets the radius R′
// and sits at the lift z0.
TEST(ClassicPhiball, WidestCircleOfAPolarCapGetsTheRadius) {
    Ball ball(6.0, 0.0);
    ball.params.setCurve(20304, CurveParam("id", 0.0, kPi, 0.2, 1.0));
    ball.params.setCurve(20306, constant(0.4));
    ASSERT_EQ(ball.run(), 4);
    ASSERT_EQ(ball.links().size(), 6u);
    const double d = 3.0 / std::sin(1.0);
    const double h = -std::cos(1.0) * d + 0.4 * 1.5;
    // The first element is on the band's edge at θ = 1.
    const Vector first = ball.links().front().transform.row(3);
    EXPECT_NEAR(std::hypot(first.x, first.y), 3.0, 1e-12);
    EXPECT_NEAR(first.z, 0.4 * 1.5, 1e-12);
    for (const Link& link : ball.links()) {
        EXPECT_NEAR(length(link.transform.row(3) - Vector(0, 0, h)), d, 1e-12);
    }
}

// The edge test is meant for bands inside 0 .. π and is kept as it is for
// others: a band from 0.5 to 2π − 0.5 passes the equator, but both edges'
// sines lie below 0, so its widest circle is taken at an edge, ρ = sin(0.5)
// at η = −cos(0.5).
TEST(ClassicPhiball, BandPastPiKeepsTheEdgeTest) {
    Ball ball(6.0, 0.0);
    ball.params.setCurve(20304, CurveParam("id", 0.0, 7.0, 0.5, 2 * kPi - 0.5));
    ASSERT_EQ(ball.run(), 4);
    ASSERT_EQ(ball.links().size(), 6u);
    const double d = 3.0 / std::sin(0.5);
    const double h = -std::cos(0.5) * d;
    for (const Link& link : ball.links()) {
        EXPECT_NEAR(length(link.transform.row(3) - Vector(0, 0, h)), d, 1e-12);
    }
}

// The weights square w on the scale term and keep (1 − w) linear. Scale
// 1 + u, N = 3, w = 0.5: maxS = (4/3)², the weights of k = 0, 1 are
// 0.25·(9/16) + 0.5 and 0.25·1 + 0.5, total 1.390625. Element 1 starts
// after element 0's weight 0.640625, at 0.75 / 1.390625 = 48/89 of the band.
TEST(ClassicPhiball, WeightedBlendSquaresTheInfluence) {
    Ball ball(3.0, 0.5);
    ball.params.setCurve(20305, CurveParam("1+u", 0.0, 1.0, 0.0, 0.0));
    ASSERT_EQ(ball.run(), 4);
    ASSERT_EQ(ball.links().size(), 3u);
    EXPECT_NEAR(ball.links()[1].transform.row(3).z, 3.0 * (1.0 - 2.0 * 48.0 / 89.0), 1e-12);
    EXPECT_NEAR(length(ball.links()[1].transform.row(0)), 1.5, 1e-15);
}

TEST(ClassicPhiball, OutputsAndResults) {
    struct Case {
        const char* name;
        double n;
        int32_t mask;
        int32_t result;
        size_t outputs;
        size_t links;  // in the type-4 output
    } cases[] = {
        {"mask without 4 still places", 5.0, 16, 20, 2, 5},
        {"mask 0", 5.0, 0, 4, 1, 5},
        {"fractional N places ceil(N)", 3.25, 4, 4, 1, 4},
        {"N below 1", 0.999, 20, 0, 0, 0},
        {"N not a number", std::numeric_limits<double>::quiet_NaN(), 20, 0, 0, 0},
        {"N infinite", std::numeric_limits<double>::infinity(), 20, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ball ball(c.n, 0.0);
        EXPECT_EQ(ball.run(c.mask), c.result);
        ASSERT_EQ(ball.outputs.size(), c.outputs);
        if (c.outputs == 0) continue;
        EXPECT_EQ(ball.outputs[0].type, 4);
        EXPECT_EQ(ball.outputs[0].links.size(), c.links);
        if (c.outputs == 2) {
            EXPECT_EQ(ball.outputs[1].type, 16);
            ASSERT_EQ(ball.outputs[1].links.size(), 1u);
            expectStandardLink(ball.outputs[1].links[0]);
        }
    }
    ClassicPhiball phiball;
    for (int64_t missing : {20303, 20304, 20305, 20306}) {
        ParamSet params;
        ASSERT_TRUE(phiball.initParams(&params, 1.0));
        ParamSet without;
        without.setReal(20300, 10.0);
        without.setReal(20301, 1.0);
        for (int64_t id : {20303, 20304, 20305, 20306}) {
            if (id != missing) without.setCurve(id, *params.getCurve(id));
        }
        std::vector<ComponentOutput> outputs;
        EXPECT_EQ(phiball.evaluate(&without, nullptr, 20, &outputs, 1.0), 0) << missing;
        EXPECT_TRUE(outputs.empty());
    }
}

// N = 1.5 gives one whole element and one more: the second reads the curves
// at t = 1 and, past the band's end (f = −1), sits on the far pole.
TEST(ClassicPhiball, FractionalCountBelowTwoStaysFinite) {
    Ball ball(1.5, 1.0);
    ASSERT_EQ(ball.run(), 4);
    ASSERT_EQ(ball.links().size(), 2u);
    for (const Link& link : ball.links()) {
        for (double v : link.transform.m) EXPECT_TRUE(std::isfinite(v));
        EXPECT_EQ(link.count, 1);
    }
    EXPECT_EQ(ball.links()[1].position, 1.0);
    expectVectorNear(ball.links()[0].transform.row(3), {0, 0, -3.0}, 1e-12);
    expectVectorNear(ball.links()[1].transform.row(3), {0, 0, 3.0}, 1e-12);
}

// A band whose edges both lie on a pole has no circle to place on: its
// widest radius is a rounding residue, so nothing is placed.
TEST(ClassicPhiball, BandWithoutWidthPlacesNothing) {
    struct Case {
        const char* name;
        double lo, hi;
    } cases[] = {{"from −π to π", -kPi, kPi}, {"on the north pole", 0.0, 0.0}, {"on the south pole", kPi, kPi}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedLog log;
        Ball ball(10.0, 1.0);
        ball.params.setCurve(20304, CurveParam("id", -kPi, kPi, c.lo, c.hi));
        ASSERT_EQ(ball.run(20), 20);
        ASSERT_EQ(ball.outputs.size(), 2u);
        EXPECT_TRUE(ball.links().empty());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0], "D:ClassicPhiball: the band has no width, no element placed");
    }
}

// Without a usable largest scale the weights cannot be formed; the elements
// are spaced evenly instead.
TEST(ClassicPhiball, UnusableWeightsFallBackToEvenSpacing) {
    for (double scale : {0.0, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(scale);
        CapturedLog log;
        Ball weighted(4.0, 1.0);
        weighted.params.setCurve(20305, CurveParam(std::isinf(scale) ? "1/0" : "0", 0, 1, 0, 0));
        Ball even(4.0, 0.0);
        even.params.setCurve(20305, *weighted.params.getCurve(20305));
        ASSERT_EQ(weighted.run(), 4);
        ASSERT_EQ(even.run(), 4);
        ASSERT_EQ(weighted.links().size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(weighted.links()[i].transform.row(3), even.links()[i].transform.row(3));
        }
        EXPECT_TRUE(log.lines.empty());
    }
}

TEST(ClassicPhiball, WeightedSpacingLogsTheScaleCurveAndTheCount) {
    CapturedLog log;
    Ball ball(3.0, 0.5);
    ball.params.setCurve(20305, CurveParam(CurveInterpolation::Smooth, 0.0, 2.0, 0.1, 1.23456789, 2.0));
    ASSERT_EQ(ball.run(20), 20);
    const std::vector<std::string> expected = {
        "D:(0, 0.1) (0.5, 1.23457) (1, 2) \"id(x)\"",
        "D:nActualElements: 3 20 - standard.links.size():3",
    };
    EXPECT_EQ(log.lines, expected);
}

TEST(ClassicPhiball, WritesCurvePointsWithSixDigits) {
    std::string text;
    writeCurveParam(text, CurveParam("id", 0.0, 1e7, 1234567.0, 1e-7));
    EXPECT_EQ(text, "(0, 1.23457e+06) (1, 1e-07)");
}

// The weighted spacing reads scale(k / n) once for the largest scale and
// again for the total, then once per element; each read of an rnd curve
// draws once.
TEST(ClassicPhiball, WeightedSpacingReadsTheScaleTwicePerStep) {
    Ball ball(5.0, 1.0);
    ball.params.setCurve(20305, CurveParam("1+rnd(0.5)", 0.0, 1.0, 0.0, 0.0));
    MersenneTwister predicted = rndGenerator;
    ASSERT_EQ(ball.run(), 4);
    for (int k = 0; k < 4 + 4 + 5; ++k) predicted.genrand();
    EXPECT_EQ(rndGenerator.genrand(), predicted.genrand());
}

TEST(ClassicPhiball, ElementLinkPlacement) {
    const Link link = ClassicPhiball::makeElementLink(kHalfPi, 0.3, 2.0, 3.0, 1.0, 0.5, 0.25, 0.6, 9, 4, 0.2,
                                                      0.3, 0.4);
    // d = 3 / 0.5 = 6, h = 0.25·6 + 1 = 2.5.
    const Matrix4 expected =
        product(product(product(product(uniformScale(2.0), shift(0, 0, 6.0)), turnX(kHalfPi)), turnZ(0.3)),
                shift(0, 0, 2.5));
    expectMatrixNear(link.transform, expected, 1e-15);
    expectVectorNear(link.transform.row(3), {6 * std::sin(0.3), 6 * std::cos(0.3), 2.5}, 1e-15);
    EXPECT_TRUE(link.hasInstanceData);
    EXPECT_EQ(link.position, 0.6);
    EXPECT_EQ(link.count, 9);
    EXPECT_EQ(link.index, 4);
    EXPECT_EQ(link.thickness, 0.2);
    EXPECT_EQ(link.growth, 0.3);
    EXPECT_EQ(link.density, 0.4);
}

TEST(ClassicPhiball, DefaultsNameAndTypes) {
    RecordingParams params;
    ClassicPhiball phiball;
    ASSERT_TRUE(phiball.initParams(&params, 3.0));
    const std::vector<RecordingParams::Write> tail(params.writes.begin() + 8, params.writes.end());
    const std::vector<RecordingParams::Write> expected = {{20300, 'r'}, {20301, 'r'}, {20302, 'r'}, {20303, 'c'},
                                                          {20304, 'c'}, {20305, 'c'}, {20306, 'c'}};
    EXPECT_EQ(tail, expected);
    EXPECT_EQ(params.getReal(20300), 50.0);
    EXPECT_EQ(params.getReal(20301), 1.5);
    EXPECT_EQ(params.getReal(20302), 1.0);
    EXPECT_DOUBLE_EQ(params.getCurve(20303)->evaluate(0.4), 3.8832221);
    // The whole sphere by default.
    EXPECT_EQ(params.getCurve(20304)->evaluate(0.0), 0.0);
    EXPECT_DOUBLE_EQ(params.getCurve(20304)->evaluate(1.0), kPi);
    EXPECT_EQ(params.getCurve(20305)->evaluate(0.4), 1.0);
    EXPECT_EQ(params.getCurve(20306)->evaluate(0.4), 0.0);
    EXPECT_FALSE(phiball.initParams(nullptr, 1.0));

    // The defaults place 50 elements over the whole sphere.
    std::vector<ComponentOutput> outputs;
    EXPECT_EQ(phiball.evaluate(&params, nullptr, 4, &outputs, 1.0), 4);
    EXPECT_EQ(outputs.at(0).links.size(), 50u);

    EXPECT_EQ(phiball.getName(), "ClassicPhiball");
    EXPECT_FALSE(phiball.usesLinkedGeometry(&params));
    std::vector<int32_t> types;
    EXPECT_TRUE(phiball.listOutputTypes(&params, &types, 2));
    EXPECT_EQ(types, (std::vector<int32_t>{4, 16}));
}
