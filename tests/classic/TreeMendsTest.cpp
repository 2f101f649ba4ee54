// Values a classic file or an expression can hand the tree that the classic
// program did not expect: huge counts, NaN, infinities, empty trunks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "classic/ClassicTree.h"
#include "classic/TreeFixture.h"
#include "foundation/CapturedLog.h"
#include "foundation/Count.h"

using namespace sylvo;
using classic_test::constant;
using classic_test::TreeRig;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

}  // namespace

// Each case makes one count huge and asks for the tip alone. The trunk must still end at z = 1, so
// a capped count may coarsen the steps but not shorten the trunk.
TEST(ClassicTreeMends, HugeCountsAreCappedWithOneWarning) {
    struct Case {
        const char* name;
        int64_t id;
        double value;
    };
    const Case cases[] = {
        {"Segments", TreeParam::Segments, 1e12},
        {"KruschtlKnots", TreeParam::WobbleSamples, 1e12},
        {"Branch_Num", TreeParam::BranchCount, 1e12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case and before the rig, so the single line expected below belongs to
        // this case.
        test::CapturedLog log;
        TreeRig rig;
        rig.params.geometryLink = nullptr;
        rig.params.setReal(TreeParam::WobbleSamples, 0);
        // Must come after the samples are set to 0, or the KruschtlKnots case would lose its huge
        // value.
        rig.params.setReal(c.id, c.value);
        EXPECT_EQ(rig.run(8), 8);
        EXPECT_NEAR(rig.tip().transform.row(3).z, 1.0, 1e-5);
        ASSERT_EQ(log.lines.size(), 1u);
        // rfind with position 0 can match only at the start, so this asks whether the line begins
        // with W:.
        EXPECT_EQ(log.lines[0].rfind("W:", 0), 0u);
    }
    // The branch count every Link carries is capped as well.
    test::CapturedLog log;
    TreeRig rig;
    rig.params.setReal(TreeParam::BranchCount, 3e6);
    // With so few positions to place, the cap that shows here is the one on the count stored in
    // the Link, not one on the number of branches.
    rig.params.density = 1e6;  // few positions: (3e6 + 1) / 1e6
    rig.params.geometryLink = nullptr;
    rig.run(4);
    ASSERT_FALSE(rig.branches().empty());
    EXPECT_EQ(rig.branches()[0].count, kMaxElementCount);
    EXPECT_EQ(log.lines.size(), 1u);
}

// Each case spoils one or two settings of a fresh default rig and runs it for all three outputs.
// The checks are those that hold however much or little a case yields, so an empty output passes.
TEST(ClassicTreeMends, BadValuesFinishInsideEveryList) {
    using Setter = std::function<void(TreeRig&)>;
    auto real = [](int64_t id, double v) -> Setter {
        // Captures by value, because the setter runs long after the parameters of the enclosing
        // lambda are gone.
        return [=](TreeRig& r) { r.params.setReal(id, v); };
    };
    // The expression replaces the control points as the source of values: sqrt(0-1) is NaN
    // wherever the curve is read.
    auto curve = [](int64_t id, const char* text) -> Setter {
        return [=](TreeRig& r) { r.params.setCurve(id, CurveParam(text, -10, 10, 0, 0)); };
    };
    const std::pair<std::string, Setter> cases[] = {
        {"NaN length", real(TreeParam::Length, kNaN)},
        {"infinite length", real(TreeParam::Length, kInf)},
        {"zero length with a wobble", [](TreeRig& r) {
             r.params.setReal(TreeParam::Length, 0.0);
             r.params.setCurve(TreeParam::Wobble, constant(0));
         }},
        {"NaN segments", real(TreeParam::Segments, kNaN)},
        {"negative segments", real(TreeParam::Segments, -5)},
        {"NaN wobble samples", real(TreeParam::WobbleSamples, kNaN)},
        {"NaN branch count", real(TreeParam::BranchCount, kNaN)},
        {"infinite branch count", real(TreeParam::BranchCount, kInf)},
        {"negative branch count", real(TreeParam::BranchCount, -3)},
        {"no branch density", [](TreeRig& r) {
             r.params.setCurve(TreeParam::BranchDensity, constant(0));
         }},
        {"NaN density handed in", [](TreeRig& r) { r.params.density = kNaN; }},
        {"zero density handed in", [](TreeRig& r) { r.params.density = 0.0; }},
        {"NaN thickness handed in", [](TreeRig& r) { r.params.thickness = kNaN; }},
        {"NaN size", real(20102, kNaN)},
        {"NaN screw", curve(TreeParam::Screw, "sqrt(0-1)")},
        {"NaN wobble", curve(TreeParam::Wobble, "sqrt(0-1)")},
        {"NaN kink", curve(TreeParam::Kink, "sqrt(0-1)")},
        {"NaN tropism", curve(TreeParam::UpTilt, "sqrt(0-1)")},
        {"NaN angle and shape", [](TreeRig& r) {
             r.params.setCurve(TreeParam::Angle, CurveParam("sqrt(0-1)", -10, 10, 0, 0));
             r.params.setCurve(TreeParam::Shape, CurveParam("sqrt(0-1)", -10, 10, 0, 0));
         }},
        {"a wobble whose range is upside down", [](TreeRig& r) {
             r.params.setCurve(TreeParam::Wobble, CurveParam("id", 1, -1, 0.5, 0.5));
         }},
        {"version 100000", [](TreeRig& r) { r.params.setInt(TreeParam::Version, 100000); }},
        {"a path of one point", [](TreeRig& r) { r.tree.path().setPoint(0.5, {1, 2, 3}); }},
        {"a path standing still", [](TreeRig& r) {
             // Two keys share one point, so the path is not empty, yet its only chord and its
             // length are 0.
             r.tree.path().setPoint(0.0, {1, 1, 1});
             r.tree.path().setPoint(1.0, {1, 1, 1});
         }},
    };
    for (const auto& [name, set] : cases) {
        SCOPED_TRACE(name);
        test::CapturedLog log;
        TreeRig rig;
        set(rig);
        const int32_t produced = rig.run();
        // 28 is 4 + 8 + 16, the outputs run asks for by default. A subset such as 12 passes; a bit
        // outside the mask fails.
        EXPECT_EQ(produced & ~28, 0);
        for (const ComponentOutput& o : rig.outputs) {
            for (const Link& l : o.links) {
                // Only NaN is ruled out here; an infinite thickness would pass.
                EXPECT_FALSE(std::isnan(l.thickness));
                EXPECT_FALSE(std::isnan(l.density));
                EXPECT_GE(l.index, 0);
            }
        }
    }
}

// NaN fails every ordering comparison, so a plain std::clamp would hand it through. The values
// must come out at the lower end of their ranges instead: 0 for growth and thickness, 0.05 for
// density.
TEST(ClassicTreeMends, NaNInstanceValuesTakeTheirLowerBound) {
    TreeRig rig;
    rig.params.setCurve(TreeParam::Scale, CurveParam("sqrt(0-1)", -10, 10, 0, 0));
    rig.params.setCurve(TreeParam::Dense, CurveParam("sqrt(0-1)", -10, 10, 0, 0));
    rig.params.thickness = kNaN;
    // 12 is 4 + 8, the branches and the tip. Both accessors dereference their output without a
    // null check, so both bits have to be requested.
    rig.run(12);
    ASSERT_FALSE(rig.branches().empty());
    for (const Link& l : rig.branches()) {
        EXPECT_EQ(l.growth, 0.0);
        EXPECT_EQ(l.thickness, 0.0);
        EXPECT_EQ(l.density, 0.05);
    }
    EXPECT_EQ(rig.tip().density, 0.05);
}

TEST(ClassicTreeMends, EmptyTrunkAppendsEmptyOutputs) {
    // A density without area gives no knots, no samples and no frames.
    TreeRig rig;
    rig.params.setCurve(TreeParam::BranchDensity, constant(0));
    // The returned mask tells which outputs were appended, not whether they hold links: all three
    // bits are set although two of the lists are empty.
    EXPECT_EQ(rig.run(), 28);
    ASSERT_EQ(rig.outputs.size(), 3u);
    EXPECT_TRUE(rig.outputs[0].links.empty());
    EXPECT_TRUE(rig.outputs[1].links.empty());
    // The third output keeps its one link even without a trunk, so code reading it can still
    // expect an entry.
    EXPECT_EQ(rig.outputs[2].links.size(), 1u);
    // Without frames there are no rings to sweep, and nothing at all reaches the stream.
    EXPECT_TRUE(rig.stream.tokens.empty());
}
