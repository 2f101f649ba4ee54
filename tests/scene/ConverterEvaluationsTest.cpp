// The conversions that evaluate a classic component on a private parameter
// set: the Revo whose heights turn back and the Phiball whose sphere is
// lifted along its band.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "foundation/CapturedLog.h"
#include "scene/AllocationControl.h"
#include "scene/SpineConversionFixture.h"
#include "scene/support/Matrices.h"

namespace sylvo {
namespace {

using namespace test;

SplineCurve circleOf(int n, double radius) {
    SplineCurve circle;
    circle.resize(static_cast<uint32_t>(n), 1);
    circle.setSegment(0, static_cast<uint32_t>(n), true);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * i / n;
        circle.setPoint(static_cast<uint32_t>(i), {radius * std::cos(a), radius * std::sin(a), 0}, i / double(n));
    }
    return circle;
}

ComponentInfo hiddenRevo() {
    ComponentInfo info = placeholderInfo("R");
    info.hidden = true;
    info.transform = moveBy({1, 2, 3});
    return info;
}

const std::vector<Vector> kTurningBack = {{1, 0, 0}, {2, 0, 1}, {1.5, 0, 0.5}};

TEST(ConverterEvaluationsTest, RevoTurningBackIsItsOwnSurfaceAsAVisibleMesh) {
    const struct {
        const char* what;
        bool crossSection;
        bool meshHasPoints;
    } rows[] = {
        // The cross-section reaches the component through the fixed link
        // field: written to the map, the Revo would see none and sweep nothing.
        {"with its cross-section", true, true},
        {"without a spline of the primitive's name", false, false},
    };
    for (const auto& row : rows) {
        RecordingConverter converter;
        if (row.crossSection) converter.splines["Prim"] = circleOf(8, 1.0);
        EXPECT_EQ(converter.createClassicRevo(hiddenRevo(), "Prim", kTurningBack, idCurve(-1, 1, 0, 0)), "R")
            << row.what;
        EXPECT_EQ(converter.calls(), (std::vector<std::string>{"findSplineProxy Prim", "createMesh R"})) << row.what;
        const Record mesh = firstOf(converter, "createMesh");
        // name, hidden, 16 matrix values, "mesh", points, polygons ..., smooth.
        EXPECT_EQ(mesh.items.at(1).real, 0.0) << row.what;
        Record placed("");
        placed.matrix(moveBy({1, 2, 3}));
        for (size_t i = 0; i < 16; ++i) EXPECT_EQ(mesh.items.at(2 + i).real, placed.items[i].real) << row.what;
        EXPECT_EQ(mesh.items.at(18).text, "mesh");
        EXPECT_EQ(mesh.items.at(19).real > 0, row.meshHasPoints) << row.what;
        EXPECT_EQ(mesh.items.back().real, 1.0) << row.what;
        // Three rings of the eight-point section, the heights 0, 1 and 0.5.
        if (row.meshHasPoints) {
            EXPECT_EQ(mesh.items.at(19).real, 24.0) << row.what;
        }
        EXPECT_TRUE(allFinite(converter));
    }
}

// Scale, angle and fan of a Phiball, with a lift along its band.
struct PhiballArgs {
    CurveParam angle = idCurve(0, 3, 2.4, 2.4);
    CurveParam fan = idCurve(0, kPi, 0.3, 2.5);
    CurveParam scale = idCurve(0, 2, 1, 1);
    CurveParam trans = CurveParam(CurveInterpolation::Corner, -1, 1, 0, 0.5, 0);
    double number = 12;
};

std::string convertPhiball(RecordingConverter& c, const PhiballArgs& a) {
    return c.createClassicPhiball(placeholderInfo("B"), a.angle, a.fan, a.scale, a.trans, 2.0, a.number, 1.5, 0.0);
}

TEST(ConverterEvaluationsTest, LiftedPhiballTakesItsProfileFromTheElements) {
    const PhiballArgs args;
    RecordingConverter converter;
    EXPECT_EQ(convertPhiball(converter, args), "B");
    EXPECT_EQ(converter.calls(), (std::vector<std::string>{"createSpline B_Spline", "createPhyllotaxis B"}));
    const Record spline = firstOf(converter, "createSpline");
    // name, bake, matrix, type, subdivision, "spline", 1 segment, its count
    // and closed flag, the point count, then u and position per point.
    ASSERT_EQ(spline.items.at(24).real, args.number);
    for (size_t i = 0; i < 12; ++i) {
        const double x = spline.items.at(26 + 4 * i).real;
        EXPECT_GE(x, 0.0) << i;
        EXPECT_EQ(spline.items.at(27 + 4 * i).real, 0.0) << i;
    }
    const Record phyllotaxis = firstOf(converter, "createPhyllotaxis");
    // After the record and the profile name: divergence, scale, partial
    // last, linked geometry, the tilt curve, then align and the count.
    EXPECT_EQ(phyllotaxis.items.back().real, 0.0);
    EXPECT_EQ(phyllotaxis.items[phyllotaxis.items.size() - 2].real, 12.0);
    EXPECT_EQ(phyllotaxis.items[phyllotaxis.items.size() - 3].real, 0.0);
    EXPECT_TRUE(allFinite(converter));
}

TEST(ConverterEvaluationsTest, EveryFailedAllocationAnswersNothingAndFreesItsTemporaries) {
    const PhiballArgs phiball;
    const struct {
        const char* what;
        std::function<std::string(RecordingConverter&)> run;
    } conversions[] = {
        {"Revo mesh",
         [](RecordingConverter& c) { return c.createClassicRevo(hiddenRevo(), "Prim", kTurningBack, CurveParam()); }},
        {"Phiball elements", [&](RecordingConverter& c) { return convertPhiball(c, phiball); }},
    };
    for (const auto& conversion : conversions) {
        // The first of the conversion's own allocations fails, then each
        // later one, until one run sees none fail.
        bool completed = false;
        for (int64_t skip = 0; skip < 64 && !completed; ++skip) {
            RecordingConverter converter;
            converter.splines["Prim"] = circleOf(8, 1.0);
            CapturedLog log;
            allocation::failNothrowAfter(skip);
            const std::string made = conversion.run(converter);
            allocation::failNothrowAfter(-1);
            if (made.empty()) {
                ASSERT_FALSE(log.lines.empty()) << conversion.what << " " << skip;
                EXPECT_EQ(log.lines.back().substr(0, 2), "D:") << conversion.what << " " << skip;
            }
            completed = !made.empty() && log.lines.empty();
            EXPECT_TRUE(allFinite(converter));
        }
        EXPECT_TRUE(completed) << conversion.what;
    }
}

}  // namespace
}  // namespace sylvo
