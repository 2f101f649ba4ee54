// Whole classic files loaded into the recording converter: which generator
// objects each component becomes, in which order they are made and where the
// insertions put them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/CapturedLog.h"
#include "foundation/ParamSet.h"
#include "scene/ConverterFixture.h"
#include "scene/support/ClassicFiles.h"
#include "scene/support/RecordingConverter.h"

namespace sylvo {
namespace {

using namespace test;
using Lines = std::vector<std::string>;

// Each row holds a file text and the full outcome expected of it, so a new component type needs a
// row, not a test. Whole call lists are compared, which pins the order too: the child K is made
// after the Branch it goes under, and the topmost component is put under the empty parent last.
TEST(ConverterFilesTest, EachComponentTypeBecomesItsGeneratorObjects) {
    const std::string circle = "Primitive {\nType \"Circle\"\n}\n";
    // Size counts the three key lines that follow. Under a Leaf this block gives an object called
    // Phototropism, while the same keys in the Tree row give T_Tropism.
    const std::string leafTropism = "Phototropism {\nSize 3\n0,0.2,0\n0.5,0.9,0\n1,0.4,0\n}\n";
    const struct {
        const char* what;
        std::string file;
        // One line per recorded call, without the materials. In "insertUnder K > H" K goes under
        // H, and nothing after the arrow means the top level.
        Lines calls;
        // One name per line, indented two spaces for each level. The profile and path of a Branch
        // stand under it without an insertUnder call of their own. When a Revo becomes a mesh,
        // R_Tube is created and looked up but does not appear in the tree.
        const char* hierarchy;
    } cases[] = {
        {"a Simple is a group", modelFile(structText("S")), {"createNull S", "insertUnder S > "}, "S\n"},
        {"a Horn: the circle first, the path second, the walk's child after",
         modelFile(structText("H", circle + childrenText({"K"}) +
                                       "Horn {\nSpline\nKnots {\nSize 3\n0,0,0\n0,0,3\n0,0,4\n}\n}\n") +
                   structText("K")),
         {"createDisk H_Circle", "createSpline H_Spline", "createBranch H", "createNull K", "createNull Standard_Link",
          "insertUnder Standard_Link > H", "insertUnder K > H", "insertUnder H > "},
         "H\n  H_Circle\n  H_Spline\n  Standard_Link\n  K\n"},
        {"a Horn without a path over its curvature",
         modelFile(structText("H", circle + "Horn {\n}\n")),
         {"createDisk H_Circle", "createCurvatureSpline H_Curvature", "createBranch H", "insertUnder H > "},
         "H\n  H_Circle\n  H_Curvature\n"},
        {"a Leaf: its tropism under its curvature, its children after the link group",
         modelFile(structText("L", childrenText({"K"}) + "Leaf {\nSegments 4\n" + leafTropism + "}\n") +
                   structText("K")),
         {"createCurvatureSpline L_Curvature", "createTropism Phototropism", "insertUnder Phototropism > L_Curvature",
          "createBranch L", "createNull Standard_Link", "insertUnder Standard_Link > L", "createNull K",
          "insertUnder K > L", "insertUnder L > "},
         "L\n  L_Curvature\n    Phototropism\n  Standard_Link\n  K\n"},
        {"a Tree: its tropism under its path before the Branch takes the path",
         modelFile(structText("T", "Tree {\nPhototropism {\nSize 3\n0,0.2,0\n0.5,0.9,0\n1,0.4,0\n}\n}\n")),
         {"createSpline T_Path", "createTropism T_Tropism", "insertUnder T_Tropism > T_Path", "createBranch T",
          "insertUnder T > "},
         "T\n  T_Path\n    T_Tropism\n"},
        {"a Hydra", modelFile(structText("Y", "Hydra {\nNumber {5,0,0}\n}\n")), {"createHydra Y", "insertUnder Y > "},
         "Y\n"},
        {"a Wreath", modelFile(structText("W", "Wreath {\n}\n")), {"createHydra W", "insertUnder W > "}, "W\n"},
        {"a flat Phiball over its arc",
         modelFile(structText("B", "PhiBall {\n}\n")),
         {"createArc B_Arc", "createPhyllotaxis B", "insertUnder B > "}, "B\n  B_Arc\n"},
        {"a Hyperpatch is a lattice",
         modelFile(structText("P", "HyperPatch {\nPatch_Points {\nSize 2\n1,2,3\n4,5,6\n}\n}\n")),
         {"createLattice P", "insertUnder P > "}, "P\n"},
        {"a Revo along its rising profile",
         modelFile(structText("R", "Primitive {\nType \"Tube\"\n}\nRevo {\nShapeKnots {\nSize 3\n1,0,0\n2,0,1\n1,0,2\n}\n}\n")),
         {"createCircle R_Tube", "createSpline R_Path", "createBranch R", "insertUnder R > "},
         "R\n  R_Tube\n  R_Path\n"},
        {"a Revo turning back is a mesh",
         modelFile(structText("R", "Primitive {\nType \"Tube\"\n}\nRevo {\nShapeKnots {\nSize 3\n1,0,0\n2,0,1\n1,0,0.5\n}\n}\n")),
         {"createCircle R_Tube", "findSplineProxy R_Tube", "createMesh R", "insertUnder R > "}, "R\n"},
    };
    for (const auto& c : cases) {
        ClassicFiles files;
        ParamSet settings;
        // Setting 2011 is the import scale; 100 is also what the converter takes without settings.
        settings.setReal(2011, 100.0);
        // Has to exist before the load, or the messages checked at the end of the loop would not
        // be captured.
        CapturedLog log;
        RecordingConverter converter;
        // An EXPECT and not an ASSERT, so the remaining rows still run after a failed load.
        EXPECT_TRUE(converter.load(&settings, files.write("plant.syv", c.file))) << c.what;
        Lines calls = converter.calls();
        // rfind from position 0 is a prefix test, so this drops the addMaterial lines and keeps
        // the order of the others. It works on a copy; the converter's records keep their
        // materials.
        std::erase_if(calls, [](const std::string& line) { return line.rfind("addMaterial", 0) == 0; });
        EXPECT_EQ(calls, c.calls) << c.what;
        EXPECT_EQ(converter.hierarchy(), c.hierarchy) << c.what;
        // Covers the numbers of the material records too, which the filtered list no longer shows.
        EXPECT_TRUE(allFinite(converter)) << c.what;
        // The conversions write no messages of their own: nothing beyond
        // the walk's information.
        for (const std::string& line : log.lines) EXPECT_TRUE(line[0] == 'D' || line[0] == 'M') << c.what << line;
    }
}

}  // namespace
}  // namespace sylvo
