// Classic files, written here, through the whole one-mesh road into an
// in-memory mesh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "foundation/CapturedLog.h"
#include "foundation/MemoryMesh.h"
#include "foundation/ParamSet.h"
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
        ASSERT_TRUE(p.a >= 0 && p.b >= 0 && p.c >= 0 && p.d >= 0) << i;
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
        if (row.bounded) {
            const Box3 b = boundsOf(out.mesh);
            EXPECT_NEAR(b.low.x, row.bounds.low.x, 1e-9);
            EXPECT_NEAR(b.low.y, row.bounds.low.y, 1e-9);
            EXPECT_NEAR(b.low.z, row.bounds.low.z, 1e-9);
            EXPECT_NEAR(b.high.x, row.bounds.high.x, 1e-9);
            EXPECT_NEAR(b.high.y, row.bounds.high.y, 1e-9);
            EXPECT_NEAR(b.high.z, row.bounds.high.z, 1e-9);
        }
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

TEST(ClassicMeshImport, Components) {
    // Counts only where the placement is plain to count: a Hydra places
    // floor(Number) arms of its first child, a Wreath floor(Number) copies;
    // -1 asks only for some surface, 0 for none.
    const std::string kids = childrenText({"K"});
    const std::string tube = primitiveBlock("Tube", "Points 6\n");
    const std::string knots = "Spline\nKnots {\nSize 3\n0,0,0\n0,0,3\n0,0,4\n}\n";
    struct Row {
        const char* label;
        std::string body;
        std::string more;
        Lines below;  // the printed lines below S's, without their indent
        int64_t points, polygons;
    };
    const std::vector<Row> rows = {
        {"Simple", kids, boxChild(), {"S [ClassicSimple]", "    K [ClassicSimple]", "        K_Box [Box]"}, 24, 6},
        {"Camera under the root", kids + "Camera {\n}\n", boxChild(),
         {"S [ClassicSimple]", "    K [ClassicSimple]", "        K_Box [Box]"}, 24, 6},
        {"Tree", tube + "Tree {\nSegments {4,1,100}\nBranch_Num {0,1,100}\n}\n", "", {"S [ClassicTree]", "    S_Tube"},
         -1, -1},
        {"Prune over a Tree with a Box",
         childrenText({"T", "K"}) + "Prune {\n}\n",
         structText("T", tube + "Tree {\nSegments {4,1,100}\nBranch_Num {2,1,100}\n}\n") + boxChild(),
         // Children come in name order: the box first, the tree last.
         {"S [ClassicPrune]", "    K [ClassicSimple]", "        K_Box [Box]", "    T [ClassicTree]", "        T_Tube"},
         -1, -1},
        {"Horn", tube + "Horn {\nSegments {6,1,100}\n}\n", "", {"S [ClassicHorn]", "    S_Tube"}, -1, -1},
        {"Horn along a path", tube + "Horn {\nSegments {6,1,100}\n" + knots + "}\n", "",
         {"S [ClassicHorn]", "    S_Tube"}, -1, -1},
        {"Horn without a primitive", "Horn {\nSegments {6,1,100}\n}\n", "",
         {"S [ClassicHorn]", "    S_Undefined [ClassicSimple]"}, 0, 0},
        {"Leaf with an Area",
         primitiveBlock("Area", "ApplyProfil\nProfil {\nSize 3\n0,0.2,0\n0,0.5,0\n0,0.1,0\n}\n") +
             "Leaf {\nSegments 5\n}\n",
         "", {"S [ClassicLeaf]", "    S_Area"}, -1, -1},
        // A flat leaf is a Simple carrying its square.
        {"Leaf with a Square", primitiveBlock("Square", "Resolution 2\n") + "Leaf {\nSegments 5\n}\n", "",
         {"S [ClassicSimple]", "    S_Square [Plane]"}, 9, 4},
        {"Revo with a Tube",
         tube + "Revo {\nShapeKnots {\nSize 3\n0.5,0,0\n0.3,0,0.5\n0.1,0,1\n}\n}\n", "",
         {"S [ClassicRevo]", "    S_Tube"}, -1, -1},
        {"Hydra", kids + "Hydra {\nNumber {3,1,500}\n}\n", boxChild(),
         {"S [ClassicHydra]", "    K [ClassicSimple]", "        K_Box [Box]"}, 72, 18},
        {"Wreath", kids + "Wreath {\nNumber {4,1,500}\nRadius {2,0,10}\n}\n", boxChild(),
         {"S [ClassicWreath]", "    K [ClassicSimple]", "        K_Box [Box]"}, 96, 24},
        {"PhiBall", primitiveBlock("Box", "Resolution 1\n") + "PhiBall {\nNumber {5,1,500}\n}\n", "",
         {"S [ClassicPhiball]", "    S_Box [Box]"}, -1, -1},
        // The lattice of the defaults: the box as it is.
        {"HyperPatch", kids + "HyperPatch {\n}\n", boxChild(),
         {"S [ClassicHyperpatch]", "    K [ClassicSimple]", "        K_Box [Box]"}, -1, -1},
        {"unknown type", primitiveBlock("Box", "Resolution 1\n") + "Revo {\n}\n", "", {"S [ClassicSimple]"}, 0, 0},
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
        if (row.points >= 0) {
            EXPECT_EQ(out.mesh.pointCount(), uint64_t(row.points));
            EXPECT_EQ(out.mesh.polygonCount(), uint64_t(row.polygons));
        } else {
            EXPECT_GT(out.mesh.polygonCount(), 0u);
        }
        Imported again;
        importText(cameraOver(row.body, row.more), again);
        EXPECT_TRUE(identical(out.mesh, again.mesh));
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
        if (!row.warning.empty()) EXPECT_TRUE(logged(out.log, row.warning));
    }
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
