/*
 * Exercises the node builder end to end: what a create call returns, logs, registers and stores,
 * and how nodes are then linked, given materials and released. Expected results mostly sit in
 * tables whose rows pair a call with its outcome, while small helpers compare parameters, curves
 * and matrices. Each test sets up a World and a builder on it, often anew for each case, because
 * names already taken in a builder change what later calls return. Nodes are looked up by name in
 * the builder's registry, and a captured log has to exist before the call whose lines it should
 * hold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "classic/ClassicHorn.h"
#include "classic/ClassicHyperpatch.h"
#include "classic/ClassicRevo.h"
#include "classic/ClassicTree.h"
#include "classic/SplinePath.h"
#include "components/Simple.h"
#include "foundation/CapturedLog.h"
#include "foundation/CurveBase.h"
#include "foundation/CurveParam.h"
#include "foundation/SplineCurve.h"
#include "scene/AllocationControl.h"
#include "scene/ClassicNodeBuilder.h"
#include "scene/World.h"
#include "scene/support/Matrices.h"

namespace sylvo::test {
namespace {

// Curve k: a flat curve of value k.
CurveParam curve(int k) { return CurveParam("id(x)", -100.0, 100.0, k, k); }

// A placement with a turn, a scale and a move, whose inverse is not itself.
Matrix4 placement() {
    // The loop doubles entries 0 to 11, the first three rows of four, and the move goes into 12 to
    // 14, so the two steps do not touch each other. The scale matters to the inverse check: a pure
    // rotation is inverted by transposing it, but with the factor 2 the transposed block is four
    // times too large and would be noticed.
    Matrix4 m = classicRz(0.3);
    for (int i = 0; i < 12; ++i) m.m[i] *= 2.0;
    m.m[12] = 1.5;
    m.m[13] = -2.0;
    m.m[14] = 0.25;
    return m;
}

// Component settings shared by the rows and tests that create classic components. The numbers are
// repeated in kAlignment and kAttractor, so a change here needs the same change there. Hidden is
// set to true so that a builder that dropped the flag would fail against the component rows, which
// expect it, while the primitive rows expect false.
ComponentInfo info(const std::string& name) {
    ComponentInfo i;
    i.name = name;
    i.hidden = true;
    i.transform = placement();
    i.alignAxis = 2;
    i.alignMode = 1;
    i.alignAmount = 0.25;
    i.attractorMode = 3;
    i.attractorCenter = 1.5;
    i.attractorStrength = 2.5;
    return i;
}

// One expected parameter: its id, the type it is stored as ('r' real,
// 'i' int, 'b' bool, 'v' vector of three equal values, 'c' curve number
// value, 'n' none: the id is not written) and its value.
struct Param {
    int64_t id;
    char type;
    double value;
};

// The alignment values of info() under their ids: axis 2, mode 1, amount 0.25.
const std::vector<Param> kAlignment = {{20103, 'i', 2}, {20104, 'i', 1}, {20105, 'r', 0.25}};
// The attractor values of info(): center 1.5, strength 2.5, mode 3. The simple attractor row does
// not use this list, since its call passes values of its own that must win over those in info().
const std::vector<Param> kAttractor = {{5000, 'r', 1.5}, {5001, 'r', 2.5}, {5002, 'i', 3}};
// For components that must not store the attractor, although info() fills it in. Type 'n' demands
// that none of the five getters finds the id.
const std::vector<Param> kNoAttractor = {{5000, 'n', 0}, {5001, 'n', 0}, {5002, 'n', 0}};

// Puts the lists one behind the other. Their order has no effect on the result, as each parameter
// is looked up by its id.
std::vector<Param> join(std::vector<std::vector<Param>> parts) {
    std::vector<Param> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Curve k is flat at k.
void expectCurve(const CurveParam& c, double k) {
    // Two places are sampled so that a curve that merely passes through k at one of them is not
    // taken for flat. The comparison is exact, with no tolerance for rounding.
    EXPECT_EQ(c.evaluate(0.25), k);
    EXPECT_EQ(c.evaluate(0.75), k);
}

// Checks the value under its type and that no other plain type holds the id.
void expectParam(ParamSet& p, const Param& e) {
    // Names the id in any failure below, since the same lines run for a whole list of parameters.
    SCOPED_TRACE("id " + std::to_string(e.id));
    bool asReal = false, asInt = false, asBool = false, asVector = false, asCurve = false;
    // All five getters are asked, whatever type is expected, and each reports through its flag
    // whether it holds the id. For an entry such as {10003, 'i', 3} the int flag must be true and
    // the other four false, so a value stored under a wrong type fails even when the number is
    // right.
    const double r = p.getReal(e.id, &asReal);
    const int32_t i = p.getInt(e.id, &asInt);
    const bool b = p.getBool(e.id, &asBool);
    const Vector v = p.getVector(e.id, &asVector);
    const CurveParam* c = p.getCurve(e.id, &asCurve);
    EXPECT_EQ(asReal, e.type == 'r');
    EXPECT_EQ(asInt, e.type == 'i');
    EXPECT_EQ(asBool, e.type == 'b');
    EXPECT_EQ(asVector, e.type == 'v');
    EXPECT_EQ(asCurve, e.type == 'c');
    // Type 'n' has no case here: for it the five false flags above are the whole check.
    switch (e.type) {
        case 'r': EXPECT_EQ(r, e.value); break;
        case 'i': EXPECT_EQ(i, static_cast<int32_t>(e.value)); break;
        case 'b': EXPECT_EQ(b, e.value != 0.0); break;
        case 'v': EXPECT_TRUE(v.x == e.value && v.y == e.value && v.z == e.value); break;
        // The assertion leaves this helper before a null curve is dereferenced; the calling test
        // goes on with its next parameter.
        case 'c': ASSERT_NE(c, nullptr); expectCurve(*c, e.value); break;
    }
}

// The product local · given, worked out here row by row.
void expectInverse(const Matrix4& local, const Matrix4& given) {
    // A node must hold the inverse of the matrix given to the create call, so the product has to
    // be the identity within 1e-12. Had the builder stored the matrix as given, the product would
    // be its square, which for placement() is far from the identity.
    for (int r = 0; r < 4; ++r) {
        for (int col = 0; col < 4; ++col) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += local.m[4 * r + k] * given.m[4 * k + col];
            EXPECT_NEAR(sum, r == col ? 1.0 : 0.0, 1e-12) << r << "," << col;
        }
    }
}

// One create call and the node it must give. The rows are run by a single test, so a new create
// operation is covered by adding a row.
struct CreateRow {
    const char* label;
    // Makes the call on the builder it is handed and returns the name the builder answers with.
    std::function<std::string(ClassicNodeBuilder&)> create;
    std::string name;
    bool hidden;
    std::string shape;
    // The matrix handed to the call, not the one the node stores; the node is expected to hold its
    // inverse.
    Matrix4 given;
    std::vector<Param> params;
    // The first line the call must log. Lines after it are not compared.
    const char* logLine;
};

// A straight path from the origin to (0, 0, 3) over the range 0 to 1. Its end point and its count
// of two keys are what the copy test looks for later.
SplinePath twoKeyPath() {
    SplinePath path;
    path.setPoint(0.0, Vector(0, 0, 0));
    path.setPoint(1.0, Vector(0, 0, 3));
    return path;
}

// Arguments differ within a call wherever possible, so that a swapped pair shows up as a wrong
// value. The sphere rows fit n + 4 and n + 2: 2 segments give 6 and 4, while for INT32_MAX - 3 the
// first sum would overflow by one and is held at INT32_MAX, and the second is still exact at
// INT32_MAX - 1. These limits pass unchanged through the double in Param, which represents every
// 32-bit integer exactly.
std::vector<CreateRow> createRows() {
    // The lambdas capture this matrix by value because they are called after this function has
    // returned. The component rows do not capture it: info() builds an equal one inside the call.
    const Matrix4 m = placement();
    const SplinePath none;
    return {
        {"Box", [m](ClassicNodeBuilder& b) { return b.createBox("B", m, 3, 2.5); }, "B", false, "Box", m,
         {{10003, 'i', 3}, {10600, 'v', 2.5}}, "D:createBox"},
        {"Cone", [m](ClassicNodeBuilder& b) { return b.createCone("K", m, 7, 5, 99, 4.0, 1.25); }, "K", false,
         "Cone", m, {{10000, 'i', 7}, {10001, 'i', 5}, {10200, 'r', 1.25}, {10201, 'r', 4.0}}, "D:createCone"},
        {"Cylinder", [m](ClassicNodeBuilder& b) { return b.createCylinder("Y", m, 6, 0.5, 3.0); }, "Y", false,
         "Cylinder", m, {{10000, 'i', 6}, {10001, 'i', 6}, {10300, 'r', 0.5}, {10301, 'r', 3.0}},
         "D:createCylinder"},
        {"Sphere of 2 segments", [m](ClassicNodeBuilder& b) { return b.createSphere("S", m, 2, 0.75); }, "S",
         false, "Sphere", m, {{10000, 'i', 6}, {10001, 'i', 4}, {10100, 'r', 0.75}}, "D:createSphere"},
        {"Sphere saturating", [m](ClassicNodeBuilder& b) { return b.createSphere("S", m, INT32_MAX - 3, 1.0); },
         "S", false, "Sphere", m, {{10000, 'i', INT32_MAX}, {10001, 'i', INT32_MAX - 1}, {10100, 'r', 1.0}},
         "D:createSphere"},
        {"Plane", [m](ClassicNodeBuilder& b) { return b.createPlane("P", m, 2, 8, 5.0); }, "P", false, "Plane", m,
         {{10000, 'i', 8}, {10001, 'i', 8}, {10400, 'r', 5.0}, {10401, 'i', 2}}, "D:createPlane"},
        {"Disk", [m](ClassicNodeBuilder& b) { return b.createDisk("D", m, 9, 1.5); }, "D", false, "Disk", m,
         {{10000, 'i', 9}, {10001, 'i', 9}, {10500, 'r', 1.5}}, "D:createDisk"},
        {"AttractorPrim", [m](ClassicNodeBuilder& b) { return b.createAttractorPrim("A", m, 2, 0.5, 4.0); }, "A",
         false, "AttractorPrim", m, {{5000, 'r', 0.5}, {5001, 'r', 4.0}, {5002, 'i', 2}},
         "D:createAttractorPrim"},
        {"Variation", [](ClassicNodeBuilder& b) { return b.createVariation("V", 3, 77, 2); }, "V", false,
         "Variation", Matrix4(), {{1000, 'i', 3}, {1001, 'i', 77}, {1002, 'i', 2}}, "D:createVariation"},
        {"Simple", [](ClassicNodeBuilder& b) { return b.createClassicSimple(info("C")); }, "C", true,
         "ClassicSimple", m, join({kAlignment, {{20101, 'r', 1.0}}}), "D:createClassicSimple(C)"},
        {"Pruning", [](ClassicNodeBuilder& b) { return b.createClassicPruning(info("C"), 2); }, "C", true,
         "ClassicPrune", m, join({kAlignment, {{20800, 'i', 2}}}), "D:createClassicPruning(C)"},
        {"Attractor", [](ClassicNodeBuilder& b) { return b.createClassicAttractor(info("C")); }, "C", true,
         "Attractor", m, kAlignment, "D:createClassicAttractor(C)"},
        {"SimpleAttractor",
         [](ClassicNodeBuilder& b) { return b.createClassicSimpleAttractor(info("C"), 4, 0.125, 6.5); }, "C",
         true, "Attractor", m, join({kAlignment, {{5000, 'r', 0.125}, {5001, 'r', 6.5}, {5002, 'i', 4}}}),
         "D:createClassicSimpleAttractor(C)"},
        {"Hyperpatch", [](ClassicNodeBuilder& b) { return b.createClassicHyperpatch(info("C"), {Vector(1, 2, 3)}); },
         "C", true, "ClassicHyperpatch", m, kAlignment, "D:createClassicHyperpatch"},
        {"Revo",
         [](ClassicNodeBuilder& b) { return b.createClassicRevo(info("C"), "", {Vector(0, 1, 0)}, curve(4)); },
         "C", true, "ClassicRevo", m, join({{{20107, 'c', 4}}, kAlignment, kAttractor}), "D:createClassicRevo"},
        {"Hydra",
         [](ClassicNodeBuilder& b) {
             // Curves carry their argument position as their value, so curve 1 must turn up under
             // 20601 and curve 4 under 20604. The two trailing numbers are stored far apart: 1.75
             // under 20102 and 7.0 under 20600.
             return b.createClassicHydra(info("C"), curve(1), curve(2), curve(3), curve(4), 1.75, 7.0);
         },
         "C", true, "ClassicHydra", m,
         join({{{20600, 'r', 7.0}, {20601, 'c', 1}, {20602, 'c', 2}, {20603, 'c', 3}, {20604, 'c', 4},
                {20102, 'r', 1.75}},
               kAlignment, kAttractor}),
         "D:createClassicHydra"},
        {"Wreath", [](ClassicNodeBuilder& b) { return b.createClassicWreath(info("C"), 5.0, 0.5); }, "C", true,
         "ClassicWreath", m, join({{{20700, 'r', 5.0}, {20701, 'r', 0.5}}, kAlignment, kAttractor}),
         "D:createClassicWreath"},
        {"Phiball",
         [](ClassicNodeBuilder& b) {
             // The four trailing numbers do not land in one run of ids: 2.0 goes to 20102, while
             // 30.0, 0.5 and 0.25 go to 20300, 20301 and 20302. Curves 1 to 4 follow at 20303 to
             // 20306.
             return b.createClassicPhiball(info("C"), curve(1), curve(2), curve(3), curve(4), 2.0, 30.0, 0.5, 0.25);
         },
         "C", true, "ClassicPhiball", m,
         join({{{20300, 'r', 30.0}, {20301, 'r', 0.5}, {20302, 'r', 0.25}, {20303, 'c', 1}, {20304, 'c', 2},
                {20305, 'c', 3}, {20306, 'c', 4}, {20102, 'r', 2.0}},
               kAlignment, kAttractor}),
         "D:createClassicPhiball"},
        {"Horn",
         [](ClassicNodeBuilder& b) {
             // Curves 1 to 11 fill 20405 to 20415 in order, but the twelfth goes to 20107, the id
             // where the revo keeps its curve. The flags true and false before the path land in
             // 20403 and 20404, and the later true in 20421. An empty primitive name is passed,
             // which also gives the node a placeholder child.
             return b.createClassicHorn(info("C"), "", true, false, twoKeyPath(), curve(1), curve(2), curve(3),
                                        curve(4), curve(5), curve(6), curve(7), curve(8), curve(9), curve(10),
                                        curve(11), curve(12), true, 3.5, 12.0, 0.75, 2.25);
         },
         "C", true, "ClassicHorn", m,
         join({{{20400, 'r', 12.0}, {20401, 'r', 0.75}, {20402, 'r', 2.25}, {20403, 'b', 1}, {20404, 'b', 0},
                {20405, 'c', 1}, {20406, 'c', 2}, {20407, 'c', 3}, {20408, 'c', 4}, {20409, 'c', 5},
                {20410, 'c', 6}, {20411, 'c', 7}, {20412, 'c', 8}, {20413, 'c', 9}, {20414, 'c', 10},
                {20415, 'c', 11}, {20421, 'b', 1}, {20107, 'c', 12}, {20102, 'r', 3.5}},
               kAlignment, kAttractor}),
         "D:createClassicHorn"},
        {"Leaf",
         [none](ClassicNodeBuilder& b) {
             // Most ids are shared with the horn, with differences that are easy to break. Both
             // flags go in as true, yet 20403 is expected false and 20404 true. The 0.05 under
             // 20401 comes from no argument. Curves 11 and 12 go to 20510 and 20511 instead of
             // continuing after 20414, curve 13 goes to 20107, and neither 20421 nor the attractor
             // ids may be written.
             return b.createClassicLeaf(info("C"), "", true, true, none, curve(1), curve(2), curve(3), curve(4),
                                        curve(5), curve(6), curve(7), curve(8), curve(9), curve(10), curve(11),
                                        curve(12), curve(13), 1.5, 9.0, 4.5);
         },
         "C", true, "ClassicLeaf", m,
         join({{{20510, 'c', 11}, {20511, 'c', 12}, {20400, 'r', 9.0}, {20401, 'r', 0.05}, {20402, 'r', 4.5},
                {20403, 'b', 0}, {20404, 'b', 1}, {20405, 'c', 1}, {20406, 'c', 2}, {20407, 'c', 3},
                {20408, 'c', 4}, {20409, 'c', 5}, {20410, 'c', 6}, {20411, 'c', 7}, {20412, 'c', 8},
                {20413, 'c', 9}, {20414, 'c', 10}, {20107, 'c', 13}, {20102, 'r', 1.5}, {20421, 'n', 0}},
               kAlignment, kNoAttractor}),
         "D:createClassicLeaf"},
        {"Tree",
         [](ClassicNodeBuilder& b) {
             // The run of curves is broken by a number: curves 1 and 2 go to 20205 and 20206, the
             // real 3.0 to 20207, and curves 3 to 9 to 20208 to 20214. The integer 3 and the real
             // 3.0 are told apart by their stored type, under 20215 and 20207. The 1.0 under 20101
             // is set neither by this call nor by info().
             return b.createClassicTree(info("C"), "", false, curve(1), curve(2), curve(3), curve(4), curve(5),
                                        curve(6), curve(7), curve(8), curve(9), 3, curve(10), curve(11), 6,
                                        twoKeyPath(), curve(12), true, 2.0, 19.0, 8.0, 0.5, 12.0, 3.0);
         },
         "C", true, "ClassicTree", m,
         join({{{20200, 'r', 19.0}, {20201, 'r', 8.0}, {20203, 'b', 0}, {20202, 'r', 0.5}, {20204, 'r', 12.0},
                {20205, 'c', 1}, {20206, 'c', 2}, {20207, 'r', 3.0}, {20208, 'c', 3}, {20209, 'c', 4},
                {20210, 'c', 5}, {20211, 'c', 6}, {20212, 'c', 7}, {20213, 'c', 8}, {20214, 'c', 9},
                {20215, 'i', 3}, {20216, 'c', 10}, {20217, 'c', 11}, {20220, 'i', 6}, {20221, 'b', 1},
                {20107, 'c', 12}, {20102, 'r', 2.0}, {20101, 'r', 1.0}},
               kAlignment, kNoAttractor}),
         "D:createClassicTree 19"},
    };
}

// Walks through the table and compares the registered node with its row. A failed ASSERT ends the
// test, so the rows after it are then not run.
TEST(ClassicNodeBuilder, EachCreateOperationMakesOneNodeWithTheFileValues) {
    for (const CreateRow& row : createRows()) {
        SCOPED_TRACE(row.label);
        // A new World and builder for each row keep the names free. Many rows ask for "C", and in
        // a shared builder the second one would come back as "C_2".
        World world;
        ClassicNodeBuilder builder(&world);
        CapturedLog log;
        ASSERT_EQ(row.create(builder), row.name);
        EXPECT_EQ(log.lines.front(), row.logLine);
        Node* node = builder.registeredNode(row.name);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getName(), row.name);
        EXPECT_EQ(node->isHidden(), row.hidden);
        ASSERT_NE(node->getShape(), nullptr);
        EXPECT_EQ(node->getShape()->getName(), row.shape);
        // A new node has no material yet, shown by -1; addMaterial is what sets an index.
        EXPECT_EQ(node->getMaterialIndex(), -1);
        expectInverse(node->getLocalMatrix(), row.given);
        for (const Param& p : row.params) expectParam(node->params(), p);
    }
}

// The rows sit on both sides of the points where the notation changes. 0.0001 is still written out
// while 0.00001 becomes 1e-05, and 1234567 needs more than six digits, so it is rounded to
// 1.23457e+06.
TEST(ClassicNodeBuilder, TheTreeLogsItsSegmentsWithSixSignificantDigits) {
    // As a text stream writes a double by default.
    const struct {
        double segments;
        const char* line;
    } rows[] = {{19.0, "D:createClassicTree 19"},        {2.5, "D:createClassicTree 2.5"},
                {1.0 / 3.0, "D:createClassicTree 0.333333"}, {1234567.0, "D:createClassicTree 1.23457e+06"},
                {0.0001, "D:createClassicTree 0.0001"},    {0.00001, "D:createClassicTree 1e-05"},
                {-20.25, "D:createClassicTree -20.25"},    {1e9, "D:createClassicTree 1e+09"}};
    // Default curves are enough here, as nothing but the log line is examined.
    const CurveParam c;
    for (const auto& row : rows) {
        World world;
        ClassicNodeBuilder builder(&world);
        CapturedLog log;
        // The row's value stands in the place that is stored under 20200 in the table of create
        // operations.
        builder.createClassicTree(info("T"), "", false, c, c, c, c, c, c, c, c, c, 0, c, c, 6, SplinePath(), c,
                                  false, 1, row.segments, 1, 1, 1, 1);
        ASSERT_FALSE(log.lines.empty());
        EXPECT_EQ(log.lines.front(), row.line);
    }
}

TEST(ClassicNodeBuilder, TheHyperpatchAndTheRevoHoldACopyOfTheirPoints) {
    World world;
    ClassicNodeBuilder builder(&world);
    std::vector<Vector> points = {Vector(1, 2, 3), Vector(4, 5, 6)};
    builder.createClassicHyperpatch(info("P"), points);
    builder.createClassicRevo(info("R"), "", points, CurveParam());
    // Changed after both calls: if a shape kept a reference to the caller's vector, it would now
    // show (9, 9, 9).
    points[0] = Vector(9, 9, 9);
    const auto* patch = dynamic_cast<ClassicHyperpatch*>(builder.registeredNode("P")->getShape());
    const auto* revo = dynamic_cast<ClassicRevo*>(builder.registeredNode("R")->getShape());
    ASSERT_TRUE(patch && revo);
    // The loop goes over pointers so that it reads the vectors the shapes themselves hold. The
    // first point is the one compared, because it is the one that was changed.
    for (const std::vector<Vector>* copy : {&patch->lattice(), &revo->profile()}) {
        ASSERT_EQ(copy->size(), 2u);
        EXPECT_TRUE((*copy)[0].x == 1 && (*copy)[0].y == 2 && (*copy)[0].z == 3);
    }
}

TEST(ClassicNodeBuilder, TheHornAndTheTreeHoldACopyOfTheirPath) {
    World world;
    ClassicNodeBuilder builder(&world);
    const CurveParam c;
    SplinePath path = twoKeyPath();
    builder.createClassicHorn(info("H"), "", false, false, path, c, c, c, c, c, c, c, c, c, c, c, c, false, 1, 1,
                              1, 1);
    builder.createClassicTree(info("T"), "", false, c, c, c, c, c, c, c, c, c, 0, c, c, 0, path, c, false, 1, 1,
                              1, 1, 1, 1);
    // The leaf is given the same two-key path as the others, so the empty path expected below
    // shows that the argument is dropped and not just empty to begin with.
    builder.createClassicLeaf(info("L"), "", true, false, path, c, c, c, c, c, c, c, c, c, c, c, c, c, 1, 1, 1);
    // A third key added once the shapes exist. The two sizes of 2 checked below prove that it did
    // not reach them.
    path.setPoint(0.5, Vector(9, 9, 9));
    const auto* horn = dynamic_cast<ClassicHorn*>(builder.registeredNode("H")->getShape());
    const auto* tree = dynamic_cast<ClassicTree*>(builder.registeredNode("T")->getShape());
    // The leaf's shape can be viewed as a ClassicHorn, although its shape name is "ClassicLeaf";
    // this gives access to its path.
    const auto* leaf = dynamic_cast<ClassicHorn*>(builder.registeredNode("L")->getShape());
    ASSERT_TRUE(horn && tree && leaf);
    // The leaf takes no path.
    EXPECT_TRUE(leaf->path().points().empty());
    for (const SplinePath* copy : {&horn->path(), &tree->path()}) {
        EXPECT_EQ(copy->points().size(), 2u);
        const Vector end = copy->pointAt(1.0);
        EXPECT_TRUE(end.x == 0 && end.y == 0 && end.z == 3);
    }
}

// Covers the two create calls whose nodes carry a curve in splineView() and leave getShape() null,
// together with a missing input curve.
TEST(ClassicNodeBuilder, SplinesAndCirclesAreShapelessNodesOwningTheirCurve) {
    World world;
    ClassicNodeBuilder builder(&world);
    CapturedLog log;
    // The source curve is a local of the test, filled with two points and one segment and then
    // finished before the builder sees it.
    SplineCurve given;
    ASSERT_TRUE(given.resize(2, 1));
    given.setPoint(0, Vector(1, 2, 3), 0.0);
    given.setPoint(1, Vector(4, 5, 6), 1.0);
    given.setSegment(0, 2, false);
    given.finish();
    const Matrix4 m = placement();
    ASSERT_EQ(builder.createSpline("L", true, m, 1, 4, &given), "L");
    ASSERT_EQ(builder.createCircle("O", m, 1, 2.0), "O");
    // Without a curve the answer is an empty name and nothing is registered. The call is still
    // logged, which is why "D:createSpline" is expected twice, with no extra line for the failure.
    EXPECT_EQ(builder.createSpline("N", false, m, 0, 0, nullptr), "");
    EXPECT_EQ(builder.registeredNode("N"), nullptr);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"D:createSpline", "D:createCircle", "D:createSpline"}));

    Node* spline = builder.registeredNode("L");
    Node* circle = builder.registeredNode("O");
    ASSERT_TRUE(spline && circle);
    EXPECT_EQ(spline->getShape(), nullptr);
    EXPECT_EQ(circle->getShape(), nullptr);
    expectInverse(spline->getLocalMatrix(), m);
    ASSERT_NE(spline->splineView(), nullptr);
    // The address must differ from the source curve: the node has a curve of its own, with the
    // same points.
    ASSERT_NE(spline->splineView(), &given);
    EXPECT_EQ(spline->splineView()->pointCount(), 2u);
    double u = 0.0;
    Vector last;
    ASSERT_TRUE(spline->splineView()->getPoint(1, &u, &last));
    EXPECT_TRUE(last.x == 4 && last.y == 5 && last.z == 6 && u == 1.0);
    // A circle asked for 1 point has 3, the first at (0, radius, 0).
    ASSERT_NE(circle->splineView(), nullptr);
    EXPECT_EQ(circle->splineView()->pointCount(), 3u);
    Vector first;
    ASSERT_TRUE(circle->splineView()->getPoint(0, &u, &first));
    EXPECT_EQ(first.y, 2.0);
}

// A returned name is no proof of a node: these two calls answer with the name they were given, yet
// the registry stays empty and a later insertUnder on "M" fails.
TEST(ClassicNodeBuilder, MeshesAndArcsAnswerTheirNameAndRegisterNothing) {
    World world;
    ClassicNodeBuilder builder(&world);
    CapturedLog log;
    EXPECT_EQ(builder.createMesh("M", false, Matrix4(), nullptr, 0), "M");
    EXPECT_EQ(builder.createArc("R", 1, 2, 3, 4), "R");
    EXPECT_EQ(builder.registeredNode("M"), nullptr);
    EXPECT_EQ(builder.registeredNode("R"), nullptr);
    EXPECT_FALSE(builder.insertUnder("M", ""));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"D:createMesh", "D:createArc", "D:insertUnder(M, )",
                                                   "D:object not found in node list"}));
    // The failed insert must leave the World without children too.
    EXPECT_EQ(world.childCount(), 0u);
}

// Follows one name through the registry, where a name is taken for as long as its node is
// registered.
TEST(ClassicNodeBuilder, TakenNamesGetTheNextFreeSuffix) {
    World world;
    ClassicNodeBuilder builder(&world);
    EXPECT_EQ(builder.createBox("N", Matrix4(), 1, 1), "N");
    EXPECT_EQ(builder.createBox("N", Matrix4(), 1, 1), "N_2");
    EXPECT_EQ(builder.createBox("N", Matrix4(), 1, 1), "N_3");
    // Inserted below another node, a name stays taken.
    EXPECT_TRUE(builder.insertUnder("N_2", "N_3"));
    EXPECT_EQ(builder.createBox("N", Matrix4(), 1, 1), "N_4");
    // At the top level it leaves the registry and is free again.
    EXPECT_TRUE(builder.insertUnder("N", ""));
    EXPECT_EQ(builder.createBox("N", Matrix4(), 1, 1), "N");
    // The new "N" is registered again and N_2 to N_4 were never released, so the next free name is
    // N_5.
    EXPECT_EQ(builder.createBox("N", Matrix4(), 1, 1), "N_5");
}

// Checks the three outcomes of the primitive argument for each of the four components that accept
// one: empty, registered and unknown.
TEST(ClassicNodeBuilder, PrimitiveChildOfRevoHornLeafAndTree) {
    const CurveParam c;
    const SplinePath path;
    // The lambdas capture the default curve and path by reference, which works because both live
    // until the end of the test.
    const std::vector<std::function<std::string(ClassicNodeBuilder&, const std::string&)>> makers = {
        [&](ClassicNodeBuilder& b, const std::string& prim) {
            return b.createClassicRevo(info("C"), prim, {}, c);
        },
        [&](ClassicNodeBuilder& b, const std::string& prim) {
            return b.createClassicHorn(info("C"), prim, false, false, path, c, c, c, c, c, c, c, c, c, c, c, c,
                                       false, 1, 1, 1, 1);
        },
        [&](ClassicNodeBuilder& b, const std::string& prim) {
            return b.createClassicLeaf(info("C"), prim, false, false, path, c, c, c, c, c, c, c, c, c, c, c, c,
                                       c, 1, 1, 1);
        },
        [&](ClassicNodeBuilder& b, const std::string& prim) {
            return b.createClassicTree(info("C"), prim, false, c, c, c, c, c, c, c, c, c, 0, c, c, 0, path, c,
                                       false, 1, 1, 1, 1, 1, 1);
        },
    };
    for (const auto& make : makers) {
        World world;
        ClassicNodeBuilder builder(&world);
        // A taken name: the component is C_2, its placeholder still C_Undefined.
        builder.createBox("C", Matrix4(), 1, 1);
        // An empty primitive name makes the builder supply a visible ClassicSimple child with a
        // default placement, even though the component itself is hidden and moved. The child is
        // registered as well, so its name is taken from then on.
        const std::string name = make(builder, "");
        ASSERT_EQ(name, "C_2");
        Node* node = builder.registeredNode(name);
        ASSERT_EQ(node->childCount(), 1u);
        Node* placeholder = node->getChildren()[0];
        EXPECT_EQ(placeholder->getName(), "C_Undefined");
        EXPECT_EQ(placeholder->getShape()->getName(), "ClassicSimple");
        EXPECT_FALSE(placeholder->isHidden());
        expectInverse(placeholder->getLocalMatrix(), Matrix4());
        EXPECT_EQ(builder.registeredNode("C_Undefined"), placeholder);

        // A registered primitive becomes the first child.
        const std::string box = builder.createBox("Prim", Matrix4(), 1, 1);
        // This component gets the name C_3. Having exactly one child shows that the given
        // primitive takes the place of the placeholder instead of joining it.
        Node* withBox = builder.registeredNode(make(builder, box));
        ASSERT_EQ(withBox->childCount(), 1u);
        EXPECT_EQ(withBox->getChildren()[0], builder.registeredNode(box));

        // An unknown one is reported and the component still made.
        CapturedLog log;
        // The box and the two components before it hold C, C_2 and C_3, so this one is C_4. It
        // ends up without children: an unknown name does not fall back to the placeholder.
        const std::string alone = make(builder, "Missing");
        EXPECT_EQ(alone, "C_4");
        EXPECT_EQ(builder.registeredNode(alone)->childCount(), 0u);
        EXPECT_EQ(log.lines.back(), "D:object not found in node list");
    }
}

// Two nodes use index 4 with different records. The first record stays in the table, and the
// second call still succeeds and marks its node.
TEST(ClassicNodeBuilder, MaterialsKeepTheFirstRecordAndMarkEveryNode) {
    World world;
    ClassicNodeBuilder builder(&world);
    builder.createBox("A", Matrix4(), 1, 1);
    builder.createBox("B", Matrix4(), 1, 1);
    MaterialRecord bark, moss;
    bark.name = "Bark";
    bark.uvOffset = Vector(0.25, 0.5, 0);
    bark.uvScale = Vector(2, 3, 1);
    moss.name = "Moss";
    CapturedLog log;
    // The two vectors of the call are not used: the record keeps its own.
    EXPECT_TRUE(builder.addMaterial("A", bark, Vector(7, 7, 7), Vector(8, 8, 8), 4));
    EXPECT_TRUE(builder.addMaterial("B", moss, Vector(), Vector(), 4));
    // An unknown node makes the call fail, and the table size of 1 checked below shows that its
    // record was not stored under index 5 either.
    EXPECT_FALSE(builder.addMaterial("Nobody", moss, Vector(), Vector(), 5));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"D:addMaterial(A, Bark, 4)", "D:addMaterial(B, Moss, 4)",
                                                   "D:addMaterial(Nobody, Moss, 5)"}));
    EXPECT_EQ(builder.registeredNode("A")->getMaterialIndex(), 4);
    EXPECT_EQ(builder.registeredNode("B")->getMaterialIndex(), 4);
    ASSERT_EQ(builder.materialTable().size(), 1u);
    const MaterialRecord& kept = builder.materialTable().at(4);
    EXPECT_EQ(kept.name, "Bark");
    EXPECT_TRUE(kept.uvOffset.x == 0.25 && kept.uvOffset.y == 0.5 && kept.uvOffset.z == 0);
    EXPECT_TRUE(kept.uvScale.x == 2 && kept.uvScale.y == 3 && kept.uvScale.z == 1);
}

TEST(ClassicNodeBuilder, AMaterialTheWorldCannotKeepStillCounts) {
    World world;
    ClassicNodeBuilder builder(&world);
    builder.createBox("A", Matrix4(), 1, 1);
    MaterialRecord bark;
    bark.name = "Bark";
    CapturedLog log;
    // With 0 the very next allocation under this control fails; -1 switches the control off again.
    // The reset comes before the checks so that they run with normal allocation.
    allocation::failNothrowAfter(0);
    const bool added = builder.addMaterial("A", bark, Vector(), Vector(), 1);
    allocation::failNothrowAfter(-1);
    // The builder's own table holds the record even when the World's copy could not be made, so
    // the call reports success and the loss appears in the log alone.
    EXPECT_TRUE(added);
    EXPECT_EQ(builder.materialTable().at(1).name, "Bark");
    EXPECT_EQ(log.lines.back(), "D:addMaterial: the World keeps no copy of Bark");
}

// Each row is a series of inserts of which the last must fail. Every failure logs the call itself
// and then its reason.
TEST(ClassicNodeBuilder, InsertUnderFailures) {
    struct Row {
        const char* label;
        // Child and parent names in the order the inserts are made. Those before the last one
        // prepare the situation: putting A at the top level takes it out of the registry, so B can
        // no longer name it as a parent.
        std::vector<std::pair<std::string, std::string>> inserts;
        std::vector<std::string> lastLines;
    };
    const std::vector<Row> rows = {
        {"unknown object", {{"X", "A"}}, {"D:insertUnder(X, A)", "D:object not found in node list"}},
        {"unknown parent", {{"A", "X"}}, {"D:insertUnder(A, X)", "D:parent not found in node list"}},
        {"parent gone to the top level",
         {{"A", ""}, {"B", "A"}},
         {"D:insertUnder(B, A)", "D:parent not found in node list"}},
        {"itself", {{"A", "A"}}, {"D:insertUnder(A, A)", "D:insertUnder Error"}},
        {"a cycle", {{"A", "B"}, {"B", "A"}}, {"D:insertUnder(B, A)", "D:insertUnder Error"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        World world;
        ClassicNodeBuilder builder(&world);
        builder.createBox("A", Matrix4(), 1, 1);
        builder.createBox("B", Matrix4(), 1, 1);
        // Starts after the boxes are made, so their lines are not captured.
        CapturedLog log;
        bool last = true;
        // Keeps the result of the last insert; the results of the preparing ones are overwritten
        // unchecked.
        for (const auto& [child, parent] : row.inserts) last = builder.insertUnder(child, parent);
        EXPECT_FALSE(last);
        // Guards the iterator arithmetic on the next line, which needs at least two entries.
        ASSERT_GE(log.lines.size(), 2u);
        // Comparing the final two lines leaves out what the preparing inserts logged. In the cycle
        // row the line for putting A under B comes first and is passed over.
        EXPECT_EQ(std::vector<std::string>(log.lines.end() - 2, log.lines.end()), row.lastLines);
    }
}

TEST(ClassicNodeBuilder, FailedAllocationsMakeNothingAndLoseNothing) {
    // The node, then the shape or the spline: each failing allocation in turn.
    const CurveParam c;
    const std::vector<std::function<std::string(ClassicNodeBuilder&)>> creates = {
        [](ClassicNodeBuilder& b) { return b.createBox("X", Matrix4(), 1, 1); },
        [](ClassicNodeBuilder& b) { return b.createCircle("X", Matrix4(), 8, 1); },
        [](ClassicNodeBuilder& b) { return b.createVariation("X", 0, 0, 0); },
        [&](ClassicNodeBuilder& b) {
            return b.createClassicTree(info("X"), "", false, c, c, c, c, c, c, c, c, c, 0, c, c, 0, SplinePath(),
                                       c, false, 1, 1, 1, 1, 1, 1);
        },
    };
    for (size_t k = 0; k < creates.size(); ++k) {
        // With skip 0 the node itself cannot be made. With skip 1 the node exists when its shape
        // or spline fails, so the builder has to give it up again and must not leave it
        // registered.
        for (int64_t skip : {0, 1}) {
            SCOPED_TRACE(std::to_string(k) + " skip " + std::to_string(skip));
            World world;
            ClassicNodeBuilder builder(&world);
            // The control is active just around the create call, so the World and the builder are
            // set up normally and the checks are not disturbed.
            allocation::failNothrowAfter(skip);
            const std::string name = creates[k](builder);
            allocation::failNothrowAfter(-1);
            EXPECT_EQ(name, "");
            EXPECT_EQ(builder.registeredNode("X"), nullptr);
        }
    }
}

TEST(ClassicNodeBuilder, NodesNoParentHoldsGoWithTheBuilder) {
    // Under the leak check: unlinked nodes, a subtree below an unlinked node,
    // a node shared by a linked and an unlinked parent, and a linked tree
    // that must survive the builder.
    World world;
    {
        // The inner block ends the builder's life before the World's, so the checks after it see
        // what remains without the builder.
        ClassicNodeBuilder builder(&world);
        builder.createBox("Lone", Matrix4(), 1, 1);
        builder.createClassicSimple(info("Top"));
        builder.createClassicSimple(info("Orphan"));
        builder.createBox("Shared", Matrix4(), 1, 1);
        builder.createBox("Deep", Matrix4(), 1, 1);
        ASSERT_TRUE(builder.insertUnder("Deep", "Orphan"));
        ASSERT_TRUE(builder.insertUnder("Shared", "Orphan"));
        ASSERT_TRUE(builder.insertUnder("Shared", "Top"));
        // This has to be the last insert. Once Top is at the top level its name leaves the
        // registry, and Shared could no longer be put under it.
        ASSERT_TRUE(builder.insertUnder("Top", ""));
    }
    // Top is the one node that was linked to the World; Lone and Orphan never were.
    ASSERT_EQ(world.childCount(), 1u);
    Node* top = world.getChildren()[0];
    ASSERT_EQ(top->childCount(), 1u);
    Node* shared = top->getChildren()[0];
    EXPECT_EQ(shared->getName(), "Shared");
    // Shared had two parents, Orphan and Top. A count of 1 shows that Orphan's hold was given up
    // when the builder went, and that Top's remains.
    EXPECT_EQ(shared->refCount(), 1u);
}

}  // namespace
}  // namespace sylvo::test
