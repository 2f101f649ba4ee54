// The node curves of a Branch of the loaded library, read back through the
// curve data type's sub-parameters: the component's after Init, and the
// constant curves each node preset stores.
#include <gtest/gtest.h>

#include <string>

#include "LoadedObjects.h"
#include "c4d/BaseContainer.h"
#include "c4d/BaseObject.h"
#include "c4d/DescID.h"

namespace {

constexpr c4d::Long kCurveType = 1010405;
constexpr c4d::Long kPreset = 1349;
constexpr c4d::Long kFlap = 1305;
constexpr c4d::Long kElements = 1308;
constexpr c4d::Long kScrew = 1309;
constexpr c4d::Long kMode = 1311;

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kTwoPi = 6.283185307179586;
// The component's default screw (about 222.4922 degrees), which presets 1
// and 2 keep as their constant.
constexpr double kScrewGolden = 3.883221519818898;

// A curve with the expression "id" and no inner points whose two ends hold
// the same value, corners with their handles on the points: constant.
struct ConstantCurve {
    double min, max, value;
};

struct PresetRow {
    int32_t k;
    ConstantCurve flap, screw;
    c4d::Long elements;
    c4d::Long mode;
};

// After Init: the component's node curves, one element, arrangement 0.
const ConstantCurve kInitFlap{-kHalfPi, kPi, 0.0};
const ConstantCurve kInitScrew{0.0, kTwoPi, kScrewGolden};

// The presets: flap over −π..2π, screw over 0..2π. Values other than 1 to 6
// leave everything as Init wrote it.
const PresetRow kRows[] = {
    {1, {-kPi, kTwoPi, kPi}, {0.0, kTwoPi, kScrewGolden}, 1, 0},
    {2, {-kPi, kTwoPi, kHalfPi}, {0.0, kTwoPi, kScrewGolden}, 1, 0},
    {3, {-kPi, kTwoPi, kPi}, {0.0, kTwoPi, kPi}, 1, 0},
    {4, {-kPi, kTwoPi, kHalfPi}, {0.0, kTwoPi, kPi}, 1, 0},
    {5, {-kPi, kTwoPi, kPi}, {0.0, kTwoPi, kPi}, 1, 1},
    {6, {-kPi, kTwoPi, kHalfPi}, {0.0, kTwoPi, kPi}, 1, 1},
    {0, kInitFlap, kInitScrew, 1, 0},
    {7, kInitFlap, kInitScrew, 1, 0},
    {-1, kInitFlap, kInitScrew, 1, 0},
};

using PresetCurves = LoadedObjects;

bool sub(c4d::BaseObject* op, c4d::Long curve, c4d::Long id, c4d::GeData& value) {
    return op->GetParameter(c4d::DescID(c4d::DescLevel(curve), c4d::DescLevel(id)), value, c4d::DESCFLAGS_GET_0);
}

double real(c4d::BaseObject* op, c4d::Long curve, c4d::Long id) {
    c4d::GeData v;
    EXPECT_TRUE(sub(op, curve, id, v)) << curve << " " << id;
    return v.GetReal();
}

// Point k's sub-parameters start at 1200 + 10·k: x, value, interpolation,
// then the handles relative to the point.
void expectConstant(c4d::BaseObject* op, c4d::Long curve, const ConstantCurve& c) {
    SCOPED_TRACE(curve);
    ASSERT_NE(op->GetDataInstance()->GetCustomDataType(curve, kCurveType), nullptr);
    c4d::GeData expression;
    ASSERT_TRUE(sub(op, curve, 1000, expression));
    EXPECT_EQ(std::string(expression.GetString().Bytes()), "id(x)");
    EXPECT_EQ(real(op, curve, 1001), c.min);
    EXPECT_EQ(real(op, curve, 1002), c.max);
    for (c4d::Long k = 0; k < 2; ++k) {
        const c4d::Long base = 1200 + 10 * k;
        EXPECT_EQ(real(op, curve, base), static_cast<double>(k));
        EXPECT_EQ(real(op, curve, base + 1), c.value);
        c4d::GeData interpolation;
        ASSERT_TRUE(sub(op, curve, base + 2, interpolation));
        EXPECT_EQ(interpolation.GetLong(), 0);
        for (c4d::Long handle = 3; handle <= 6; ++handle) EXPECT_EQ(real(op, curve, base + handle), 0.0);
    }
    // No inner point: point 2 answers nothing.
    c4d::GeData none;
    EXPECT_FALSE(sub(op, curve, 1221, none));
}

TEST_F(PresetCurves, InitKeepsTheComponentsNodeCurvesWhilePresetOneIsShown) {
    c4d::BaseObject* branch = h.host.allocObject(kBranch);
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(branch->GetDataInstance()->GetLong(kPreset), 1);
    expectConstant(branch, kFlap, kInitFlap);
    expectConstant(branch, kScrew, kInitScrew);
    h.host.freeAtom(branch);
}

TEST_F(PresetCurves, EachPresetStoresItsConstantCurvesElementsAndMode) {
    for (const PresetRow& row : kRows) {
        SCOPED_TRACE(row.k);
        c4d::BaseObject* branch = h.host.allocObject(kBranch);
        ASSERT_NE(branch, nullptr);
        ASSERT_TRUE(branch->SetParameter(c4d::DescID(c4d::DescLevel(kPreset)), c4d::GeData(c4d::Long(row.k)),
                                         c4d::DESCFLAGS_SET_0));
        const c4d::BaseContainer& data = *branch->GetDataInstance();
        EXPECT_EQ(data.GetLong(kPreset), row.k);
        expectConstant(branch, kFlap, row.flap);
        expectConstant(branch, kScrew, row.screw);
        EXPECT_EQ(data.GetData(kElements), c4d::GeData(row.elements));
        EXPECT_EQ(data.GetData(kMode), c4d::GeData(row.mode));
        h.host.freeAtom(branch);
    }
}

}  // namespace
