// Classic files, written here, through the whole one-mesh road into an
// in-memory mesh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "foundation/CapturedLog.h"
#include "foundation/MemoryMesh.h"
#include "foundation/ParamSet.h"
#include "scene/AllocationControl.h"
#include "scene/ClassicMeshImport.h"
#include "scene/support/ClassicFiles.h"
#include "scene/support/RecordingProgress.h"

namespace sylvo::test {
namespace {

using Lines = std::vector<std::string>;

struct Imported {
    bool result = false;
    MemoryMesh mesh;
    ClassicNodeBuilder::MaterialMap materials;
    Lines log;
};

// Imports the text as a file at the import scale 100.
void importText(const std::string& text, Imported& out) {
    ClassicFiles files;
    ParamSet settings;
    settings.setReal(2011, 100.0);
    CapturedLog log;
    out.result = importClassicMesh(&settings, files.write("plant.syv", text), &out.mesh, &out.materials);
    out.log = log.lines;
}

// The lines of the tree the road logs, from the World's on.
Lines printed(const Lines& log) {
    Lines lines;
    for (const std::string& line : log) {
        if (line.rfind("M:World [", 0) == 0) lines.clear();
        if (line.rfind("M:", 0) == 0) lines.push_back(line.substr(2));
    }
    if (!lines.empty() && lines.front().rfind("World [", 0) != 0) lines.clear();
    return lines;
}

bool logged(const Lines& log, const std::string& prefix) {
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// Every corner names a point and every point is finite.
void expectWellFormed(const MemoryMesh& mesh) {
    const uint32_t n = mesh.pointCount();
    for (uint32_t i = 0; i < mesh.polygonCount(); ++i) {
        const CPolygon p = mesh.getPolygon(i);
        ASSERT_TRUE(uint32_t(p.a) < n && uint32_t(p.b) < n && uint32_t(p.c) < n && uint32_t(p.d) < n) << i;
    }
    for (uint32_t i = 0; i < n; ++i) {
        const Vector v = mesh.getPoint(i);
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << i;
    }
}

struct Box3 {
    Vector low, high;
};

Box3 boundsOf(const MemoryMesh& mesh) {
    const double inf = std::numeric_limits<double>::infinity();
    Box3 b{{inf, inf, inf}, {-inf, -inf, -inf}};
    for (uint32_t i = 0; i < mesh.pointCount(); ++i) {
        const Vector v = mesh.getPoint(i);
        b.low = Vector(std::min(b.low.x, v.x), std::min(b.low.y, v.y), std::min(b.low.z, v.z));
        b.high = Vector(std::max(b.high.x, v.x), std::max(b.high.y, v.y), std::max(b.high.z, v.z));
    }
    return b;
}

void expectBounds(const MemoryMesh& mesh, const Box3& expected, double tolerance) {
    const Box3 b = boundsOf(mesh);
    EXPECT_NEAR(b.low.x, expected.low.x, tolerance);
    EXPECT_NEAR(b.low.y, expected.low.y, tolerance);
    EXPECT_NEAR(b.low.z, expected.low.z, tolerance);
    EXPECT_NEAR(b.high.x, expected.high.x, tolerance);
    EXPECT_NEAR(b.high.y, expected.high.y, tolerance);
    EXPECT_NEAR(b.high.z, expected.high.z, tolerance);
}

std::vector<int32_t> groupsOf(const MemoryMesh& mesh) {
    std::vector<int32_t> groups;
    for (uint32_t i = 0; i < mesh.polygonCount(); ++i) {
        const int32_t g = mesh.getPolygon(i).group;
        if (std::find(groups.begin(), groups.end(), g) == groups.end()) groups.push_back(g);
    }
    std::sort(groups.begin(), groups.end());
    return groups;
}

bool identical(const MemoryMesh& a, const MemoryMesh& b) {
    if (a.pointCount() != b.pointCount() || a.polygonCount() != b.polygonCount()) return false;
    for (uint32_t i = 0; i < a.pointCount(); ++i) {
        const Vector p = a.getPoint(i), q = b.getPoint(i);
        if (p.x != q.x || p.y != q.y || p.z != q.z) return false;
    }
    for (uint32_t i = 0; i < a.polygonCount(); ++i) {
        if (!(a.getPolygon(i) == b.getPolygon(i))) return false;
    }
    return true;
}

// A fixed displacement, so that two imports match.
const std::string kDisplace = "Displace 0,0,\"id\",-0.5,0.5\n";

std::string primitiveBlock(const std::string& type, const std::string& lines = "") {
    return "Primitive {\nType \"" + type + "\"\n" + kDisplace + lines + "}\n";
}

// A Camera root C holding the Struct S.
std::string cameraOver(const std::string& body, const std::string& more = "") {
    return modelFile(structText("C", childrenText({"S"}) + "Camera {\n}\n") + structText("S", body) + more);
}

TEST(ClassicMeshImport, PrimitivesUnderASimple) {
    // Counts from the primitives' control nets at the import scale 100, the
    // polygon stream welding closed rows (each ring's repeated end point
    // dropped): a patch of nu x nv cells gives nu x nv quads and
    // (nu + 1)(nv + 1) points, or nu (nv + 1) when its rows are closed.
    //   Box, resolution 2: six faces of 3 x 3 points, 2 x 2 cells: 54, 24.
    //   Sphere, resolution 2: nu = 6, nv = 4, closed: 6 * 5 = 30, 24.
    //   Cylinder, resolution 4: nu = nv = 4, closed: 4 * 5 = 20, 16.
    //   Cone, resolution 2: nu = 7, nv = 2, closed: 7 * 3 = 21, 14.
    //   Square and both triangles, resolution 3: a plane of 3 x 3 cells,
    //   open rows: 16, 9.
    // Circle (a disk), Attractor, Tube, Area, Undefined and unknown types
    // write no surface.
    const double h = 50.0, q = 25.0 * std::sqrt(3.0);
    struct Row {
        const char* type;
        std::string lines;
        uint32_t points, polygons;
        std::string shape;  // the primitive node's print, "" when none is linked
        bool bounded;
        Box3 bounds;
    };
    const std::vector<Row> rows = {
        {"Box", "Resolution 2\n", 54, 24, "S_Box [Box]", true, {{-h, -h, -h}, {h, h, h}}},
        // The sphere's longitudes every 60 degrees reach 50 sin 60 on one
        // side, turned onto y by the quarter turn.
        {"Sphere", "Resolution 2\n", 30, 24, "S_Sphere [Sphere]", true, {{-h, -q, -h}, {h, q, h}}},
        {"Cylinder", "Resolution 4\n", 20, 16, "S_Cylinder [Cylinder]", true, {{-h, -h, -h}, {h, h, h}}},
        {"Cone", "Resolution 2\n", 21, 14, "S_Cone [Cone]", false, {}},
        {"Square", "Resolution 3\n", 16, 9, "S_Square [Plane]", true, {{-h, -h, 0}, {h, h, 0}}},
        {"Triangle1", "Resolution 3\n", 16, 9, "S_Triangle1 [Plane]", true, {{-h, -h, 0}, {h, h, 0}}},
        {"Triangle2", "Resolution 3\n", 16, 9, "S_Triangle2 [Plane]", true, {{-h, -h, 0}, {h, h, 0}}},
        {"Circle", "Resolution 5\n", 0, 0, "S_Circle [Disk]", false, {}},
        {"Attractor", "Attractor_Mode 1\n", 0, 0, "S_Attractor [AttractorPrim]", false, {}},
        {"Tube", "Points 6\n", 0, 0, "S_Tube", false, {}},
        {"Tube", "ApplyProfil3D\nProfil {\nSize 3\n0,0,0\n1,0,0\n0,1,0\n}\n", 0, 0, "S_Tube", false, {}},
        {"Area", "", 0, 0, "S_Area", false, {}},
        {"Area", "ApplyProfil\nProfil {\nSize 3\n0,1,0\n0,2,0\n0,3,0\n}\n", 0, 0, "S_Area", false, {}},
        {"Area", "ApplyProfil3D\nProfil {\nSize 2\n0,0,0\n1,1,0\n}\n", 0, 0, "S_Area", false, {}},
        {"Undefined", "", 0, 0, "", false, {}},
        {"Torus", "", 0, 0, "", false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.type) + " " + row.lines);
        Imported out;
        importText(cameraOver(primitiveBlock(row.type, row.lines)), out);
        EXPECT_TRUE(out.result);
        Lines expected = {"World [Simple]", "    C [ClassicSimple]", "        S [ClassicSimple]"};
        if (!row.shape.empty()) expected.push_back("            " + row.shape);
        EXPECT_EQ(printed(out.log), expected);
        EXPECT_EQ(out.mesh.pointCount(), row.points);
        EXPECT_EQ(out.mesh.polygonCount(), row.polygons);
        expectWellFormed(out.mesh);
        if (row.bounded) expectBounds(out.mesh, row.bounds, 1e-9);
        Imported again;
        importText(cameraOver(primitiveBlock(row.type, row.lines)), again);
        EXPECT_TRUE(identical(out.mesh, again.mesh));
    }
}

TEST(ClassicMeshImport, APlacedStructMovesItsPrimitive) {
    // S moved by (1, 2, 3) file units, 100 each at the import scale; the box
    // of edge 100 around it.
    Imported out;
    importText(cameraOver("Transform {\nTranslation {1,-50,50} {2,-50,50} {3,-50,50}\n}\n" +
                          primitiveBlock("Box", "Resolution 1\n")),
               out);
    ASSERT_EQ(out.mesh.pointCount(), 24u);
    const Box3 b = boundsOf(out.mesh);
    EXPECT_NEAR(b.low.x, 50, 1e-9);
    EXPECT_NEAR(b.high.x, 150, 1e-9);
    EXPECT_NEAR(b.low.y, 150, 1e-9);
    EXPECT_NEAR(b.high.y, 250, 1e-9);
    EXPECT_NEAR(b.low.z, 250, 1e-9);
    EXPECT_NEAR(b.high.z, 350, 1e-9);
}

TEST(ClassicMeshImport, PolygonGroupsAreTheMaterialIndicesOfTheWalk) {
    // S carries a colour of its own: the table's entry 1 after "Default";
    // its box's polygons go to group 1, T's box stays ungrouped.
    const std::string colour = "Use_GFXColor\nColor \"Bark\"\n";
    Imported out;
    importText(modelFile(structText("C", childrenText({"S", "T"}) + "Camera {\n}\n") +
                         structText("S", primitiveBlock("Box", "Resolution 1\n" + colour)) +
                         structText("T", primitiveBlock("Box", "Resolution 1\n"))),
               out);
    ASSERT_TRUE(out.result);
    ASSERT_EQ(out.materials.size(), 1u);
    EXPECT_EQ(out.materials.begin()->first, 1);
    EXPECT_EQ(out.materials.begin()->second.name, "S_Bark");
    EXPECT_EQ(groupsOf(out.mesh), (std::vector<int32_t>{-1, 1}));
    ASSERT_EQ(out.mesh.polygonCount(), 12u);
    for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(out.mesh.getPolygon(i).group, 1) << i;
}

TEST(ClassicMeshImport, AHiddenRootAddsNothing) {
    Imported alone, withHidden;
    const std::string camera = structText("C", childrenText({"S"}) + "Camera {\n}\n") +
                               structText("S", primitiveBlock("Box", "Resolution 2\n"));
    importText(modelFile(camera), alone);
    importText(modelFile(camera + structText("H", primitiveBlock("Sphere", "Resolution 3\n"))), withHidden);
    EXPECT_TRUE(withHidden.result);
    EXPECT_TRUE(identical(alone.mesh, withHidden.mesh));
    EXPECT_EQ(printed(withHidden.log).size(), 6u);

    // Only hidden roots: a tree is built, nothing generated.
    Imported hidden;
    importText(modelFile(structText("H", primitiveBlock("Box", "Resolution 2\n"))), hidden);
    EXPECT_TRUE(hidden.result);
    EXPECT_EQ(hidden.mesh.pointCount(), 0u);
    EXPECT_EQ(printed(hidden.log), (Lines{"World [Simple]", "    H [ClassicSimple]", "        H_Box [Box]"}));
}

TEST(ClassicMeshImport, AFileThatCannotBeReadGeneratesNothing) {
    ParamSet settings;
    settings.setReal(2011, 100.0);
    MemoryMesh mesh;
    ClassicNodeBuilder::MaterialMap materials;
    CapturedLog log;
    EXPECT_FALSE(importClassicMesh(&settings, "/nonexistent/plant.syv", &mesh, &materials));
    EXPECT_EQ(mesh.pointCount(), 0u);
    EXPECT_TRUE(printed(log.lines).empty());
}

TEST(ClassicMeshImport, TwoImportsOfOneFileGiveTheSameMesh) {
    const std::string horn = "Horn {\nSegments {6,1,100}\n}\n";
    const std::string file = cameraOver(primitiveBlock("Tube", "Points 8\n") + horn);
    Imported first, second;
    importText(file, first);
    importText(file, second);
    ASSERT_GT(first.mesh.polygonCount(), 0u);
    expectWellFormed(first.mesh);
    EXPECT_TRUE(identical(first.mesh, second.mesh));
}

TEST(ClassicMeshImport, TheRandomDefaultDisplacementMakesTwoImportsDiffer) {
    // Without a Displace line the primitive keeps "rnd", drawn afresh.
    const std::string file =
        cameraOver("Primitive {\nType \"Tube\"\nPoints 8\n}\nHorn {\nSegments {6,1,100}\n}\n");
    Imported first, second;
    importText(file, first);
    importText(file, second);
    ASSERT_GT(first.mesh.polygonCount(), 0u);
    EXPECT_EQ(first.mesh.pointCount(), second.mesh.pointCount());
    EXPECT_FALSE(identical(first.mesh, second.mesh));
}

TEST(ClassicMeshImport, CancellationLeavesFewerPolygonsAndAnswersFalse) {
    // A Camera of ten boxes.
    std::string children = "Children {\n";
    std::string boxes;
    for (int i = 0; i < 10; ++i) {
        const std::string name = "B" + std::to_string(i);
        children += "\"" + name + "\"\n";
        boxes += structText(name, primitiveBlock("Box", "Resolution 1\n"));
    }
    const std::string file = modelFile(structText("C", children + "}\nCamera {\n}\n") + boxes);
    Imported whole;
    importText(file, whole);
    EXPECT_TRUE(whole.result);
    EXPECT_EQ(whole.mesh.polygonCount(), 60u);

    // The walk asks a dozen times; from the 20th question on the reporter
    // answers cancelled, a few boxes into the generation.
    Imported cancelled;
    {
        RecordingProgress progress(20);
        importText(file, cancelled);
        EXPECT_EQ(progress.cancelQuestions, 20);
    }
    EXPECT_EQ(printed(cancelled.log), printed(whole.log));
    EXPECT_GT(cancelled.mesh.polygonCount(), 0u);
    EXPECT_FALSE(cancelled.result);
    EXPECT_LT(cancelled.mesh.polygonCount(), whole.mesh.polygonCount());
    expectWellFormed(cancelled.mesh);
}

// A Struct K holding a box of one cell per face: 24 points, 6 quads.
std::string boxChild(const std::string& name = "K") {
    return structText(name, primitiveBlock("Box", "Resolution 1\n"));
}

// The trunk of the Tree rows: Segments 4, no wobble between the branch
// knots and no tropisms (flat curves of value 0).
std::string straightTree(const std::string& more) {
    return "Tree {\nSegments {4,1,100}\n" + more +
           "Kruschtl {\nSize 3\n0,0,0\n0.5,0,0\n1,0,0\n}\n"
           "Phototropism {\nSize 2\n0,0,0\n1,0,0\n}\n"
           "Gravitropism {\nSize 2\n0,0,0\n1,0,0\n}\n}\n";
}

TEST(ClassicMeshImport, Components) {
    // Counts worked by hand at the import scale 100. A sweep is one patch of
    // profile points by rings. The Tube is a hexagon of radius 50, a closed
    // ring whose repeated point the stream welds: r rings give 6r points and
    // 6(r - 1) quads. An open profile of p points gives pr points and
    // (p - 1)(r - 1) quads.
    // A ring's radius is the radius curve clamped to [0, 1]. Left at the
    // file's defaults, the Horn and Leaf radius is the "Shape" line,
    // cos(1.57f t): 1 at the base, falling towards the top. The Tree's
    // ShapeKnots give 0.9 at the base and 0.6 halfway. The top ring of Horn,
    // Leaf and Tree closes on its frame's origin. Bounds from these radii: a
    // hexagon of radius r reaches y = r and x = r sin 60.
    const std::string kids = childrenText({"K"});
    const std::string tube = primitiveBlock("Tube", "Points 6\n");
    const std::string knots = "Spline\nKnots {\nSize 3\n0,0,0\n0,0,3\n0,0,4\n}\n";
    const std::string stretch = "Patch_Points {\nSize 8\n0,0,0\n1,0,0\n0,1,0\n1,1,0\n0,0,2\n1,0,2\n0,1,2\n1,1,2\n}\n";
    const Lines kBox = {"    K [ClassicSimple]", "        K_Box [Box]"};
    auto below = [](const std::string& first, Lines rest) {
        rest.insert(rest.begin(), first);
        return rest;
    };
    struct Row {
        const char* label;
        std::string body;
        std::string more;
        Lines below;  // the printed lines below S's, without their indent
        uint32_t points, polygons;
        std::optional<Box3> bounds;
    };
    const std::vector<Row> rows = {
        {"Simple", kids, boxChild(), below("S [ClassicSimple]", kBox), 24, 6, Box3{{-50, -50, -50}, {50, 50, 50}}},
        {"Camera under the root", kids + "Camera {\n}\n", boxChild(), below("S [ClassicSimple]", kBox), 24, 6, {}},
        // Branch_Num 1 over the default flat Branchiness: knots 0, 0.5, 1.
        // Segments 4 leaves 4 - 3 = 1 sample to insert, which goes to the
        // last interval: trunk samples 0, 0.5, 0.75, 1, one frame each at
        // z = 100 t. 4 rings: 24 points, 18 quads. Ring 0 has the radius
        // 0.9 x 50 = 45, turned by the Tree's -pi/2 about z: x within 45,
        // y within 45 sin 60 = 38.97114.
        {"Tree", tube + straightTree("Branch_Num {1,1,100}\n"), "", {"S [ClassicTree]", "    S_Tube"}, 24, 18,
         Box3{{-45, -38.97114, 0}, {45, 38.97114, 100}}},
        // The default wobble bends the trunk but keeps its samples: knots
        // 0, 1 and 4 - 2 = 2 inserted, 4 rings.
        {"Tree with its default wobble", tube + "Tree {\nSegments {4,1,100}\nBranch_Num {0,1,100}\n}\n", "",
         {"S [ClassicTree]", "    S_Tube"}, 24, 18, {}},
        // The prune's own Box (edge 100 about its origin) is its first child
        // and is not placed; the Tree T, its last child, is. Length 0.8 puts
        // the trunk frames at z = 0, 40, 60, 80: the one at 60 is the first
        // outside the box, and the frames after it go. 3 rings, the last
        // closing at z = 60: 18 points, 12 quads.
        {"Prune over a Tree with a Box", primitiveBlock("Box", "Resolution 1\n") + childrenText({"T"}) + "Prune {\n}\n",
         structText("T", tube + straightTree("Branch_Num {1,1,100}\nLength {0.8,0,20}\n")),
         {"S [ClassicPrune]", "    S_Box [Box]", "    T [ClassicTree]", "        T_Tube"}, 18, 12,
         Box3{{-45, -38.97114, 0}, {45, 38.97114, 60}}},
        // Segments 6 with Smooth off: one step is MoveScale 20 x 6 / 6 = 20
        // along z (the Dense advance is the flat "cos", 1), at size 100:
        // 7 frames at z = 2000 i. 7 rings: 42 points, 36 quads. The base
        // ring has the full radius 50: x within 43.30127.
        {"Horn", tube + "Horn {\nSegments {6,1,100}\n}\n", "", {"S [ClassicHorn]", "    S_Tube"}, 42, 36,
         Box3{{-43.30127, -50, 0}, {43.30127, 50, 12000}}},
        // Path keys 0, 0.75, 1; frames at t = 0, 1/6, ..., 5/6, none at 1:
        // 6 rings, 36 points, 30 quads. The base ring has the radius 50; the
        // last closes at 100 pointAt(5/6), the Hermite point at s = 1/3
        // of the chord 3 -> 4 with the tangents 8 / 5.3 and 1 / 1.325:
        // 342.69741 (worked out with a short script of that formula).
        {"Horn along a path", tube + "Horn {\nSegments {6,1,100}\n" + knots + "}\n", "",
         {"S [ClassicHorn]", "    S_Tube"}, 36, 30, Box3{{-43.30127, -50, 0}, {43.30127, 50, 342.69741}}},
        {"Horn without a primitive", "Horn {\nSegments {6,1,100}\n}\n", "",
         {"S [ClassicHorn]", "    S_Undefined [ClassicSimple]"}, 0, 0, {}},
        // The outline (0.5, 0.1), (0, 0.5), (-0.5, 0.2) at size 100, its x
        // halved by the leaf's outline scale: (25, 10), (0, 50), (-25, 20),
        // open. Segments 5: 6 frames at z = 20 i, 18 points, 10 quads. The
        // base ring has the outline at its full size.
        {"Leaf with an Area",
         primitiveBlock("Area", "ApplyProfil\nProfil {\nSize 3\n0,0.2,0\n0,0.5,0\n0,0.1,0\n}\n") +
             "Leaf {\nSegments 5\n}\n",
         "", {"S [ClassicLeaf]", "    S_Area"}, 18, 10, Box3{{-25, 0, 0}, {25, 50, 100}}},
        // A flat leaf is a Simple carrying its square.
        {"Leaf with a Square", primitiveBlock("Square", "Resolution 2\n") + "Leaf {\nSegments 5\n}\n", "",
         {"S [ClassicSimple]", "    S_Square [Plane]"}, 9, 4, {}},
        // Rings at the heights 0, 50, 100 with the radii 0.5, 0.3 and 0.1 of
        // the hexagon: 18 points, 12 quads; ring 0 has the radius 25
        // (x 21.65064).
        {"Revo with a Tube", tube + "Revo {\nShapeKnots {\nSize 3\n0.5,0,0\n0.3,0,0.5\n0.1,0,1\n}\n}\n", "",
         {"S [ClassicRevo]", "    S_Tube"}, 18, 12, Box3{{-21.65064, -25, 0}, {21.65064, 25, 100}}},
        // A Hydra places floor(Number) arms of its first child, a Wreath
        // floor(Number) copies.
        {"Hydra", kids + "Hydra {\nNumber {3,1,500}\n}\n", boxChild(), below("S [ClassicHydra]", kBox), 72, 18, {}},
        {"Wreath", kids + "Wreath {\nNumber {4,1,500}\nRadius {2,0,10}\n}\n", boxChild(),
         below("S [ClassicWreath]", kBox), 96, 24, {}},
        // Five elements, each a box.
        {"PhiBall", primitiveBlock("Box", "Resolution 1\n") + "PhiBall {\nNumber {5,1,500}\n}\n", "",
         {"S [ClassicPhiball]", "    S_Box [Box]"}, 120, 30, {}},
        // The lattice of the defaults is empty: the box as it is.
        {"HyperPatch", kids + "HyperPatch {\n}\n", boxChild(), below("S [ClassicHyperpatch]", kBox), 24, 6,
         Box3{{-50, -50, -50}, {50, 50, 50}}},
        // The corner lattice with its top raised to 2: the box's cube of side
        // 100 keeps its bottom and lifts its top by a side.
        {"HyperPatch stretching", kids + "HyperPatch {\n" + stretch + "}\n", boxChild(),
         below("S [ClassicHyperpatch]", kBox), 24, 6, Box3{{-50, -50, -50}, {50, 50, 150}}},
        {"unknown type", primitiveBlock("Box", "Resolution 1\n") + "Revo {\n}\n", "", {"S [ClassicSimple]"}, 0, 0,
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        Imported out;
        importText(cameraOver(row.body, row.more), out);
        EXPECT_TRUE(out.result);
        Lines expected = {"World [Simple]", "    C [ClassicSimple]"};
        for (const std::string& line : row.below) expected.push_back("        " + line);
        EXPECT_EQ(printed(out.log), expected);
        expectWellFormed(out.mesh);
        EXPECT_EQ(out.mesh.pointCount(), row.points);
        EXPECT_EQ(out.mesh.polygonCount(), row.polygons);
        if (row.bounds) expectBounds(out.mesh, *row.bounds, 1e-4);
        Imported again;
        importText(cameraOver(row.body, row.more), again);
        EXPECT_TRUE(identical(out.mesh, again.mesh));
    }
}

TEST(ClassicMeshImport, TheDefaultShapeLineIsTheCosineOfItsLine) {
    // The "Shape" line 0, 1.57f, "cos" keeps its expression on the straight
    // 0 .. 1.57f: the base ring has the full profile, ring 1 cos(1.57f / 6)
    // of the Horn's hexagon (50 cos(1.5700000524520874 / 6) = 48.29800831
    // at z = 2000) and cos(1.57f / 5) of the Leaf's outline point (25, 10)
    // (23.77764292, 9.51105717 at z = 20), worked out with a short script.
    const struct {
        const char* label;
        std::string body;
        Vector base, ringOne;  // the first point of rings 0 and 1
        uint32_t ring;         // points per ring
    } rows[] = {
        {"Horn", primitiveBlock("Tube", "Points 6\n") + "Horn {\nSegments {6,1,100}\n}\n", {0, 50, 0},
         {0, 48.29800831, 2000}, 6},
        {"Leaf",
         primitiveBlock("Area", "ApplyProfil\nProfil {\nSize 3\n0,0.2,0\n0,0.5,0\n0,0.1,0\n}\n") +
             "Leaf {\nSegments 5\n}\n",
         {25, 10, 0}, {23.77764292, 9.51105717, 20}, 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        Imported out;
        importText(cameraOver(row.body), out);
        ASSERT_GT(out.mesh.pointCount(), row.ring);
        for (const auto& [index, expected] : {std::pair{0u, row.base}, std::pair{row.ring, row.ringOne}}) {
            const Vector p = out.mesh.getPoint(index);
            EXPECT_NEAR(p.x, expected.x, 1e-6) << index;
            EXPECT_NEAR(p.y, expected.y, 1e-6) << index;
            EXPECT_NEAR(p.z, expected.z, 1e-6) << index;
        }
    }
}

TEST(ClassicMeshImport, APhiballSetsItsElementsOnItsSphere) {
    // Five elements over the default band 0 .. 3.14159f with the flat scale
    // and the influence 1: the polar angle of element i is
    // asin((4 - i) / 4 x delta - 1) + pi/2 with delta = 1 - cos 3.14159f, its
    // azimuth i x 2 pi / phi, on the sphere of radius 0.5 x 100 = 50. Each
    // element is a box centred on its place; the centres come from a short
    // script of these formulas: d (sin t sin p, sin t cos p, cos t).
    const Vector centres[] = {{0.0, 0.00012676, -50.0},
                              {-29.24958774, -31.92900902, -25.0},
                              {49.80855204, 4.37128624, 0.0},
                              {-34.36392055, 26.34617551, 25.0},
                              {0.0, 0.0, 50.0}};
    Imported out;
    importText(cameraOver(primitiveBlock("Box", "Resolution 1\n") + "PhiBall {\nNumber {5,1,500}\n}\n"), out);
    ASSERT_EQ(out.mesh.pointCount(), 120u);
    for (uint32_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        Vector sum(0, 0, 0);
        for (uint32_t i = 0; i < 24; ++i) {
            const Vector p = out.mesh.getPoint(24 * k + i);
            sum = Vector(sum.x + p.x, sum.y + p.y, sum.z + p.z);
        }
        EXPECT_NEAR(sum.x / 24, centres[k].x, 1e-6);
        EXPECT_NEAR(sum.y / 24, centres[k].y, 1e-6);
        EXPECT_NEAR(sum.z / 24, centres[k].z, 1e-6);
    }
}

TEST(ClassicMeshImport, HardInputsEndWithTheirWarnings) {
    std::string chain;
    for (int i = 0; i < 600; ++i) {
        chain += structText("L" + std::to_string(i), childrenText({("L" + std::to_string(i + 1)).c_str()}));
    }
    std::string words = "Switch {\n";
    for (int i = 0; i < 100; ++i) words += i ? ",0x0000" : "0x0000";
    words += "\n}\n";
    struct Row {
        const char* label;
        std::string file;
        std::string warning;
    };
    const std::vector<Row> rows = {
        {"a cycle", cameraOver(childrenText({"A"}), structText("A", childrenText({"S"}))), ""},
        {"a chain 600 deep", cameraOver(childrenText({"L0"}), chain),
         "W:Objects nested deeper than 512 levels are not built"},
        {"100 switch words", cameraOver(childrenText({"K"}), structText("K", words)),
         "W:Switches beyond the first 64 of an object are ignored"},
        {"a huge box", cameraOver(primitiveBlock("Box", "Resolution 1e12\n")),
         "W:primitive resolution capped at 1000000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        Imported out;
        importText(row.file, out);
        expectWellFormed(out.mesh);
        if (!row.warning.empty()) {
            EXPECT_TRUE(logged(out.log, row.warning));
        }
    }
}

// A Camera whose Sphere is never linked, over the primitives of a Hydra, a
// Wreath, a HyperPatch and a Revo without a Tube (an unknown type), which
// are made and never linked either; A's child B lists A again, a link the
// walk skips. What is generated is A's box: 24 points, 6 quads. `more`
// adds Structs whose roots are C's child T.
std::string unlinkedObjects(const std::string& more = "") {
    const std::string children = more.empty() ? childrenText({"A", "H", "P", "U", "W"})
                                              : childrenText({"A", "H", "P", "T", "U", "W"});
    return modelFile(structText("C", children + primitiveBlock("Sphere") + "Camera {\n}\n") +
                     structText("A", childrenText({"B"}) + primitiveBlock("Box")) +
                     structText("B", childrenText({"A"})) + structText("H", primitiveBlock("Box") + "Hydra {\n}\n") +
                     structText("W", primitiveBlock("Cylinder") + "Wreath {\n}\n") +
                     structText("P", primitiveBlock("Cone") + "HyperPatch {\n}\n") +
                     structText("U", primitiveBlock("Area") + "Revo {\n}\n") + more);
}

TEST(ClassicMeshImport, WalkFailuresAndUnlinkedObjectsLeaveNoNodeBehind) {
    // Run under the leak check of the sanitizer build: every node the walk
    // made but no parent holds goes with the builder, once.
    const std::string ribs = "Ribs {\n\"R\"\n}\n";
    const struct {
        const char* label;
        std::string file;
        int cancelAfter;
        bool result;
        uint32_t points;
        std::string report;
    } rows[] = {
        {"never-linked primitives and a skipped link", unlinkedObjects(), -1, true, 24,
         "D:Link to \"A\" skipped: it contains the object itself"},
        // Y's child Z is built before the branch link fails Y; Y, Z and R
        // stay unlinked and C still has its box K.
        {"a branch link below a Hydra",
         modelFile(structText("C", childrenText({"K", "Y"}) + "Camera {\n}\n") +
                   structText("Y", childrenText({"Z"}) + "Hydra {\n" + ribs + "}\n") + boxChild("Z") +
                   boxChild("R") + boxChild()),
         -1, true, 24, "E:Found Branch/Rib Link in non Tree/Horn Object \"Y\""},
        // The root fails: nothing is generated.
        {"a branch link below the root",
         modelFile(structText("C", childrenText({"K"}) + "Camera {\n" + ribs + "}\n") + boxChild("R") + boxChild()),
         -1, false, 0, "E:Found Branch/Rib Link in non Tree/Horn Object \"C\""},
        {"a walk cancelled at its third object", unlinkedObjects(), 3, false, 0, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        RecordingProgress progress(row.cancelAfter);
        Imported out;
        importText(row.file, out);
        EXPECT_EQ(out.result, row.result);
        expectWellFormed(out.mesh);
        if (row.cancelAfter < 0) {
            EXPECT_EQ(out.mesh.pointCount(), row.points);
        }
        if (!row.report.empty()) {
            EXPECT_TRUE(logged(out.log, row.report));
        }
    }
    Imported out;
    importText(unlinkedObjects(), out);
    EXPECT_EQ(printed(out.log),
              (Lines{"World [Simple]", "    C [ClassicSimple]", "        A [ClassicSimple]", "            A_Box [Box]",
                     "            B [ClassicSimple]", "        H [ClassicHydra]", "        P [ClassicHyperpatch]",
                     "        U [ClassicSimple]", "        W [ClassicWreath]"}));
}

TEST(ClassicMeshImport, EachFailedAllocationOfTheRoadLeavesNoNodeBehind) {
    // Every non-throwing allocation of a whole import fails in turn: a node,
    // a shape, a spline, a variation or a placeholder the walk cannot have,
    // an insert that finds nothing to insert. Under the leak check each run
    // frees all it made. (A group that cannot be had shifts the roles of the
    // children after it, so a run may well place more than the whole file.)
    // T is a Horn over a Tube with a child under a switch.
    const std::string file = unlinkedObjects(
        structText("T", childrenText({"K"}) + primitiveBlock("Tube") + "Horn {\nSegments {3,1,100}\n}\n") +
        structText("K", "Switch {\n0xFFFE\n}\n" + primitiveBlock("Box")));
    Imported whole;
    importText(file, whole);
    ASSERT_TRUE(whole.result);
    int64_t skip = 0;
    for (;; ++skip) {
        SCOPED_TRACE(skip);
        Imported out;
        allocation::failNothrowAfter(skip);
        importText(file, out);
        const bool failed = !allocation::failurePending();
        allocation::failNothrowAfter(-1);
        expectWellFormed(out.mesh);
        if (!failed) break;
    }
    EXPECT_GT(skip, 20);
}

// The two large counts run alone: each is capped at a million placements
// or positions, which takes a while to walk through.
TEST(ClassicMeshImport, AHydraOfATrillionArmsIsCapped) {
    Imported out;
    importText(cameraOver(childrenText({"K"}) + "Hydra {\nNumber {1e12,1,500}\n}\n", structText("K")), out);
    EXPECT_TRUE(out.result);
    EXPECT_TRUE(logged(out.log, "W:ClassicHydra arms capped at 1000000"));
    EXPECT_EQ(out.mesh.pointCount(), 0u);
}

TEST(ClassicMeshImport, ATreeOfABillionBranchesIsCapped) {
    Imported out;
    importText(cameraOver(primitiveBlock("Tube", "Points 4\n") +
                          "Tree {\nSegments {4,1,100}\nBranch_Num {1e9,1,100}\n}\n"),
               out);
    EXPECT_TRUE(out.result);
    EXPECT_TRUE(logged(out.log, "W:tree branch positions capped at 1000000"));
    expectWellFormed(out.mesh);
}

TEST(ClassicMeshImport, ASwitchHidesItsObjectWhereThePlacementIndexIsItsNumber) {
    // A Wreath of four copies of K, numbered 0 to 3; K's clear bit 2 makes
    // switch 2, which shows the empty branch at copy 2: three boxes.
    const struct {
        const char* word;
        uint32_t boxes;
    } rows[] = {{"0xFFFB", 3}, {"0xFFFF", 4}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.word);
        Imported out;
        importText(cameraOver(childrenText({"K"}) + "Wreath {\nNumber {4,1,500}\nRadius {2,0,10}\n}\n",
                              structText("K", "Switch {\n" + std::string(row.word) + "\n}\n" +
                                                  primitiveBlock("Box", "Resolution 1\n"))),
                   out);
        EXPECT_EQ(out.mesh.pointCount(), 24u * row.boxes);
    }
}

}  // namespace
}  // namespace sylvo::test
