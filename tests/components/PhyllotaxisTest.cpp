#include "components/Phyllotaxis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "components/CircumferenceTable.h"
#include "foundation/CapturedLog.h"
#include "foundation/CurveParam.h"
#include "foundation/ExpressionGlobals.h"
#include "foundation/ObjectProxy.h"
#include "foundation/ParamSet.h"
#include "foundation/SplineCurve.h"

using namespace sylvo;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDivergence = 3.8832221;

SplineCurve polyline(const std::vector<Vector>& points) {
    SplineCurve c;
    const auto n = static_cast<uint32_t>(points.size());
    c.resize(n, 1);
    for (uint32_t i = 0; i < n; ++i) c.setPoint(i, points[i], n > 1 ? double(i) / (n - 1) : 0.0);
    c.setSegment(0, n, false);
    return c;
}

class SplineProxy : public ObjectProxy {
public:
    explicit SplineProxy(SplineCurve curve) : curve_(std::move(curve)) {}
    std::string getName() const override { return "profile"; }
    Matrix4 getGlobalMatrix() const override { return {}; }
    Matrix4 getLocalMatrix() const override { return {}; }
    CurveBase* splineView() override { return &curve_; }
    PolygonMesh* meshView() override { return nullptr; }
    double rayDistance(const Vector&, const Vector&, bool) override { return -1.0; }

private:
    SplineCurve curve_;
};

// A parameter set with the defaults and the given profile linked.
struct Scene {
    explicit Scene(SplineCurve profile) : proxy(std::move(profile)) {
        phyllotaxis.initParams(&params, 100.0);
        params.pathLink = &proxy;
    }
    // The single output of an evaluation with every output asked for.
    std::vector<Link> run(double detail = 1.0) {
        std::vector<ComponentOutput> outputs;
        EXPECT_EQ(phyllotaxis.evaluate(&params, nullptr, 31, &outputs, detail), 4);
        EXPECT_EQ(outputs.size(), 1u);
        if (outputs.size() != 1) return {};
        EXPECT_EQ(outputs[0].type, 4);
        EXPECT_FALSE(outputs[0].flag);
        return outputs[0].links;
    }
    SplineProxy proxy;
    ParamSet params;
    Phyllotaxis phyllotaxis;
};

// A radial line in the plane z = 0 from the axis out to `radius`: the
// circumference grows as 2·pi·radius·u, the measure up to u is pi·radius·u²,
// so equal steps of the measure put element i at u = sqrt(i / gaps).
SplineCurve disc(double radius) { return polyline({{0, 0, 0}, {radius, 0, 0}}); }

double rowLength(const Matrix4& m, int r) { return length(m.row(r)); }

void expectNear(const Vector& a, const Vector& b, double tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

}  // namespace

TEST(PhyllotaxisElementMatrix, TiltAndPathModes) {
    // Hand values: T(0, 5, 5)·Rz(0.7) moves (0, 5, 5) to (-5 sin 0.7, 5 cos 0.7, 5).
    const Matrix4 flat = Phyllotaxis::tiltElementMatrix({3, 4, 5}, 0.0, 0.0);
    Matrix4 expected;
    expected.setRow(3, {0, 5, 5});
    EXPECT_EQ(flat, expected);
    const Matrix4 turned = Phyllotaxis::tiltElementMatrix({3, 4, 5}, 0.0, 0.7);
    expectNear(turned.row(3), {-5 * std::sin(0.7), 5 * std::cos(0.7), 5}, 1e-15, "turned");
    // A tilt about x acts on the element before it is moved out.
    const Matrix4 tilted = Phyllotaxis::tiltElementMatrix({0, 2, 0}, kPi / 2, 0.0);
    expectNear(tilted.row(1), {0, 0, 1}, 1e-15, "tilted y");
    expectNear(tilted.row(3), {0, 2, 0}, 1e-15, "tilted origin");

    Matrix4 frame;
    frame.setRow(3, {10, 20, 30});
    const Matrix4 path = Phyllotaxis::pathElementMatrix(frame, 0.0);
    expectNear(path.row(0), {1, 0, 0}, 1e-15, "x");
    expectNear(path.row(1), {0, 0, -1}, 1e-15, "y");
    expectNear(path.row(2), {0, 1, 0}, 1e-15, "z");
    expectNear(path.row(3), {-20, 10, 30}, 1e-14, "origin");
    EXPECT_EQ(path(3, 3), 1.0);
}

TEST(CircumferenceTable, SeekFindsTheKnotAtOrBefore) {
    const SplineCurve profile = polyline({{1, 0, 0}, {0, 2, 7}, {0, -1, 0}});
    const double twoPi = 2 * kPi;
    struct Case {
        double seek;
        bool any;
        double key, value;
    } cases[] = {{0.25, true, 0.0, twoPi},       {-1.0, true, 0.0, twoPi}, {0.5, true, 0.5, 2 * twoPi},
                 {0.75, true, 0.5, 2 * twoPi},   {1.0, false, 0, 0},       {2.0, false, 0, 0},
                 {std::nan(""), false, 0, 0}};
    CircumferenceTable table(&profile);
    for (const Case& c : cases) {
        table.seek(c.seek);
        double key = -1, value = -1;
        ASSERT_EQ(table.next(&key, &value), c.any) << c.seek;
        if (!c.any) continue;
        EXPECT_EQ(key, c.key) << c.seek;
        EXPECT_NEAR(value, c.value, 1e-15) << c.seek;
    }
    table.reset();
    int knots = 0;
    double key = 0, value = 0;
    while (table.next(&key, &value)) ++knots;
    EXPECT_EQ(knots, 3);
    EXPECT_EQ(key, 1.0);

    CircumferenceTable none(nullptr);
    none.seek(0.0);
    EXPECT_FALSE(none.next(&key, &value));
}

TEST(CircumferenceTable, RepeatedParameterKeepsTheFirstPoint) {
    SplineCurve c;
    c.resize(3, 1);
    c.setPoint(0, {1, 0, 0}, 0.0);
    c.setPoint(1, {3, 0, 0}, 0.0);
    c.setPoint(2, {2, 0, 0}, std::nan(""));
    c.setSegment(0, 3, false);
    CircumferenceTable table(&c);
    double key = -1, value = -1;
    ASSERT_TRUE(table.next(&key, &value));
    EXPECT_NEAR(value, 2 * kPi, 1e-15);
    EXPECT_FALSE(table.next(&key, &value));
}

TEST(Phyllotaxis, ChildRolesAndConsumedGeometry) {
    Phyllotaxis phyllotaxis;
    EXPECT_EQ(phyllotaxis.getName(), "Phyllotaxis");
    std::vector<int32_t> types{9};
    EXPECT_TRUE(phyllotaxis.listOutputTypes(nullptr, &types, 4));
    EXPECT_EQ(types, (std::vector<int32_t>{9, 2, 4, 16, 16}));
    types.clear();
    EXPECT_TRUE(phyllotaxis.listOutputTypes(nullptr, &types, 0));
    EXPECT_TRUE(types.empty());

    // The element child is consumed only when a spline is linked and 1504 asks for it.
    SplineProxy spline(disc(1.0));
    struct Case {
        bool linked, flag, consumed;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        ParamSet params;
        params.pathLink = c.linked ? &spline : nullptr;
        params.setBool(Phyllotaxis::useLinkedGeometry, c.flag);
        EXPECT_EQ(phyllotaxis.usesLinkedGeometry(&params), c.consumed) << c.linked << c.flag;
    }
}

TEST(Phyllotaxis, InitParamsWritesTheDefaults) {
    ParamSet params;
    Phyllotaxis phyllotaxis;
    ASSERT_TRUE(phyllotaxis.initParams(&params, 100.0));
    EXPECT_FALSE(phyllotaxis.initParams(nullptr, 100.0));
    EXPECT_EQ(params.getReal(Phyllotaxis::count), 50.0);
    EXPECT_EQ(params.getReal(Phyllotaxis::sizeSpacing), 1.0);
    EXPECT_EQ(params.getReal(Phyllotaxis::minimumCount), 5.0);
    EXPECT_EQ(params.getReal(Phyllotaxis::sizeCompensation), 0.6);
    EXPECT_TRUE(params.getBool(Phyllotaxis::alignToProfile));
    EXPECT_TRUE(params.getBool(Phyllotaxis::partialLast));
    bool found = false;
    EXPECT_FALSE(params.getBool(Phyllotaxis::useLinkedGeometry, &found));
    EXPECT_TRUE(found);
    EXPECT_FALSE(params.getBool(Phyllotaxis::useNodeGrowth, &found));
    EXPECT_TRUE(found);
    EXPECT_EQ(params.getInt(Phyllotaxis::detailMode, &found), 0);
    EXPECT_TRUE(found);
    struct Curve {
        int64_t id;
        double min, max, start, end;
    } curves[] = {{Phyllotaxis::divergence, -10, 10, kDivergence, kDivergence},
                  {Phyllotaxis::scale, -1, 2, 1, 1},
                  {Phyllotaxis::tilt, 0, kPi, 0, kPi},
                  {Phyllotaxis::nodeGrowth, 0, 1, 1, 1}};
    for (const Curve& c : curves) {
        const CurveParam* curve = params.getCurve(c.id);
        ASSERT_NE(curve, nullptr) << c.id;
        EXPECT_EQ(curve->getMin(), c.min) << c.id;
        EXPECT_EQ(curve->getMax(), c.max) << c.id;
        EXPECT_EQ(curve->evaluate(0.0), c.start) << c.id;
        EXPECT_EQ(curve->evaluate(1.0), c.end) << c.id;
    }
}

// The sunflower: a flat profile, even sizes, the tilt mode. Element i lies at
// radius R·sqrt(i / (n - 1)) and is turned by -i times the divergence
// constant, which puts it at (r sin(i·d), r cos(i·d), 0).
TEST(Phyllotaxis, DiscInTheTiltModeMatchesTheClosedForm) {
    const double radius = 10.0;
    Scene s(disc(radius));
    s.params.setBool(Phyllotaxis::alignToProfile, false);
    s.params.growth = 0.7;
    s.params.thickness = 0.3;
    s.params.density = 0.2;
    const std::vector<Link> links = s.run();
    ASSERT_EQ(links.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        const Link& link = links[static_cast<size_t>(i)];
        const double u = std::sqrt(i / 49.0);
        const double r = radius * u;
        const std::string what = "element " + std::to_string(i);
        EXPECT_NEAR(link.position, u, 1e-12) << what;
        expectNear(link.transform.row(3), {r * std::sin(i * kDivergence), r * std::cos(i * kDivergence), 0},
                   1e-9, what);
        // The tilt curve runs from 0 to pi over i / 49; the element is tilted
        // by that plus pi about its own x axis before it is placed.
        const double tilt = kPi * i / 49.0 + kPi;
        const Vector y = link.transform.row(1);
        EXPECT_NEAR(y.z, std::sin(tilt), 1e-12) << what;
        EXPECT_NEAR(rowLength(link.transform, 0), 1.0, 1e-12) << what;
        EXPECT_TRUE(link.hasInstanceData);
        EXPECT_EQ(link.index, i);
        EXPECT_EQ(link.count, 50);
        EXPECT_EQ(link.growth, 0.7);
        EXPECT_EQ(link.thickness, 0.3);
        EXPECT_EQ(link.density, 1.0);
        EXPECT_TRUE(link.points.empty());
    }
}

// On a cylinder the circumference is constant, so the elements climb in equal
// steps; the profile's frames are the identity, and the element's z axis
// points away from the axis, its y axis down the profile.
TEST(Phyllotaxis, CylinderInTheProfileModeMatchesTheClosedForm) {
    const double r0 = 3.0, height = 8.0;
    Scene s(polyline({{r0, 0, 0}, {r0, 0, height / 2}, {r0, 0, height}}));
    s.params.setReal(Phyllotaxis::count, 9.0);
    const std::vector<Link> links = s.run();
    ASSERT_EQ(links.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        const Matrix4& m = links[static_cast<size_t>(i)].transform;
        const double theta = i * kDivergence;
        const std::string what = "element " + std::to_string(i);
        EXPECT_NEAR(links[static_cast<size_t>(i)].position, i / 8.0, 1e-12) << what;
        expectNear(m.row(3), {r0 * std::sin(theta), r0 * std::cos(theta), height * i / 8.0}, 1e-12, what);
        expectNear(m.row(0), {std::cos(theta), -std::sin(theta), 0}, 1e-12, what);
        expectNear(m.row(1), {0, 0, -1}, 1e-12, what);
        expectNear(m.row(2), {std::sin(theta), std::cos(theta), 0}, 1e-12, what);
    }
}

// Along a half circle in the yz plane the tangent turns over the top. Each
// element's frame follows the one before it, so its x axis stays +x and the
// element's z axis (the frame's x axis turned about z) never flips.
TEST(Phyllotaxis, ProfileFramesFollowTheirPredecessor) {
    std::vector<Vector> arc;
    for (int k = 0; k <= 32; ++k) {
        const double phi = kPi * k / 32;
        arc.push_back({0, 2 * (1 - std::cos(phi)), 2 * std::sin(phi)});
    }
    Scene s(polyline(arc));
    s.params.setReal(Phyllotaxis::count, 40.0);
    const std::vector<Link> links = s.run();
    ASSERT_EQ(links.size(), 40u);
    for (int i = 0; i < 40; ++i) {
        const double b = kPi / 2 - i * kDivergence;
        expectNear(links[static_cast<size_t>(i)].transform.row(2), {std::cos(b), std::sin(b), 0}, 1e-9,
                   "element " + std::to_string(i));
    }
    EXPECT_NEAR(links.back().position, 1.0, 1e-9);
}

// The measure between neighbours is w·size² of the one before, shared out
// over the whole, plus (1 - w) of an even share: on the disc u_i is the
// square root of the running share.
TEST(Phyllotaxis, SpacingIsWeightedBySquaredSize) {
    const CurveParam sizes("id", 0.0, 3.0, 1.0, 3.0);
    for (double w : {1.0, 0.5, 0.0}) {
        Scene s(disc(5.0));
        const int n = 12;
        s.params.setReal(Phyllotaxis::count, n);
        s.params.setReal(Phyllotaxis::sizeSpacing, w);
        s.params.setCurve(Phyllotaxis::scale, sizes);
        const std::vector<Link> links = s.run();
        ASSERT_EQ(links.size(), size_t(n));
        double total = 0;
        for (int j = 0; j < n - 1; ++j) total += std::pow(sizes.evaluate(j / (n - 1.0)), 2);
        double share = 0;
        for (int i = 1; i < n; ++i) {
            const double sq = std::pow(sizes.evaluate((i - 1) / (n - 1.0)), 2);
            share += w * sq / total + (1 - w) / (n - 1);
            const Link& link = links[static_cast<size_t>(i)];
            const std::string what = "w " + std::to_string(w) + " element " + std::to_string(i);
            EXPECT_NEAR(link.position, std::sqrt(std::min(share, 1.0)), 1e-12) << what;
            // The size at the element's place i / n (rounded up: place i / count).
            EXPECT_NEAR(rowLength(link.transform, 0), sizes.evaluate(double(i) / n), 1e-12) << what;
        }
    }
}

// Counts: rounding, the partial last element and its share of the spacing.
TEST(Phyllotaxis, FractionalCounts) {
    struct Case {
        double count;
        bool partialLast;
        int elements;
        double lastSize;   // scale of the last element
        double lastPlace;  // its u on the disc
    } cases[] = {
        // Rounded up: 4.5 gaps, the last counting half; element 5 has only
        // half a gap of measure left and ends at the profile's end.
        {5.5, true, 6, 0.5, 1.0},
        {5.5, false, 5, 1.0, 1.0},
        {0.4, true, 1, 0.4, 0.0},
        {1.0, true, 1, 1.0, 0.0},
        {2.0, false, 2, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        Scene s(disc(1.0));
        s.params.setReal(Phyllotaxis::count, c.count);
        s.params.setBool(Phyllotaxis::partialLast, c.partialLast);
        const std::vector<Link> links = s.run();
        ASSERT_EQ(links.size(), size_t(c.elements)) << c.count;
        EXPECT_NEAR(rowLength(links.back().transform, 2), c.lastSize, 1e-12) << c.count;
        EXPECT_NEAR(links.back().position, c.lastPlace, 1e-12) << c.count;
        for (const Link& link : links) EXPECT_EQ(link.count, c.elements);
    }
    // 5.5 rounded up: the gaps are 1/4.5 of the measure each, u_i = sqrt(i / 4.5).
    Scene s(disc(1.0));
    s.params.setReal(Phyllotaxis::count, 5.5);
    const std::vector<Link> links = s.run();
    ASSERT_EQ(links.size(), 6u);
    for (int i = 1; i < 5; ++i) EXPECT_NEAR(links[size_t(i)].position, std::sqrt(i / 4.5), 1e-12) << i;
}

TEST(Phyllotaxis, PlaceReadsTheCurvesAtIOverCount) {
    // Growth and size along the place t = i / c (rounded up) or i / (n - 1).
    for (bool partial : {true, false}) {
        Scene s(disc(1.0));
        s.params.setReal(Phyllotaxis::count, 4.5);
        s.params.setBool(Phyllotaxis::partialLast, partial);
        s.params.setBool(Phyllotaxis::useNodeGrowth, true);
        s.params.setCurve(Phyllotaxis::nodeGrowth, CurveParam("id", 0.0, 1.0, 0.0, 1.0));
        s.params.growth = 2.0;
        const std::vector<Link> links = s.run();
        const int n = partial ? 5 : 4;
        ASSERT_EQ(links.size(), size_t(n));
        for (int i = 0; i < n; ++i) {
            const double t = partial ? std::min(i / 4.5, 1.0) : i / (n - 1.0);
            EXPECT_NEAR(links[size_t(i)].growth, 2.0 * t, 1e-12) << partial << i;
        }
    }
}

// Curves may draw random numbers, so their order shows: the weight sum's
// sizes first, then per element the step's size, the tilt, the size, the
// growth and the divergence. Every curve draws once from the process-wide rnd
// generator, whose next draws are predicted from a copy of it.
TEST(Phyllotaxis, CurvesAreReadInPlacingOrder) {
    const int n = 6;
    Scene s(disc(1.0));
    for (int64_t id : {Phyllotaxis::scale, Phyllotaxis::tilt, Phyllotaxis::nodeGrowth, Phyllotaxis::divergence})
        s.params.setCurve(id, CurveParam("rnd(1)", -1, 1, 0, 0));
    s.params.setReal(Phyllotaxis::count, n);
    s.params.setBool(Phyllotaxis::alignToProfile, false);
    s.params.setBool(Phyllotaxis::useNodeGrowth, true);
    s.params.growth = 2.0;
    MersenneTwister predicted = rndGenerator;
    auto next = [&] { return 2.0 * predicted.genrand() - 1.0; };
    const std::vector<Link> links = s.run();
    ASSERT_EQ(links.size(), size_t(n));

    double sum = 0;
    for (int j = 0; j < n - 1; ++j) sum += std::pow(next(), 2);
    double share = 0, turn = 0;
    for (int i = 0; i < n; ++i) {
        const std::string what = "element " + std::to_string(i);
        if (i > 0) share += std::pow(next(), 2) / sum;
        const double tilt = next() + kPi;
        const double size = next();
        const Matrix4& m = links[size_t(i)].transform;
        EXPECT_NEAR(links[size_t(i)].position, std::sqrt(std::min(share, 1.0)), 1e-12) << what;
        EXPECT_NEAR(m(1, 2), size * std::sin(tilt), 1e-12) << what;
        EXPECT_NEAR(rowLength(m, 0), std::fabs(size), 1e-12) << what;
        EXPECT_EQ(links[size_t(i)].growth, 2.0 * next()) << what;
        const double r = std::sqrt(std::min(share, 1.0));
        expectNear(m.row(3), {r * std::sin(turn), r * std::cos(turn), 0}, 1e-12, what);
        turn += next();
    }
    EXPECT_EQ(rndGenerator.genrand(), predicted.genrand());
}

TEST(Phyllotaxis, DetailModeLowersTheCountAndWidensTheElements) {
    struct Case {
        double detail;
        size_t elements;
        double widening;
    } cases[] = {{0.0, 5, 6.4}, {1.0, 50, 1.0}, {0.5, 28, 0.6 * 50 / 27.5 + 0.4}};
    for (const Case& c : cases) {
        Scene s(disc(1.0));
        s.params.setInt(Phyllotaxis::detailMode, 1);
        const std::vector<Link> links = s.run(c.detail);
        ASSERT_EQ(links.size(), c.elements) << c.detail;
        const Matrix4& m = links[1].transform;
        EXPECT_NEAR(rowLength(m, 0), c.widening, 1e-12) << c.detail;
        EXPECT_NEAR(rowLength(m, 1), c.widening, 1e-12) << c.detail;
        EXPECT_NEAR(rowLength(m, 2), 1.0, 1e-12) << c.detail;
    }
    // Without the mode the detail changes nothing.
    Scene s(disc(1.0));
    EXPECT_EQ(s.run(0.0).size(), 50u);
}

namespace {

// The defaults but one curve, with the disc as profile.
class DefaultsWithout : public ParamSet {
public:
    explicit DefaultsWithout(int64_t missing) : missing_(missing), profile_(disc(1.0)) {
        Phyllotaxis().initParams(this, 1.0);
        pathLink = &profile_;
    }
    bool setCurve(int64_t id, const CurveParam& value) override {
        return id == missing_ || ParamSet::setCurve(id, value);
    }

private:
    int64_t missing_;
    SplineProxy profile_;
};

}  // namespace

TEST(Phyllotaxis, MissingInputsFailWithTheMessageAlone) {
    const double nan = std::nan("");
    struct Case {
        const char* what;
        int64_t missing;
        bool align, linked;
        double count;
    } cases[] = {
        {"scale", Phyllotaxis::scale, true, true, 10},
        {"node growth", Phyllotaxis::nodeGrowth, true, true, 10},
        {"divergence", Phyllotaxis::divergence, true, true, 10},
        {"tilt when not aligned", Phyllotaxis::tilt, false, true, 10},
        {"profile", 0, true, false, 10},
        {"count 0", 0, true, true, 0.0},
        {"count below 1e-8", 0, true, true, 5e-9},
        {"count NaN", 0, true, true, nan},
    };
    for (const Case& c : cases) {
        DefaultsWithout params(c.missing);
        params.setBool(Phyllotaxis::alignToProfile, c.align);
        params.setReal(Phyllotaxis::count, c.count);
        if (!c.linked) params.pathLink = nullptr;
        test::CapturedLog log;
        std::vector<ComponentOutput> outputs;
        EXPECT_EQ(Phyllotaxis().evaluate(&params, nullptr, 4, &outputs, 1.0), 0) << c.what;
        EXPECT_TRUE(outputs.empty()) << c.what;
        EXPECT_EQ(log.lines, std::vector<std::string>{"E:Parameter Retrieval failed!"}) << c.what;
    }
}

TEST(Phyllotaxis, NothingAskedOrNothingToPlaceIsSilent) {
    test::CapturedLog log;
    Phyllotaxis phyllotaxis;
    std::vector<ComponentOutput> outputs;
    // A mask without 4 reads nothing, not even the missing profile.
    DefaultsWithout unlinked(0);
    unlinked.pathLink = nullptr;
    EXPECT_EQ(phyllotaxis.evaluate(&unlinked, nullptr, 1 | 2 | 8 | 16, &outputs, 1.0), 0);
    // Aligned to the profile, the tilt curve is not needed.
    DefaultsWithout withoutTilt(Phyllotaxis::tilt);
    withoutTilt.setReal(Phyllotaxis::count, 3.0);
    EXPECT_EQ(phyllotaxis.evaluate(&withoutTilt, nullptr, 4, &outputs, 1.0), 4);
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0].links.size(), 3u);
    // A count that rounds down to nothing.
    outputs.clear();
    DefaultsWithout small(0);
    small.setReal(Phyllotaxis::count, 0.4);
    small.setBool(Phyllotaxis::partialLast, false);
    EXPECT_EQ(phyllotaxis.evaluate(&small, nullptr, 4, &outputs, 1.0), 0);
    EXPECT_TRUE(outputs.empty());
    EXPECT_TRUE(log.lines.empty());
}

// Sizes of 0 leave no measure to share out (the spacing becomes NaN) and a
// blend weight above 1 asks for negative steps; both still give every element.
TEST(Phyllotaxis, DegenerateSpacingStillPlacesEveryElement) {
    struct Case {
        double size, spacing;
    } cases[] = {{0.0, 1.0}, {1.0, 3.0}, {1.0, -2.0}};
    for (const Case& c : cases) {
        for (bool align : {true, false}) {
            Scene s(polyline({{1, 0, 0}, {2, 0, 1}, {1, 0, 2}}));
            s.params.setReal(Phyllotaxis::count, 7.0);
            s.params.setReal(Phyllotaxis::sizeSpacing, c.spacing);
            s.params.setBool(Phyllotaxis::alignToProfile, align);
            s.params.setCurve(Phyllotaxis::scale, CurveParam("id", -1, 2, c.size, c.size));
            const std::vector<Link> links = s.run();
            EXPECT_EQ(links.size(), 7u) << c.size << " " << c.spacing << " " << align;
        }
    }
}

// An unbounded count ends at the engine's element cap, with its warning, and
// the last element still reaches the end of the profile.
TEST(Phyllotaxis, InfiniteCountStopsAtTheCap) {
    Scene s(polyline({{1, 0, 0}, {1, 0, 1}}));
    s.params.setReal(Phyllotaxis::count, std::numeric_limits<double>::infinity());
    test::CapturedLog log;
    const std::vector<Link> links = s.run();
    ASSERT_EQ(links.size(), 1000000u);
    EXPECT_EQ(links.back().count, 1000000);
    EXPECT_NEAR(links.back().position, 1.0, 1e-6);
    EXPECT_NEAR(rowLength(links.back().transform, 0), 1.0, 1e-12);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("W:", 0), 0u);
}
