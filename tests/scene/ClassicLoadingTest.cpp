// Loading classic files through the recording builder: which objects are
// made, in which order they are inserted, and what the load answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "foundation/CapturedLog.h"
#include "foundation/ParamSet.h"
#include "scene/support/ClassicFiles.h"
#include "scene/support/RecordingImporter.h"
#include "scene/support/RecordingProgress.h"

namespace sylvo {
namespace {

using namespace test;
using Lines = std::vector<std::string>;

// Filters the recorded calls down to those that shape the tree. Other creations are left out, so
// the expected lists show insertion order and switch placeholders alone.
const std::set<std::string> kPlacing{"createVariation", "insertUnder"};

// Writes the branch links of an object as a block to be nested in its Horn, Hydra or Camera block:
// {"R1", "R2"} gives a Ribs block with one quoted name per line. The names need Structs of their
// own elsewhere in the file to be built.
std::string ribsText(std::initializer_list<const char*> names) {
    std::string text = "Ribs {\n";
    for (const char* name : names) text += "\"" + std::string(name) + "\"\n";
    return text + "}\n";
}

// What one load leaves behind. `result` has no value until load() sets it, and the builder's
// answers have to be filled in before that call.
struct Loaded {
    bool result;
    RecordingImporter builder;
    Lines log;
};

// Loads `text` written as a file, with the import scale 100.
void load(const std::string& text, Loaded& out) {
    ClassicFiles files;
    ParamSet settings;
    settings.setReal(2011, 100.0);
    // The capture has to exist before the load starts, or the lines logged until then would be
    // missing.
    CapturedLog log;
    out.result = out.builder.load(&settings, files.write("plant.syv", text));
    // The lines are copied out because the capture ends with this function.
    out.log = log.lines;
}

TEST(ClassicLoadingTest, BuildsTheObjectsOfTheEarliestKeyFrame) {
    // Ordinary objects are inserted bottom-up: a child goes under its parent before the parent
    // goes under its own, and an empty name after ">" is the top level. Switch placeholders go the
    // other way, each being inserted before its content. Roots and children follow byte order, not
    // file order, so {"K2", "K1"} is inserted as K1, K2.
    const struct {
        const char* what;
        std::string file;
        // For a Horn or Tree, a single branch link or child is inserted directly, while several
        // are put into a group. A missing branch link still gets an empty Standard_Link if there
        // is a child, so that the branch slot comes first and the child second.
        Lines placing;
        // A clear bit makes a switch, numbered 16 per word. 0xFFFE clears bit 0 and gives
        // Switch_0. In 0xFFFF,0xFFFA the first word clears nothing and the second clears bits 0
        // and 2, which gives 16 and 18. Each switch holds its content first and its _Null second.
        const char* hierarchy;
    } cases[] = {
        {"a camera and its child",
         modelFile(structText("A", childrenText({"B"}) + "Camera {\n}\n") + structText("B")),
         {"insertUnder B > A", "insertUnder A > "}, "A\n  B\n"},
        {"two roots in byte order",
         modelFile(structText("Tree1", "Tree {\n}\n") + structText("Cam", "Camera {\n}\n")),
         {"insertUnder Cam > ", "insertUnder Tree1 > "}, "Cam\nTree1\n"},
        {"a child of two parents is built once",
         modelFile(structText("P1", childrenText({"S"})) + structText("P2", childrenText({"S"})) + structText("S")),
         {"insertUnder S > P1", "insertUnder P1 > ", "insertUnder S > P2", "insertUnder P2 > "},
         "P1\n  S\nP2\n  S\n"},
        {"a second Model replaces the first",
         "Version 0.93\nModel {\n" + structText("X") + "}\nModel {\n" + structText("Y") + "}\n", {"insertUnder Y > "},
         "Y\n"},
        {"the earliest key frame",
         "Version 0.93\nQueue {\nKeyFrame {\nTime 2\nModel {\n" + structText("Late") +
             "}\n}\nKeyFrame {\nTime 1\nModel {\n" + structText("Early") + "}\n}\n}\n",
         {"insertUnder Early > "}, "Early\n"},
        {"a Horn with one child gets an empty link group first",
         modelFile(structText("H", childrenText({"K"}) + "Horn {\n}\n") + structText("K")),
         {"insertUnder Standard_Link > H", "insertUnder K > H", "insertUnder H > "}, "H\n  Standard_Link\n  K\n"},
        {"a Horn's branch links are grouped, its one child is not",
         modelFile(structText("H", childrenText({"K"}) + "Horn {\n" + ribsText({"R1", "R2"}) + "}\n") +
                   structText("K") + structText("R1") + structText("R2")),
         {"insertUnder R1 > Standard_Link", "insertUnder R2 > Standard_Link", "insertUnder Standard_Link > H",
          "insertUnder K > H", "insertUnder H > "},
         "H\n  Standard_Link\n    R1\n    R2\n  K\n"},
        {"a Tree's three children go to the second group",
         modelFile(structText("T", childrenText({"K1", "K2", "K3"}) + "Tree {\n}\n") + structText("K1") +
                   structText("K2") + structText("K3")),
         {"insertUnder Standard_Link > T", "insertUnder K1 > Special_Link", "insertUnder K2 > Special_Link",
          "insertUnder K3 > Special_Link", "insertUnder Special_Link > T", "insertUnder T > "},
         "T\n  Standard_Link\n  Special_Link\n    K1\n    K2\n    K3\n"},
        {"a Hydra groups its children",
         modelFile(structText("Y", childrenText({"K1", "K2", "K3"}) + "Hydra {\n}\n") + structText("K1") +
                   structText("K2") + structText("K3")),
         {"insertUnder K1 > Standard_Link", "insertUnder K2 > Standard_Link", "insertUnder K3 > Standard_Link",
          "insertUnder Standard_Link > Y", "insertUnder Y > "},
         "Y\n  Standard_Link\n    K1\n    K2\n    K3\n"},
        {"a Simple takes its primitive first, ungrouped",
         modelFile(structText("S", childrenText({"K2", "K1"}) + "Primitive {\nType \"Box\"\n}\n") +
                   structText("K1") + structText("K2")),
         {"insertUnder S_Box > S", "insertUnder K1 > S", "insertUnder K2 > S", "insertUnder S > "},
         "S\n  S_Box\n  K1\n  K2\n"},
        {"a PhiBall is not grouped",
         modelFile(structText("F", childrenText({"K1", "K2"}) + "Primitive {\nType \"Box\"\n}\nPhiBall {\n}\n") +
                   structText("K1") + structText("K2")),
         {"insertUnder F_Box > F", "insertUnder K1 > F", "insertUnder K2 > F", "insertUnder F > "},
         "F\n  F_Box\n  K1\n  K2\n"},
        {"one clear switch bit",
         modelFile(structText("P", childrenText({"K"})) + structText("K", "Switch {\n0xFFFE\n}\n")),
         {"createVariation Switch_0", "insertUnder Switch_0 > P", "insertUnder K > Switch_0",
          "insertUnder Switch_0_Null > Switch_0", "insertUnder P > "},
         "P\n  Switch_0\n    K\n    Switch_0_Null\n"},
        {"switch chains nest in ascending bit order",
         modelFile(structText("P", childrenText({"K"})) + structText("K", "Switch {\n0xFFFF,0xFFFA\n}\n")),
         {"createVariation Switch_16", "insertUnder Switch_16 > P", "createVariation Switch_18",
          "insertUnder Switch_18 > Switch_16", "insertUnder K > Switch_18", "insertUnder Switch_18_Null > Switch_18",
          "insertUnder Switch_16_Null > Switch_16", "insertUnder P > "},
         "P\n  Switch_16\n    Switch_18\n      K\n      Switch_18_Null\n    Switch_16_Null\n"},
        {"child and branch link at once is inserted twice",
         modelFile(structText("H", childrenText({"K"}) + "Horn {\n" + ribsText({"K"}) + "}\n") + structText("K")),
         {"insertUnder K > H", "insertUnder K > H", "insertUnder H > "}, "H\n  K\n  K\n"},
        {"a shared grandchild is built once",
         modelFile(structText("R", childrenText({"A", "B"})) + structText("A", childrenText({"S"})) +
                   structText("B", childrenText({"S"})) + structText("S")),
         {"insertUnder S > A", "insertUnder S > B", "insertUnder A > R", "insertUnder B > R", "insertUnder R > "},
         "R\n  A\n    S\n  B\n    S\n"},
        {"a name without a Struct is skipped",
         modelFile(structText("P", childrenText({"Ghost", "K"})) + structText("K")),
         {"insertUnder K > P", "insertUnder P > "}, "P\n  K\n"},
    };
    for (const auto& c : cases) {
        // A new builder per case, since it collects its records and calls from earlier cases would
        // mix in.
        Loaded loaded;
        load(c.file, loaded);
        EXPECT_TRUE(loaded.result) << c.what;
        // The call list proves the order and the hierarchy the final shape. An object with two
        // parents is printed below both, although it was built once.
        EXPECT_EQ(loaded.builder.calls(kPlacing), c.placing) << c.what;
        EXPECT_EQ(loaded.builder.hierarchy(), c.hierarchy) << c.what;
    }
}

// Visibility comes from the root and is passed down: Lens is visible because Cam is a camera, and
// Leaf1 is hidden because Tree1 is not.
TEST(ClassicLoadingTest, OnlyACameraRootIsVisible) {
    Loaded loaded;
    load(modelFile(structText("Cam", childrenText({"Lens"}) + "Camera {\n}\n") + structText("Lens") +
                   structText("Tree1", childrenText({"Leaf1"}) + "Tree {\n}\n") + structText("Leaf1")),
         loaded);
    ASSERT_TRUE(loaded.result);
    Lines hidden;
    for (const Record& record : loaded.builder.records) {
        // The prefix matches both createClassicSimple and createClassicHorn. Their first item is
        // nonzero for a hidden object. The records are in creation order, where a parent comes
        // before its child, unlike the insertion order.
        if (record.op.rfind("createClassic", 0) == 0) hidden.push_back(record.name() + (record.items[0].real ? " hidden" : ""));
    }
    // The placeholder group is made with every default, visible.
    EXPECT_EQ(hidden, (Lines{"Cam", "Lens", "Tree1 hidden", "Leaf1 hidden", "Standard_Link"}));
}

// Keeps errors and warnings and drops the "M:" and "D:" lines, so the tables needn't list messages
// that a normal load writes as well.
Lines reports(const Lines& log) {
    Lines kept;
    for (const std::string& line : log) {
        // Searching backwards from position 0 can match at the start only, so an "E:" inside a
        // message doesn't count.
        if (line.rfind("E:", 0) == 0 || line.rfind("W:", 0) == 0) kept.push_back(line);
    }
    return kept;
}

TEST(ClassicLoadingTest, FailuresAnswerFalseAndClearTheProgress) {
    const std::string twoRoots = modelFile(structText("A") + structText("B"));
    // Progress shows how far a load came: 0.1 is set once a key frame has been found, 1.0 only on
    // success, and "clear" ends each list, whatever the result. A and B that list each other leave
    // no root, because an object listed as a child can't be one.
    const struct {
        const char* what;
        std::string file;
        // Maps an object's name to the name the builder answers. An empty answer is a refusal: it
        // ends the load for a root, but for a child or a switch it just drops that branch without
        // a report.
        std::map<std::string, std::string> answers;
        // -1 lets the load run through; 1 stops it before the first object is placed, and 2 after
        // A has been inserted but before B. What was inserted by then stays in the builder.
        int cancelAfter;
        bool result;
        Lines reports;
        Lines placing;
        Lines progress;
    } cases[] = {
        {"no key frame", "Version 0.93\nQueue {\nUnit {\n}\n}\n", {}, -1, false, {}, {},
         {"start Loading...", "set 0.000000", "clear"}},
        {"no root", modelFile(structText("A", childrenText({"B"})) + structText("B", childrenText({"A"}))), {}, -1,
         false, {"E:IMPORT: No Root Object(s) found!"}, {}, {"start Loading...", "set 0.000000", "set 0.100000", "clear"}},
        {"a branch link below a Hydra",
         modelFile(structText("Y", "Hydra {\n" + ribsText({"R"}) + "}\n") + structText("R")), {}, -1, false,
         {"E:Found Branch/Rib Link in non Tree/Horn Object \"Y\""}, {},
         {"start Loading...", "set 0.000000", "set 0.100000", "clear"}},
        {"a branch link below a Camera, to no Struct, is skipped",
         modelFile(structText("Y", "Camera {\n" + ribsText({"Ghost"}) + "}\n")), {}, -1, true, {},
         {"insertUnder Y > "}, {"start Loading...", "set 0.000000", "set 0.100000", "set 1.000000", "clear"}},
        {"a root the builder refuses stops the load", twoRoots, {{"A", ""}}, -1, false, {}, {},
         {"start Loading...", "set 0.000000", "set 0.100000", "clear"}},
        {"a child the builder refuses is dropped", modelFile(structText("P", childrenText({"K"})) + structText("K")),
         {{"K", ""}}, -1, true, {}, {"insertUnder P > "},
         {"start Loading...", "set 0.000000", "set 0.100000", "set 1.000000", "clear"}},
        {"a refused switch drops its child",
         modelFile(structText("P", childrenText({"K"})) + structText("K", "Switch {\n0xFFFE\n}\n")),
         {{"Switch_0", ""}}, -1, true, {}, {"createVariation Switch_0", "insertUnder P > "},
         {"start Loading...", "set 0.000000", "set 0.100000", "set 1.000000", "clear"}},
        {"cancelled", twoRoots, {}, 1, false, {}, {}, {"start Loading...", "set 0.000000", "set 0.100000", "clear"}},
        {"cancelled at the second object", twoRoots, {}, 2, false, {}, {"insertUnder A > "},
         {"start Loading...", "set 0.000000", "set 0.100000", "clear"}},
    };
    for (const auto& c : cases) {
        // Never handed to the builder, yet it receives the events, so it has to be alive before
        // the load begins and until the events are compared.
        RecordingProgress progress(c.cancelAfter);
        Loaded loaded;
        // Set before the load, since the builder asks for its answers while it creates the
        // objects.
        loaded.builder.answers = c.answers;
        load(c.file, loaded);
        EXPECT_EQ(loaded.result, c.result) << c.what;
        EXPECT_EQ(reports(loaded.log), c.reports) << c.what;
        EXPECT_EQ(loaded.builder.calls(kPlacing), c.placing) << c.what;
        EXPECT_EQ(progress.events, c.progress) << c.what;
    }
}

TEST(ClassicLoadingTest, AFileThatDoesNotOpenIsReportedAtTheDebugLevel) {
    ClassicFiles files;
    const std::string inside = files.write("a.syv", modelFile(structText("A")));
    // Builds a colon path to the file just written: for a directory /tmp/t it becomes
    // Volume:tmp:t:a.syv. The load is expected to drop the volume name and turn the colons into
    // slashes, which leads back to `inside`.
    std::string classic = "Volume" + files.directory() + "/a.syv";
    std::replace(classic.begin(), classic.end(), '/', ':');
    // Only a path with colons and no slash is converted. The converted path is logged before it is
    // tried, so the last row has two lines: the path, then the failure.
    const struct {
        const char* what;
        std::string path;
        bool result;
        Lines log;
    } cases[] = {
        {"a classic path is retried with slashes", classic, true, {"D:" + inside}},
        {"a relative path is not retried", "plants/none.syv", false, {"D:The file can't be opened!!!"}},
        {"a path with a colon and a slash is not retried", "a:b/none.syv", false, {"D:The file can't be opened!!!"}},
        {"a classic path that fails also converted", "Volume:no:such.syv", false,
         {"D:/no/such.syv", "D:The file can't be opened!!!"}},
    };
    for (const auto& c : cases) {
        // The load() helper isn't used here, because it would write a file and pass that file's
        // path, while these cases need paths of their own.
        RecordingProgress progress;
        ParamSet settings;
        RecordingImporter builder;
        CapturedLog log;
        EXPECT_EQ(builder.load(&settings, c.path), c.result) << c.what;
        Lines opening;
        // Keeps the converted path, which begins with a slash, and the message of the failed
        // opening. Other lines of a successful load are ignored.
        for (const std::string& line : log.lines) {
            if (line.rfind("D:/", 0) == 0 || line.find("opened") != std::string::npos) opening.push_back(line);
        }
        EXPECT_EQ(opening, c.log) << c.what;
        // The progress starts only after the file has been opened, so a failed opening leaves no
        // event at all, not even "clear".
        EXPECT_EQ(progress.events.empty(), !c.result) << c.what;
    }
}

TEST(ClassicLoadingTest, TheWalkStaysBoundedOnHostileFiles) {
    // C1000 -> C1001 -> ... -> C1599.
    std::string chain;
    // Each Struct lists the next as its child and the last lists none, which leaves C1000 as the
    // sole root.
    for (int i = 0; i < 600; ++i) {
        const std::string next = "C" + std::to_string(1001 + i);
        chain += structText("C" + std::to_string(1000 + i), i < 599 ? "Children {\n\"" + next + "\"\n}\n" : "");
    }
    std::string nested = "Version 0.93\n";
    // The Model lies 10,000 blocks deep and still has to be found. Reading or searching with one
    // nested call per level would risk the stack here.
    for (int i = 0; i < 10000; ++i) nested += "Unit {\n";
    nested += "Model {\n" + structText("Deep") + "}\n";
    for (int i = 0; i < 10000; ++i) nested += "}\n";
    // Each 0x0 clears 16 bits, so 100 words ask for 1,600 nested switches around one object.
    std::string zeros = "Switch {\n0x0";
    for (int i = 1; i < 100; ++i) zeros += ",0x0";
    zeros += "\n}\n";

    // Each row loads successfully: links that can't be followed are left out instead of failing
    // the file. A link back to the object itself or to an ancestor is dropped silently, while the
    // depth and switch limits warn once, however much they cut off.
    const struct {
        const char* what;
        std::string file;
        std::map<std::string, std::string> answers;
        // The chain gives 513, the root and 512 levels below it. The switch row gives P and K, 64
        // switches and 64 _Null partners. In the last row the 3 are P, Q and the Struct P_Box; the
        // primitive of that name is made by another call and isn't counted.
        size_t objects;
        Lines reports;
        // Just the beginning of the tree, as the full text of the deep cases would run to hundreds
        // of lines.
        const char* hierarchyStart;
    } cases[] = {
        {"a Struct listing itself", modelFile(structText("R", childrenText({"A"})) + structText("A", childrenText({"A"}))),
         {}, 2, {}, "R\n  A\n"},
        {"an ancestor through a branch link",
         modelFile(structText("R", childrenText({"H"})) + structText("H", childrenText({"K"}) + "Horn {\n}\n") +
                   structText("K", "Horn {\n" + ribsText({"H"}) + "}\n")),
         {}, 4, {}, "R\n  H\n    Standard_Link\n    K\n"},
        {"a chain 600 deep", modelFile(chain), {}, 513,
         {"W:Objects nested deeper than 512 levels are not built"}, "C1000\n  C1001\n    C1002\n"},
        {"10,000 nested Unit blocks", nested, {}, 1, {}, "Deep\n"},
        {"100 switch words of 0x0", modelFile(structText("P", childrenText({"K"})) + structText("K", zeros)), {},
         2 + 64 + 64, {"W:Switches beyond the first 64 of an object are ignored"}, "P\n  Switch_0\n    Switch_1\n"},
        {"an unnamed root beside a named one",
         modelFile("Struct {\nName Trunk\n}\n" + structText("Named")), {}, 1,
         {"W:1 Struct without a name is not built"}, "Named\n"},
        {"a renamed child keeps its switches",
         modelFile(structText("P", childrenText({"K"})) + structText("K", "Switch {\n0xFFFE\n}\n")), {{"K", "K_2"}},
         2 + 2, {}, "P\n  Switch_0\n    K_2\n    Switch_0_Null\n"},
        {"a primitive named like a Struct takes none of its switches",
         modelFile(structText("P", "Primitive {\nType \"Box\"\n}\n") + structText("Q", childrenText({"P_Box"})) +
                   structText("P_Box", "Switch {\n0xFFFE\n}\n")),
         {}, 3 + 2, {}, "P\n  P_Box\nQ\n  Switch_0\n"},
    };
    for (const auto& c : cases) {
        Loaded loaded;
        // In the renaming case K is answered as K_2. Its switches have to be looked up by the name
        // in the file, or Switch_0 would be missing.
        loaded.builder.answers = c.answers;
        load(c.file, loaded);
        EXPECT_TRUE(loaded.result) << c.what;
        // Objects made, switch placeholders included.
        size_t objects = 0;
        for (const Record& record : loaded.builder.records) {
            if (record.op == "createClassicSimple" || record.op == "createClassicHorn" || record.op == "createVariation") {
                ++objects;
            }
        }
        EXPECT_EQ(objects, c.objects) << c.what;
        EXPECT_EQ(reports(loaded.log), c.reports) << c.what;
        // A find limited to position 0 is a prefix test. The message shows at most 200 characters
        // of the tree, to keep a failure of the deep chain readable.
        EXPECT_EQ(loaded.builder.hierarchy().rfind(c.hierarchyStart, 0), 0u) << c.what << "\n"
                                                                          << loaded.builder.hierarchy().substr(0, 200);
    }
}

TEST(ClassicLoadingTest, HeaderLinesReachTheBuilder) {
    Loaded loaded;
    // The extra blanks around 42 must not matter. The Model stands directly in the Queue here,
    // without a KeyFrame, and is loaded all the same.
    load("Version 0.93\nBackground 255,0,51\nQueue {\nFrames  42 \nModel {\n" + structText("A") + "}\n}\n", loaded);
    ASSERT_TRUE(loaded.result);
    const Lines calls = loaded.builder.calls({"setBackground", "setFrames"});
    // An ASSERT, because the next statement reads entry 0, which doesn't exist if the call was
    // never made.
    ASSERT_EQ(loaded.builder.recordsOf("setBackground").size(), 1u);
    // Colour bytes are divided by 255, so 51 becomes 0.2. The expected value is narrowed to float
    // in the same way, since the double 0.2 would differ.
    EXPECT_EQ(compareRecords(loaded.builder.recordsOf("setBackground")[0],
                             Record("setBackground").real(1.0f).real(0.0f).real(static_cast<float>(51 / 255.0))),
              "");
    ASSERT_EQ(loaded.builder.recordsOf("setFrames").size(), 1u);
    EXPECT_EQ(compareRecords(loaded.builder.recordsOf("setFrames")[0], Record("setFrames").integer(42)), "");
    EXPECT_NE(std::find(loaded.log.begin(), loaded.log.end(), "M:Sylvo File Version : 0.93"), loaded.log.end());
}

// A record with defaults in all fields but the name, so that a test states just the fields it
// expects to change.
MaterialRecord material(const char* name) {
    MaterialRecord record;
    record.name = name;
    return record;
}

TEST(ClassicLoadingTest, MaterialsAreReportedWithTheirTexturePlacement) {
    // The first number in braces is the value used: Alpha {0.5,0,1} is expected as 0.5.
    const std::string colour =
        "Use_GFXColor\nColor \"Green\"\nAlpha {0.5,0,1}\n"
        "GFXColor {\nAMBIENT 0.1,0.2,0.3\nDIFFUSE 0.4,0.5,0.6\nSPECULAR 0.7,0.8,0.9\nEMISSION 1,0,0.5\n}\n";
    const std::string texture =
        "Texture_Handler 1\nTexture \"bark\"\nTexture_File \"None\"\n"
        "Texture_ScaleS {3,0,10}\nTexture_ScaleT {2,0,10}\nTexture_ShiftS {0.25,0,1}\nTexture_ShiftT {0.5,0,1}\n";
    // The material is named after object and colour, C and Green. Without a colour, as for `bark`,
    // the object's name stands alone.
    MaterialRecord green = material("C_Green");
    green.colorName = "Green";
    green.ambient = {0.1f, 0.2f, 0.3f};
    green.diffuse = {0.4f, 0.5f, 0.6f};
    green.specular = {0.7f, 0.8f, 0.9f};
    green.emission = {1.0f, 0.0f, 0.5f};
    green.alpha = 0.5;
    MaterialRecord bark = material("C");
    bark.texture = "bark";
    // The S values go to x and the T values to y, with the third component left neutral: 0 for the
    // offset and 1 for the scale.
    bark.uvOffset = Vector(0.25, 0.5, 0);
    bark.uvScale = Vector(3, 2, 1);
    const Vector plainScale(1, 1, 1), plainOffset(0, 0, 0);
    const struct {
        const char* what;
        std::string lines;
        MaterialRecord expected;
        // The placement passed beside the record. The record keeps the values from the file, while
        // these stay plain unless a Horn or Tree spreads the texture. Over 4 segments the T scale
        // 2 becomes -2/4 = -0.5 and S keeps its 3. A Tree counts one segment fewer, so 5 gives the
        // same result, and a Tree of 1 would divide by 0 and stays plain.
        Vector uvScale, uvOffset;
    } cases[] = {
        {"a colour", "Primitive {\n" + colour + "}\n", green, plainScale, plainOffset},
        {"a texture", "Primitive {\n" + texture + "}\n", bark, plainScale, plainOffset},
        {"a Horn's tube spreads the texture over its segments",
         "Primitive {\nType \"Tube\"\n" + texture + "}\nHorn {\nSegments {4,1,100}\n}\n", bark, {3, -0.5, 1},
         {0.25, 0.25, 0}},
        {"a Tree's over one segment fewer",
         "Primitive {\nType \"Area\"\n" + texture + "}\nTree {\nSegments {5,1,100}\n}\n", bark, {3, -0.5, 1},
         {0.25, 0.25, 0}},
        {"a Tree of one segment keeps the plain placement",
         "Primitive {\nType \"Area\"\n" + texture + "}\nTree {\nSegments {1,1,100}\n}\n", bark, plainScale,
         plainOffset},
        {"a Hydra's tube does not spread it",
         "Primitive {\nType \"Tube\"\n" + texture + "}\nHydra {\nSegments {4,1,100}\n}\n", bark, plainScale,
         plainOffset},
    };
    for (const auto& c : cases) {
        Loaded loaded;
        load(modelFile(structText("C", c.lines)), loaded);
        ASSERT_TRUE(loaded.result) << c.what;
        const std::vector<Record> added = loaded.builder.recordsOf("addMaterial");
        ASSERT_EQ(added.size(), 1u) << c.what;
        // Entry 0 is the root's Default; the object's own is the next.
        EXPECT_EQ(compareRecords(added[0], Record("addMaterial")
                                               .text("C")
                                               .material(c.expected)
                                               .vector(c.uvScale)
                                               .vector(c.uvOffset)
                                               .integer(1)),
                  "")
            << c.what;
        // Counts Default as well, so a material entered twice would show up here.
        EXPECT_EQ(loaded.builder.materials.size(), 2u) << c.what;
    }
}

TEST(ClassicLoadingTest, ChildrenShareTheTableAndARefusedMaterialOnlyWarns) {
    // Used by three objects on purpose: the same colour must still give each of them an entry, as
    // the object's name is part of the material's.
    const std::string red = "Primitive {\nUse_GFXColor\nColor \"Red\"\n}\n";
    Loaded loaded;
    // Refuses each material. The load must go on, and the refused entries must keep their places
    // in the table, or later indices would shift.
    loaded.builder.materialAnswer = false;
    load(modelFile(structText("A", childrenText({"B", "C"}) + red) + structText("B", red) + structText("C") +
                   structText("Z", red)),
         loaded);
    ASSERT_TRUE(loaded.result);
    Lines names;
    for (const MaterialRecord& record : loaded.builder.materials) names.push_back(record.name);
    // One Default per root; B's "B_Red" is its own name, the plain child C
    // reports nothing.
    EXPECT_EQ(names, (Lines{"Default", "A_Red", "B_Red", "Default", "Z_Red"}));
    // The last item of the call is the table index. The second root doesn't restart the count: its
    // own Default takes 3, so Z gets 4.
    Lines indices;
    for (const Record& record : loaded.builder.recordsOf("addMaterial")) {
        indices.push_back(record.name() + " " + std::to_string(static_cast<int>(record.items.back().real)));
    }
    EXPECT_EQ(indices, (Lines{"A 1", "B 2", "Z 4"}));
    // One warning for each refused call and none for C, which never asks for a material.
    EXPECT_EQ(reports(loaded.log), (Lines{"W:Could not create Material for Object \"A\"",
                                          "W:Could not create Material for Object \"B\"",
                                          "W:Could not create Material for Object \"Z\""}));
}

}  // namespace
}  // namespace sylvo
