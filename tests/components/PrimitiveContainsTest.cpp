// Point tests of the solid primitives: bounds inclusive, NaN inside.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "components/Box.h"
#include "components/Cone.h"
#include "components/Cylinder.h"
#include "components/Disk.h"
#include "components/Plane.h"
#include "components/Sphere.h"
#include "foundation/ParamSet.h"

using namespace sylvo;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Case {
    const char* what;
    Vector p;
    bool inside;
};

// Takes the parameters by reference, so a test can change one value and run the same points again.
// The label of the point goes into the failure message.
void check(Simple& solid, ParamSet& params, std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(solid.contains(&params, c.p), c.inside) << solid.getName() << ": " << c.what;
    }
}

}  // namespace

TEST(PrimitiveContains, Box) {
    ParamSet params;
    params.setVector(10600, {1, 2, 3});
    Box box;
    // Half the size is 0.5, 1 and 1.5, so the corner lies exactly on three bounds. A NaN
    // coordinate does not put the point outside by itself, but the other axes still count: z = 2
    // exceeds 1.5.
    const std::initializer_list<Case> cases = {
        {"centre", {0, 0, 0}, true},
        {"corner", {0.5, -1, 1.5}, true},
        {"beyond x", {0.51, 0, 0}, false},
        {"beyond y", {0, -1.01, 0}, false},
        {"beyond z", {0, 0, 1.6}, false},
        {"NaN", {kNaN, 0, 0}, true},
        {"NaN but z out", {kNaN, 0, 2}, false},
    };
    check(box, params, cases);
    params.setVector(10600, {-1, 2, -3});  // a negative size counts as its magnitude
    check(box, params, cases);
    params.setVector(10600, {1, 1, 1});
    check(box, params, {{"face corner", {0.5, 0.5, 0.5}, true}, {"above", {0, 0, 0.6}, false}});
}

TEST(PrimitiveContains, Sphere) {
    ParamSet params;
    params.setReal(10100, 1.0);
    Sphere sphere;
    // With radius 1, three times 0.57² is 0.9747 and inside, while twice 0.71² is 1.0082 and
    // outside.
    check(sphere, params, {
        {"centre", {0, 0, 0}, true},
        {"pole", {0, 0, -1}, true},
        {"diagonal inside", {0.57, 0.57, 0.57}, true},
        {"diagonal outside", {0.71, 0.71, 0}, false},
        {"NaN", {0, kNaN, 0}, true},
    });
    params.setReal(10100, -1.0);
    // Unlike the box size, a negative radius is not taken as its magnitude: even the centre is
    // outside.
    check(sphere, params, {{"negative radius", {0, 0, 0}, false}});
}

TEST(PrimitiveContains, Cylinder) {
    ParamSet params;
    params.setReal(10300, 0.5);
    params.setReal(10301, -1.0);  // a negative height counts as its magnitude
    Cylinder cylinder;
    // The height of magnitude 1 gives z from -0.5 to 0.5. The point beside has 0.4² + 0.31² =
    // 0.2561, just over the squared radius 0.25, although each coordinate alone is below 0.5.
    check(cylinder, params, {
        {"rim", {0.5, 0, 0.5}, true},
        {"bottom", {0, 0, -0.5}, true},
        {"below", {0, 0, -0.51}, false},
        {"beside", {0.4, 0.31, 0}, false},
        {"NaN", {0, 0, kNaN}, true},
    });
}

// The cone answers for the cylinder of its base radius.
TEST(PrimitiveContains, ConeKeepsTheBaseRadiusAtEveryHeight) {
    ParamSet params;
    params.setReal(10200, 1.0);
    params.setReal(10201, 2.0);
    Cone cone;
    // Height 2 puts the apex at z = 1. A true taper would have radius 0.05 at z = 0.9, yet x = 0.9
    // counts as inside. Beside the base, 0.8² + 0.61² = 1.0121 exceeds 1.
    check(cone, params, {
        {"near the apex, off the taper", {0.9, 0, 0.9}, true},
        {"base rim", {1, 0, -1}, true},
        {"top rim", {0, -1, 1}, true},
        {"above the apex", {0, 0, 1.01}, false},
        {"beside the base", {0.8, 0.61, -1}, false},
    });
}

TEST(PrimitiveContains, FlatShapesHaveNoInside) {
    ParamSet params;
    Disk disk;
    Plane plane;
    // Both shapes get their defaults first, so the answer does not come from missing parameters.
    ASSERT_TRUE(disk.initParams(&params, 1.0));
    ASSERT_TRUE(plane.initParams(&params, 1.0));
    EXPECT_FALSE(disk.contains(&params, {0, 0, 0}));
    EXPECT_FALSE(plane.contains(&params, {0, 0, 0}));
}
