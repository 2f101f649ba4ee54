// Attractor: the point deformer driven by its children's strengths and modes.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "classic/Attractor.h"
#include "classic/ClassicFixture.h"
#include "classic/MatrixChecks.h"
#include "foundation/Angles.h"
#include "foundation/CapturedLog.h"
#include "foundation/MemoryMesh.h"
#include "foundation/ParamSet.h"

using namespace sylvo;
using namespace sylvo::test;
using classic_test::FakeNode;

namespace {

// The weight at distance d, by the fading cosine.
double weightAt(double d) { return d >= 50.0 ? 0.0 : (std::cos(kPi * d / 50.0) + 1.0) / 2.0; }

// Where a point at distance d beyond the reference point ends up along the
// line from it, for a child of strength s.
double pushed(double d, double s) { return d + weightAt(d) * 100.0 * s; }

// The builder stores the inverse of a child's placement as its local matrix.
Matrix4 placedBy(const Matrix4& placement) { return rigidInverse(placement); }

Matrix4 moved(double x, double y, double z) {
    Matrix4 m;
    m(3, 0) = x, m(3, 1) = y, m(3, 2) = z;
    return m;
}

// A quarter turn about z that takes x onto y.
Matrix4 quarterTurn() {
    Matrix4 m;
    m(0, 0) = 0, m(0, 1) = 1;
    m(1, 0) = -1, m(1, 1) = 0;
    return m;
}

// A node with children made by hand, which it keeps alive.
struct Parent : FakeNode {
    std::deque<FakeNode> made;
    FakeNode& addChild(FakeNode& to) {
        made.emplace_back();
        to.children.push_back(&made.back());
        return made.back();
    }
    FakeNode& addChild() { return addChild(*this); }
};

struct Child {
    double strength;
    int32_t mode;
    Matrix4 local;
};

MemoryMesh meshOf(const std::vector<Vector>& points) {
    MemoryMesh mesh;
    EXPECT_TRUE(mesh.resize(static_cast<uint32_t>(points.size()), 0));
    for (uint32_t i = 0; i < points.size(); ++i) mesh.setPoint(i, points[i]);
    return mesh;
}

std::vector<Vector> deform(const std::vector<Child>& children, const std::vector<Vector>& points) {
    Parent node;
    for (const Child& c : children) {
        FakeNode& child = node.addChild();
        child.params.setReal(5001, c.strength);
        child.params.setInt(5002, c.mode);
        child.local = c.local;
    }
    MemoryMesh mesh = meshOf(points);
    Attractor attractor;
    EXPECT_TRUE(attractor.deformPoints(nullptr, &mesh, nullptr, &node));
    std::vector<Vector> out;
    for (uint32_t i = 0; i < mesh.pointCount(); ++i) out.push_back(mesh.getPoint(i));
    return out;
}

}  // namespace

TEST(Attractor, MovesPointsAroundTheReferencePoint) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double w10 = weightAt(10.0);
    struct Case {
        const char* name;
        std::vector<Child> children;
        Vector point;
        Vector expected;
    } cases[] = {
        {"strength 0.1 pushes away", {{0.1, 0, {}}}, {10, 0, 0}, {10 + 10 * w10, 0, 0}},
        {"strength −0.1 pulls in", {{-0.1, 0, {}}}, {10, 0, 0}, {10 - 10 * w10, 0, 0}},
        {"off axis along its own line", {{0.1, 0, {}}}, {6, 0, 8}, Vector(6, 0, 8) * (pushed(10, 0.1) / 10)},
        {"at distance 50", {{0.1, 0, {}}}, {0, 50, 0}, {0, 50, 0}},
        {"beyond 50", {{0.4, 0, {}}}, {0, 0, -70}, {0, 0, -70}},
        {"beyond what a float holds", {{0.4, 0, {}}}, {1e300, 0, 0}, {1e300, 0, 0}},
        {"mode 7 acts as mode 0", {{0.1, 7, {}}}, {10, 0, 0}, {10 + 10 * w10, 0, 0}},
        {"mode −1 acts as mode 0", {{0.1, -1, {}}}, {10, 0, 0}, {10 + 10 * w10, 0, 0}},
        {"mode 1 at (11, 0, 0)", {{0.1, 1, {}}}, {11, 0, 0}, {11 + 10 * w10, 0, 0}},
        {"mode 2 at (0, 1, 0)", {{0.1, 2, {}}}, {0, 1, -10}, {0, 1, -10 - 10 * w10}},
        {"mode 3 at (0, 0, 1)", {{0.1, 3, {}}}, {0, 0, 11}, {0, 0, 11 + 10 * w10}},
        {"mode 4 at (1, 1, 1)", {{0.1, 4, {}}}, {11, 1, 1}, {11 + 10 * w10, 1, 1}},
        {"on the reference point", {{0.3, 0, {}}}, {0, 0, 0}, {0, 0, 0}},
        {"strength 0", {{0.0, 0, {}}}, {10, 0, 0}, {10, 0, 0}},
        {"strength NaN", {{nan, 0, {}}}, {10, 0, 0}, {10, 0, 0}},
        {"strength infinite", {{HUGE_VAL, 0, {}}}, {10, 0, 0}, {10, 0, 0}},
        {"strength beyond what a float push holds", {{-1e37, 0, {}}}, {10, 0, 0}, {10, 0, 0}},
        // Placed at (20, 0, 0): (30, 0, 0) moves as (10, 0, 0) does for a
        // child at the origin, shifted by 20; (−30, 0, 0) is 50 away.
        {"translated child", {{0.1, 0, placedBy(moved(20, 0, 0))}}, {30, 0, 0}, {30 + 10 * w10, 0, 0}},
        {"translated child, point 50 away", {{0.1, 0, placedBy(moved(20, 0, 0))}}, {-30, 0, 0}, {-30, 0, 0}},
        {"translated child, point at its origin", {{0.1, 0, placedBy(moved(20, 0, 0))}}, {20, 0, 0}, {20, 0, 0}},
        // Turned so that its x axis points along y: mode 1's point (1, 0, 0)
        // sits at (0, 1, 0).
        {"turned child in mode 1", {{0.1, 1, placedBy(quarterTurn())}}, {0, 11, 0}, {0, 11 + 10 * w10, 0}},
        {"turned child in mode 1, point on its reference", {{0.1, 1, placedBy(quarterTurn())}}, {0, 1, 0}, {0, 1, 0}},
        // Two children act in order on the point as the first left it: the
        // first pushes (10, 0, 0) out to 10 + 10·w(10), the second, placed at
        // (40, 0, 0), pushes that back from 40.
        {"two children in order",
         {{0.1, 0, {}}, {0.1, 0, placedBy(moved(40, 0, 0))}},
         {10, 0, 0},
         {40 - pushed(40 - (10 + 10 * w10), 0.1), 0, 0}},
        {"two children the other way round",
         {{0.1, 0, placedBy(moved(40, 0, 0))}, {0.1, 0, {}}},
         {10, 0, 0},
         {pushed(40 - pushed(30, 0.1), 0.1), 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Vector> out = deform(c.children, {c.point});
        ASSERT_EQ(out.size(), 1u);
        // The weight and the distance are rounded to single precision.
        expectVectorNear(out[0], c.expected, 1e-5);
    }
}

// The weight is rounded to single precision: at distance 10 with k = 10 the
// point moves by exactly 10·w, and w is a float.
TEST(Attractor, WeightIsSinglePrecision) {
    const std::vector<Vector> out = deform({{0.1, 0, {}}}, {{10, 0, 0}});
    const double weight = (out.at(0).x - 10.0) / 10.0;
    EXPECT_NEAR(weight, (std::cos(kPi / 5) + 1) / 2, 1e-7);
    EXPECT_EQ(static_cast<double>(static_cast<float>(weight)), weight);
}

// Points the children leave alone keep every bit, also under a child whose
// matrix does not map them back exactly.
TEST(Attractor, UntouchedPointsKeepTheirBits) {
    const Vector far(100.1, -0.3, 1e-7);
    const Matrix4 turned = placedBy(product(quarterTurn(), moved(0.1, 0.7, -0.3)));
    const std::vector<Vector> out = deform({{0.2, 1, turned}}, {far});
    EXPECT_EQ(out.at(0), far);
}

TEST(Attractor, LogsThePointCountAndEachActiveChild) {
    Parent node;
    FakeNode& active = node.addChild();
    active.params.setReal(5001, 0.1);
    node.addChild(active);
    node.addChild(active);
    node.addChild();  // no strength: skipped without a line
    FakeNode& other = node.addChild();
    other.params.setReal(5001, -2.0);
    for (uint32_t points : {3u, 0u}) {
        SCOPED_TRACE(points);
        CapturedLog log;
        MemoryMesh mesh = meshOf(std::vector<Vector>(points, Vector(1, 2, 3)));
        Attractor attractor;
        EXPECT_TRUE(attractor.deformPoints(nullptr, &mesh, nullptr, &node));
        const std::vector<std::string> expected = {"D:Attractor::deform points" + std::to_string(points),
                                                   "D: child: 2", "D: child: 0"};
        EXPECT_EQ(log.lines, expected);
    }
}

TEST(Attractor, NullNodeOrMeshDoesNothing) {
    CapturedLog log;
    Attractor attractor;
    MemoryMesh mesh = meshOf({{10, 0, 0}});
    EXPECT_FALSE(attractor.deformPoints(nullptr, &mesh, nullptr, nullptr));
    EXPECT_EQ(mesh.getPoint(0), Vector(10, 0, 0));
    Parent node;
    node.addChild().params.setReal(5001, 0.1);
    EXPECT_FALSE(attractor.deformPoints(nullptr, nullptr, nullptr, &node));
    EXPECT_TRUE(log.lines.empty());
}

// The children's own parameters count, not the Attractor's node's.
TEST(Attractor, ReadsTheChildrenNotItsOwnNode) {
    Parent node;
    node.params.setReal(5001, 0.1);
    node.addChild();
    MemoryMesh mesh = meshOf({{10, 0, 0}});
    ParamSet own;
    own.setReal(5001, 0.1);
    Attractor attractor;
    EXPECT_TRUE(attractor.deformPoints(&own, &mesh, nullptr, &node));
    EXPECT_EQ(mesh.getPoint(0), Vector(10, 0, 0));
}

TEST(Attractor, ComponentFace) {
    Attractor attractor;
    ParamSet params;
    EXPECT_TRUE(attractor.initParams(&params, 1.0));
    bool found = true;
    params.getReal(5001, &found);
    EXPECT_FALSE(found);
    EXPECT_EQ(attractor.getName(), "Attractor");
    EXPECT_EQ(attractor.deformerKind(), 4);
    std::vector<int32_t> types;
    EXPECT_TRUE(attractor.listOutputTypes(&params, &types, 2));
    EXPECT_EQ(types, (std::vector<int32_t>{16, 16}));
    EXPECT_EQ(attractor.deformGeometry(&params, nullptr), false);
    EXPECT_EQ(attractorReferencePoint(4), Vector(1, 1, 1));
}
