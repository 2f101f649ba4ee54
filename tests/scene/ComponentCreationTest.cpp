/*
 * Checks what createComponent asks of an importer. A text is read into a Struct, createComponent
 * translates it with the settings and the context, and RecordingImporter keeps each call as a
 * Record. An expected Record is built by adding the arguments in the order of the call and is then
 * compared with the recorded one. The helpers hold the arguments that stay at their defaults, so
 * each case spells out just what its own lines change. The importer also remembers registered
 * names, and these decide whether a second call builds anything.
 */
#include "scene/ComponentCreation.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "classic/SplinePath.h"
#include "foundation/Angles.h"
#include "foundation/CapturedLog.h"
#include "foundation/ParamSet.h"
#include "scene/BuildContext.h"
#include "scene/ClassicFixture.h"
#include "scene/support/Matrices.h"
#include "scene/support/RecordingImporter.h"

namespace sylvo {
namespace {

using namespace test;
using Keys = std::map<double, double>;

// The classic defaults' single-precision pi and 1.57.
const double kFloatPi = static_cast<double>(3.14159f);
const double kFloat157 = static_cast<double>(1.57f);
// The golden ratio. The PhiBall cases expect the default angle as a full turn divided by it, 2 *
// kPi / kPhi, about 3.883.
constexpr double kPhi = 1.618033988749895;

// Every Struct of these tests: named C, aligned along z by 0.7, moved by
// 0.5 along x at the import scale 100.
const std::string kStructLines =
    "Name \"C\"\nPhoto_Dir Z\nPhoto {0.7,0,1}\n"
    "Transform {\nTranslation {0.5,-50,50} {0,-50,50} {0,-50,50}\n}\n";

// The part every component call has in common for a Struct that starts with kStructLines. The
// default move of 50 is the 0.5 of its Translation line times the import scale of 100; axis 2 and
// the amount 0.7 come from its two Photo lines.
ComponentInfo expectedInfo(const std::string& primitiveType = "Undefined", const Matrix4& transform = moveBy({50, 0, 0})) {
    ComponentInfo info;
    info.existenceLow = 0.0;
    info.existenceHigh = 0.0;
    info.name = "C";
    info.transform = transform;
    info.alignAxis = 2;
    info.alignAmount = 0.7;
    info.primitiveType = primitiveType;
    // Smoothing is expected as soon as the Struct has a primitive, whatever its type; "Undefined"
    // is the type of a Struct that names none.
    info.smooth = primitiveType != "Undefined";
    info.attractorMode = -1;
    // The default is a widened float, so the expected value is made the same way; the double 0.1
    // differs from it by about 1.5e-9, far more than the tolerance of 1e-12.
    info.attractorCenter = static_cast<double>(0.1f);
    info.attractorStrength = 1.0;
    info.primitiveScale = Vector(1, 1, 1);
    return info;
}

// The order differs from that of a file line, which writes start, end, expression, minimum,
// maximum. `Spin 0,1,"frame",-2,2` is thus expected as curve("f", -2, 2, 0, 1), with the
// expression translated as well.
CurveParam curve(const char* expression, double min, double max, double start, double end) {
    return CurveParam(expression, min, max, start, end);
}

// A curve given by keys instead of start and end. The minimum is fixed at 0, and an empty map
// stands for a curve without keys.
CurveParam keys(const Keys& map, double max) { return CurveParam(map, false, "id", 0.0, max); }

// The default displacement, "rnd" between -0.5 and 0.5.
CurveParam displace() { return curve("rnd", -0.5, 0.5, -0.5, 0.5); }

// Builds a path from keys and points. For the Horn the expected keys are shares of the distance
// along the knots: with knots at z 0, 3 and 4 the middle one lies at 3 / 4 = 0.75.
SplinePath pathOf(std::vector<std::pair<double, Vector>> points) {
    SplinePath path;
    for (const auto& [key, p] : points) path.setPoint(key, p);
    return path;
}

// The curves a Horn and a Leaf share, at the defaults of the file: shape,
// rotX, rotY, rotZ, trX, trY, trZ (the Dense line's cosine), screw, flap, scale.
Record& spineCurves(Record& r, const CurveParam& shape) {
    // Adds ten curves to a record that already holds the arguments before them, and returns the
    // same record so that the caller can go on with the arguments after them. The order must match
    // the call, since curves carry no names here.
    r.curve(shape);
    for (int i = 0; i < 3; ++i) r.curve(curve("id", -1, 1, 0, 0));
    r.curve(curve("id", -20, 20, 0, 0)).curve(curve("id", -20, 20, 0, 0));
    // The seventh curve comes from the Dense line. The Horn case that writes a `TrZ` line expects
    // this default unchanged, so that line must have no effect on the call.
    r.curve(curve("id", -1, 2, 1, 1));
    r.curve(curve("id", -50, 50, 0, 0)).curve(curve("id", -7, 7, 0, 0)).curve(curve("id", 0, 5, 1, 1));
    return r;
}

// Uses the widened float constants, because the default shape is stored with single-precision
// limits.
const CurveParam kDefaultShape = curve("cos", -kFloatPi, kFloatPi, 0.0, kFloat157);

// The parameters are what the two Horn cases vary. With ApplyShape the shape becomes a keyed curve
// of 1, 0.6 / 0.9 and 0: the profile 0.9, 0.6, 0 that treeRecord also lists, divided by its first
// value. Knots without a `Spline` line give an empty path.
Record hornRecord(const CurveParam& shape, const SplinePath& path, bool separator) {
    Record r("createClassicHorn");
    r.info(expectedInfo()).text("").flag(true).flag(false).path(path);
    spineCurves(r, shape).curve(curve("id", 1, 200, 1, 1)).curve(displace());
    return r.flag(separator).real(100).real(20).real(20).real(1);
}

// A Tree at the defaults of the file, with three pairs and a flat screw block.
Record treeRecord(const Matrix4& turn, int version) {
    // The version changes two arguments: it is passed on as a number, and it decides the turn
    // combined with the move. Version 5 expects a half turn about z, version 6 and above the
    // quarter turn of treeQuarterTurn.
    Record r("createClassicTree");
    r.info(expectedInfo("Undefined", product(turn, moveBy({50, 0, 0})))).text("").flag(true);
    // Three pairs give keys at 0, 0.5 and 1, evenly spread from one end to the other.
    r.curve(keys({{0, 0.9}, {0.5, 0.6}, {1, 0}}, 1.0));
    r.curve(keys({{0, 0}, {0.5, 0}, {1, 0}}, 1.0));
    r.curve(keys({}, 1.0));
    CurveParam branchiness = keys({}, 1.0);
    // Set although the curve has no keys, which sets it apart from the plain empty curve just
    // before it.
    branchiness.setInterpolationAll(CurveInterpolation::Corner);
    r.curve(branchiness);
    // The Screw block of these cases has two points of equal height, so the curve has two keys
    // with one and the same value.
    r.curve(keys({{0, 3.2360678}, {1, 3.2360678}}, 2 * kPi));
    r.curve(keys({{0, 0.4 * kPi}, {0.5, 0.4 * kPi}, {1, 0.6 * kPi}}, kPi));
    r.curve(CurveParam(Keys{{0, 0}, {0.5, 0.5}, {1, 0.2}}, false, "id", 0.0, 4.0));
    r.curve(keys({{0, 0.5}, {0.5, 0.5}, {1, 0}}, 1.0));
    r.curve(keys({}, 4.0));
    // The 3 is the number of pairs from the text. The empty path shows that a Tree without knots
    // passes on no spline.
    r.integer(3).curve(keys({}, 1.0)).curve(keys({}, 1.0)).integer(version).path(SplinePath()).curve(displace());
    return r.flag(false).real(100).real(20).real(1).real(1).real(10).real(2);
}

TEST(ComponentCreationTest, EachTypeCallsItsOperationWithEveryArgument) {
    // Patch points are expected exactly as written, without the import scale. The profile of a
    // Revo differs: its z is multiplied by 100, so (1,2,3) becomes (1,2,300).
    const std::vector<Vector> patch{{1, 2, 3}, {4, 5, 6}};
    // `ops` lists every importer call in order, and `expected` describes the last. For extraChild,
    // "-" means the string was not touched, while "" means it was written as empty. The PhiBall
    // cases turn each angle number n into 2 * kPi / (kPhi * n), so -10 gives about -0.388. A zero
    // cannot be divided by and is expected as 0: `0,1,"phi",-10,0` has start 0 and maximum 0 but
    // the end 2 * kPi / kPhi.
    const struct {
        const char* what;
        std::string lines;
        std::vector<std::string> ops;
        const char* extraChild;
        Record expected;
    } cases[] = {
        {"Camera leaves its sphere unlinked", "Primitive {\nType \"Sphere\"\n}\nCamera {\n}\n",
         {"createSphere", "createClassicSimple"}, "-", Record("createClassicSimple").info(expectedInfo("Sphere"))},
        {"Prune carries its box", "Primitive {\nType \"Box\"\n}\nPrune {\nMethod 3\n}\n",
         {"createBox", "createClassicPruning"}, "C_Box",
         Record("createClassicPruning").info(expectedInfo("Box")).integer(3)},
        {"Simple carries its cylinder", "Primitive {\nType \"Cylinder\"\n}\n", {"createCylinder", "createClassicSimple"},
         "C_Cylinder", Record("createClassicSimple").info(expectedInfo("Cylinder"))},
        {"a flat Leaf is a Simple carrying its plane", "Primitive {\nType \"Square\"\n}\nLeaf {\n}\n",
         {"createPlane", "createClassicSimple"}, "C_Square", Record("createClassicSimple").info(expectedInfo("Square"))},
        {"HyperPatch", "HyperPatch {\nPatch_Points {\nSize 2\n1,2,3\n4,5,6\n}\n}\n", {"createClassicHyperpatch"}, "-",
         Record("createClassicHyperpatch").info(expectedInfo()).points(patch)},
        {"Wreath radius from its translation", "Wreath {\nNumber {8,0,0}\nTranslation {2,0,0}\n}\n",
         {"createClassicWreath"}, "-", Record("createClassicWreath").info(expectedInfo()).real(8).real(200)},
        {"Hydra", "Hydra {\nSpin 0,1,\"frame\",-2,2\nNumber {12,1,500}\n}\n", {"createClassicHydra"}, "-",
         Record("createClassicHydra")
             .info(expectedInfo())
             .curve(curve("f", -2, 2, 0, 1))
             .curve(curve("id", -kFloatPi, kFloatPi, 0, 0))
             .curve(curve("id", 0, kFloatPi, 0, kFloatPi))
             .curve(curve("id", 0, 5, 1, 1))
             .real(100)
             .real(12)},
        {"PhiBall at its defaults carries its disk", "Primitive {\nType \"Circle\"\n}\nPhiBall {\n}\n",
         {"createDisk", "createClassicPhiball"}, "C_Circle",
         Record("createClassicPhiball")
             .info(expectedInfo("Circle"))
             .curve(curve("id", 2 * kPi / (kPhi * -10), 2 * kPi / (kPhi * 10), 2 * kPi / kPhi, 2 * kPi / kPhi))
             .curve(curve("id", 0, kFloatPi, 0, kFloatPi))
             .curve(curve("id", 0, 5, 1, 1))
             .curve(curve("id", -10, 10, 0, 0))
             .real(100)
             .real(10)
             .real(0.5)
             .real(1)},
        {"PhiBall with a zero angle", "PhiBall {\nAngle 0,1,\"phi\",-10,0\nRadius {3,0,10}\n}\n",
         {"createClassicPhiball"}, "",
         Record("createClassicPhiball")
             .info(expectedInfo())
             .curve(curve("id", 2 * kPi / (kPhi * -10), 0.0, 0.0, 2 * kPi / kPhi))
             .curve(curve("id", 0, kFloatPi, 0, kFloatPi))
             .curve(curve("id", 0, 5, 1, 1))
             .curve(curve("id", -10, 10, 0, 0))
             .real(100)
             .real(10)
             .real(3)
             .real(1)},
        {"Revo scales its profile's z", "Primitive {\nType \"Tube\"\n}\nRevo {\nShapeKnots {\nSize 2\n1,2,3\n4,5,6\n}\n}\n",
         {"createCircle", "createClassicRevo"}, "-",
         Record("createClassicRevo")
             .info(expectedInfo("Tube"))
             .text("C_Tube")
             .points({{1, 2, 300}, {4, 5, 600}})
             .curve(displace())},
        {"Revo without a Tube is unknown", "Primitive {\nType \"Area\"\n}\nRevo {\n}\n",
         {"createSpline", "createClassicSimple"}, "-", Record("createClassicSimple").info(expectedInfo("Area"))},
        {"Horn with a spline, TrZ feeding nothing",
         "Primitive {\nSeparator TRUE\n}\nHorn {\nSpline\nTrZ 5,5,\"id\",0,9\nKnots {\nSize 3\n0,0,0\n0,0,3\n0,0,4\n}\n}\n",
         {"createClassicHorn"}, "-",
         hornRecord(kDefaultShape, pathOf({{0, {0, 0, 0}}, {0.75, {0, 0, 3}}, {1, {0, 0, 4}}}), true)},
        {"Horn with ApplyShape and knots but no spline", "Horn {\nApplyShape\nKnots {\nSize 2\n0,0,0\n0,0,3\n}\n}\n",
         {"createClassicHorn"}, "-",
         hornRecord(CurveParam(Keys{{0, 1}, {0.5, 0.6 / 0.9}, {1, 0}}, false, "id", 0, 1), SplinePath(), false)},
        {"Leaf with an Area outline",
         "Children {\n\"K\"\n}\nPrimitive {\nType \"Area\"\n}\n"
         "Leaf {\nSmooth\nSegments 7\nScale {2,0,10} {3,0,10} {4,0,10}\n"
         "Phototropism {\nSize 2\n0,0.2,0\n1,0.4,0\n}\n}\n",
         {"createSpline", "createClassicLeaf"}, "-",
         spineCurves(Record("createClassicLeaf")
                         .info(expectedInfo("Area"))
                         .text("C_Area")
                         .flag(true)
                         .flag(true)
                         .path(SplinePath()),
                     kDefaultShape)
             .curve(keys({{0, 0.2}, {1, 0.4}}, 1.0))
             .curve(keys({}, 1.0))
             .curve(displace())
             .real(100)
             .real(7)
             .real(1)},
        {"Tree from version 6", "Tree {\nPairs 3\nScrew {\nSize 2\n0,1,0\n1,1,0\n}\n}\n", {"createClassicTree"}, "-",
         treeRecord(treeQuarterTurn(), 6)},
        {"Tree before version 6", "Tree {\nVersion 5\nPairs 3\nScrew {\nSize 2\n0,1,0\n1,1,0\n}\n}\n",
         {"createClassicTree"}, "-",
         treeRecord(halfTurnZ(), 5)},
        // The version is an unsigned 16-bit word: -1 is 65535, a new tree.
        {"Tree of version -1", "Tree {\nVersion -1\nPairs 3\nScrew {\nSize 2\n0,1,0\n1,1,0\n}\n}\n",
         {"createClassicTree"}, "-", treeRecord(treeQuarterTurn(), 65535)},
    };
    ParamSet settings;
    // Stores the import scale. It turns the translation of 0.5 into 50 and the Wreath's 2 into a
    // radius of 200.
    settings.setReal(2011, 100.0);
    MaterialTable table;
    std::map<std::string, std::string> built;
    // Built from pointers to the table and the map, which are declared first and so outlive it.
    const BuildContext context(&table, &built);
    for (const auto& c : cases) {
        // A new importer for each case is necessary because every Struct is named C: a name
        // registered by an earlier case would be returned at once and nothing would be recorded.
        RecordingImporter builder;
        // A marker no component would write, so an untouched string can be told from one set to
        // empty.
        std::string extraChild = "-";
        const Struct object = structFrom(kStructLines + c.lines);
        EXPECT_EQ(createComponent(&settings, &builder, object, context, &extraChild), "C") << c.what;
        std::vector<std::string> ops;
        for (const Record& record : builder.records) ops.push_back(record.op);
        // The primitive must be made before the component that may carry it, so the order counts
        // as well as the names.
        EXPECT_EQ(ops, c.ops) << c.what;
        EXPECT_EQ(extraChild, c.extraChild) << c.what;
        // Compares the component call alone; primitives made before it are checked just by
        // operation name. The small tolerance allows for rounding in products of pi and the golden
        // ratio. An empty result means no difference.
        EXPECT_EQ(compareRecords(builder.records.back(), c.expected, 1e-12), "") << c.what;
        EXPECT_EQ(builder.registeredNames.at("C"), "C") << c.what;
    }
}

TEST(ComponentCreationTest, AlignmentComesFromThePhotoLinesAlone) {
    // Only a bare capital X or Z changes the axis; a small letter, a quoted letter or no line at
    // all gives 1, the same as Y. The quotes matter because the Photo_Dir value is stored with
    // them. A Photo_Mode line has no influence.
    const struct {
        const char* lines;
        uint16_t axis;
    } cases[] = {
        {"Photo_Dir X\n", 0}, {"Photo_Dir Y\n", 1}, {"Photo_Dir Z\n", 2}, {"Photo_Dir x\n", 1},
        {"Photo_Dir \"X\"\n", 1}, {"Photo_Dir Z\nPhoto_Mode Point\n", 2}, {"", 1},
    };
    ParamSet settings;
    MaterialTable table;
    std::map<std::string, std::string> built;
    const BuildContext context(&table, &built);
    for (const auto& c : cases) {
        RecordingImporter builder;
        // The last argument is optional: with a null pointer no extra child is reported.
        createComponent(&settings, &builder, structFrom("Name \"A\"\n" + std::string(c.lines)), context, nullptr);
        // Aborts the test when it fails, because records[0] is read below. A Struct without a
        // primitive causes the component call and no other.
        ASSERT_EQ(builder.records.size(), 1u) << c.lines;
        // Not taken from expectedInfo, since this Struct has no Photo amount and no Transform; the
        // transform stays at the default of ComponentInfo.
        ComponentInfo info;
        info.name = "A";
        info.alignAxis = c.axis;
        info.alignAmount = 0.0;
        info.attractorMode = -1;
        info.attractorCenter = static_cast<double>(0.1f);
        info.attractorStrength = 1.0;
        info.primitiveScale = Vector(1, 1, 1);
        info.existenceHigh = 0.0;
        EXPECT_EQ(compareRecords(builder.records[0], Record("createClassicSimple").info(info)), "") << c.lines;
    }
}

// One builder and one visible context at the import scale 0.
class ComponentCreationCalls : public ::testing::Test {
protected:
    // Every call goes through the same importer, so names registered by one call are known to the
    // next within a test.
    std::string create(const Struct& object, std::string* extraChild) {
        return createComponent(&settings, &builder, object, context, extraChild);
    }

    ParamSet settings;
    MaterialTable table;
    std::map<std::string, std::string> built;
    // Declared after the two members it points to, so it is initialised after them and destroyed
    // before them.
    const BuildContext context{&table, &built};
    RecordingImporter builder;
};

TEST_F(ComponentCreationCalls, ARegisteredStructIsBuiltOnce) {
    const Struct object = structFrom("Name \"A\"\nPrimitive {\nType \"Box\"\n}\n");
    // Makes the importer answer a request for "A" with another name, as when a name is already
    // taken, so the asked name and the given one can be told apart.
    builder.answers["A"] = "A_2";
    CapturedLog log;
    EXPECT_EQ(create(object, nullptr), "A_2");
    // The second call finds "A" registered and returns the stored "A_2" without asking the
    // importer.
    EXPECT_EQ(create(object, nullptr), "A_2");
    EXPECT_EQ(builder.calls(), (std::vector<std::string>{"createBox A_Box", "createClassicSimple A"}));
    // The first trace line is written before the lookup, so it appears for both calls. The
    // createPrimitive line comes after it and appears once.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"D:createComponent(A, Box)", "D:createPrimitive: Simple : Box",
                                                   "D:createComponent(A, Box)"}));
    // The key is the name of the Struct, the value the name the importer gave.
    EXPECT_EQ(builder.registeredNames, (std::map<std::string, std::string>{{"A", "A_2"}}));
}

TEST_F(ComponentCreationCalls, AFailedCallRegistersNothing) {
    const Struct object = structFrom("Name \"A\"\nPrimitive {\nType \"Box\"\n}\n");
    // An empty answer stands for a component that the importer could not create.
    builder.answers["A"] = "";
    std::string extraChild;
    EXPECT_EQ(create(object, &extraChild), "");
    // The box was made before the component failed, and its name is still handed back to the
    // caller.
    EXPECT_EQ(extraChild, "A_Box");
    EXPECT_TRUE(builder.registeredNames.empty());
    // Nothing registered, so the next call builds again.
    builder.answers.clear();
    EXPECT_EQ(create(object, &extraChild), "A");
    // Two calls from each attempt: the box is made again too, as the failure left nothing behind
    // that could be reused.
    EXPECT_EQ(builder.records.size(), 4u);
}

TEST_F(ComponentCreationCalls, ComponentsThatTakeNoPrimitiveStillHaveItMade) {
    const struct {
        const char* block;
        const char* operation;
    } cases[] = {{"Camera", "createClassicSimple"},
                 {"Hydra", "createClassicHydra"},
                 {"Wreath", "createClassicWreath"},
                 {"HyperPatch", "createClassicHyperpatch"}};
    for (const auto& c : cases) {
        // Both must be emptied, because all cases use the name "A". With the name still registered
        // createComponent would return early and the list of calls would be empty.
        builder.records.clear();
        builder.registeredNames.clear();
        std::string extraChild = "-";
        create(structFrom("Name \"A\"\nPrimitive {\nType \"Box\"\n}\n" + std::string(c.block) + " {\n}\n"),
               &extraChild);
        // Making the primitive does not depend on whether the component can use it, so the box
        // comes first in all four cases.
        EXPECT_EQ(builder.calls(), (std::vector<std::string>{"createBox A_Box", std::string(c.operation) + " A"}))
            << c.block;
        // The box is not reported as an extra child, so the marker remains.
        EXPECT_EQ(extraChild, "-") << c.block;
    }
}

TEST_F(ComponentCreationCalls, AnUnknownTypeIsTracedAndBuiltSimple) {
    // Must exist before the call, since it collects the lines logged while it lives.
    CapturedLog log;
    std::string extraChild = "-";
    create(structFrom("Name \"R\"\nPrimitive {\nType \"Area\"\n}\nRevo {\n}\n"), &extraChild);
    // The unknown type takes two lines, the message and then the name of the type. Revo counts as
    // unknown here because its primitive is an Area and not a Tube.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"D:createComponent(R, Area)", "D:createPrimitive: Revo : Area",
                                                   "D:Unknown Component Type", "D:Revo"}));
    // The spline for the Area is made all the same, but the Simple built in place of the Revo does
    // not carry it, so extraChild keeps its marker.
    EXPECT_EQ(builder.calls(), (std::vector<std::string>{"createSpline R_Area", "createClassicSimple R"}));
    EXPECT_EQ(extraChild, "-");
}

}  // namespace
}  // namespace sylvo
