/*
 * Feeds createPrimitive with structs parsed from short texts and checks what it asks of the
 * builder. The RecordingImporter keeps each call as a Record, which is compared with one assembled
 * by hand from the expected name, matrix and numbers. Setting 2011 carries the import scale, so it
 * has to agree with the scale built into the expected values. Further tests cover types that
 * create nothing, the name handed back, and the limit on the resolution.
 */
#include "scene/PrimitiveCreation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/CapturedLog.h"
#include "foundation/ParamSet.h"
#include "scene/ClassicFixture.h"
#include "scene/support/Matrices.h"
#include "scene/support/RecordingImporter.h"

namespace sylvo {
namespace {

using namespace test;

// Every primitive below carries this placement: scale (2, 1, 3), turns of
// 0.3 about x and 0.5 about z, and the translation (1, 0, 0), at the import
// scale 100.
const std::string kPlacement =
    "Transform {\n"
    "Scale {2,-1,20} {1,-1,20} {3,-1,20}\n"
    "Rotation {0.3,-3,3} {0,-3,3} {0.5,-3,3}\n"
    "Translation {1,-50,50} {0,-50,50} {0,-50,50}\n"
    "}\n";

// The factors apply from left to right: scale, turn about x, turn about z, then the move. As the
// move comes last it is neither scaled nor turned, and the file's 1 becomes 100 at the import
// scale.
Matrix4 placement() {
    return product(product(product(diagonal(2, 1, 3), classicRx(0.3)), classicRz(0.5)), moveBy({100, 0, 0}));
}

// The Stem Struct with a primitive of the given lines in a component block.
Struct stem(const std::string& component, const std::string& primitive, const std::string& componentLines = "") {
    // The component's block name, Horn or Leaf, is what varies the result for one and the same
    // primitive. The given lines must end in a newline, because the placement is appended straight
    // after them.
    return structFrom("Name \"Stem\"\nPrimitive {\n" + primitive + kPlacement + "}\n" + component + " {\n" +
                      componentLines + "}\n");
}

// The heights 1, 2 and 3 all differ, so a profile read in reverse can be told from one read in
// file order.
const std::string kProfile = "Profil {\nSize 3\n0,1,0\n0,2,0\n0,3,0\n}\n";
const std::string kLeafScale = "Scale {2,0,10} {3,0,10} {4,0,10}\n";

// Builds the expected createSpline record. The point count stands on both sides of the closed
// flag, and the points are passed in file units and multiplied by 100 here, so callers must not
// scale them first.
Record spline(const char* name, const Matrix4& m, bool closed, std::vector<std::pair<double, Vector>> points) {
    Record r("createSpline");
    r.text(name).flag(true).matrix(m).integer(0).integer(0).text("spline").integer(1);
    r.integer(static_cast<int64_t>(points.size())).flag(closed).integer(static_cast<int64_t>(points.size()));
    for (const auto& [u, p] : points) r.real(u).vector(p * 100.0);
    return r;
}

TEST(PrimitiveCreationTest, EachTypeCallsItsOperationWithItsArguments) {
    const Matrix4 m = placement();
    const Matrix4 halfUp = moveBy({0, 0, 50});
    // What ApplyProfil makes of kProfile: the heights run from the last to the first, 3, 2, 1,
    // while x goes from 0.5 down to -0.5 in equal steps.
    const std::vector<std::pair<double, Vector>> reversedHeights{
        {0.0, {0.5, 3, 0}}, {0.5, {0, 2, 0}}, {1.0, {-0.5, 1, 0}}};
    const Record attractor =
        Record("createAttractorPrim").text("Stem_Attractor").matrix(m).integer(2).real(0.3).real(1.5);
    // A Tube without a profile becomes a circle, and its Points value of 6.9 is cut to 6.
    const Record circle = Record("createCircle").text("Stem_Tube").matrix(m).integer(6).real(50);
    // With ApplyProfil3D the Tube is a spline through the profile's points in file order. It is
    // closed, unlike the splines of an Area.
    const Record tube = spline("Stem_Tube", m, true, {{0.0, {0, 1, 0}}, {0.5, {0, 2, 0}}, {1.0, {0, 3, 0}}});
    // The Leaf's scale (2, 3, 4) reaches an Area crosswise: its z value 4 stretches y, its y value
    // 3 stretches z, and its x value 2 is not used. The stretch follows the placement.
    const Matrix4 leafArea = product(m, diagonal(1, 4, 3));
    // In the cases below the orientation is 4 under a Horn and 3 under a Leaf, and only the Leaf's
    // planes are shifted by halfUp.
    auto plane = [](const char* name, const Matrix4& matrix, int orientation, int segments) {
        return Record("createPlane").text(name).matrix(matrix).integer(orientation).integer(segments).real(100);
    };
    const Record disk = Record("createDisk").text("Stem_Circle").matrix(m).integer(12).real(50);
    // The half turn is the right-hand factor, so it acts after the placement and turns the
    // translation too. The sphere's quarter turn below works the same way.
    const Record box = Record("createBox").text("Stem_Box").matrix(product(m, halfTurnZ())).integer(3).real(100);
    const Record sphere =
        Record("createSphere").text("Stem_Sphere").matrix(product(m, quarterTurnZ())).integer(8).real(50);
    const Record cylinder = Record("createCylinder").text("Stem_Cylinder").matrix(m).integer(12).real(50).real(100);
    // The three integers all come from the resolution: b is its whole part, a is b + 5, and c is
    // half the resolution rounded up. Resolution 7 gives 12, 7 and 4, since 3.5 rounds up to 4.
    auto cone = [&m](int a, int b, int c) {
        return Record("createCone").text("Stem_Cone").matrix(m).integer(a).integer(b).integer(c).real(100).real(50);
    };
    const std::vector<std::pair<double, Vector>> profile3D{{0.0, {0, 1, 0}}, {0.5, {0, 2, 0}}, {1.0, {0, 3, 0}}};
    // An Area that has a profile but neither Apply line keeps only the number of points: they lie
    // evenly on the x axis and the heights are dropped. With no profile at all the spline is
    // empty.
    const std::vector<std::pair<double, Vector>> line{{0.0, {0.5, 0, 0}}, {0.5, {0, 0, 0}}, {1.0, {-0.5, 0, 0}}};
    // Each primitive under a Horn and under a Leaf, whose "Scale" line is
    // (2, 3, 4).
    const struct {
        std::string primitive;
        Record underHorn;
        Record underLeaf;
    } cases[] = {
        {"Type \"Attractor\"\nAttractor_Mode 2\nAttractor_Center 0.3\nAttractor_Strength {1.5,-5,5}\n", attractor,
         attractor},
        {"Type \"Tube\"\nPoints 6.9\n", circle, circle},
        {"Type \"Tube\"\nApplyProfil3D\n" + kProfile, tube, tube},
        {"Type \"Area\"\nApplyProfil\n" + kProfile, spline("Stem_Area", m, false, reversedHeights),
         spline("Stem_Area", leafArea, false, reversedHeights)},
        {"Type \"Area\"\nApplyProfil3D\n" + kProfile, spline("Stem_Area", m, false, profile3D),
         spline("Stem_Area", leafArea, false, profile3D)},
        {"Type \"Area\"\n" + kProfile, spline("Stem_Area", m, false, line), spline("Stem_Area", leafArea, false, line)},
        {"Type \"Area\"\n", spline("Stem_Area", m, false, {}), spline("Stem_Area", leafArea, false, {})},
        // The square moves in its own frame, the triangles in the parent's.
        {"Type \"Square\"\nResolution 2.5\n", plane("Stem_Square", m, 4, 2),
         plane("Stem_Square", product(halfUp, m), 3, 2)},
        {"Type \"Triangle1\"\nResolution 2.5\n", plane("Stem_Triangle1", m, 4, 2),
         plane("Stem_Triangle1", product(m, halfUp), 3, 2)},
        {"Type \"Triangle2\"\nResolution 2.5\n", plane("Stem_Triangle2", m, 4, 2),
         plane("Stem_Triangle2", product(m, halfUp), 3, 2)},
        // floor, not trunc, for the planes.
        {"Type \"Square\"\nResolution -2.5\n", plane("Stem_Square", m, 4, -3),
         plane("Stem_Square", product(halfUp, m), 3, -3)},
        {"Type \"Circle\"\nResolution 12.9\n", disk, disk},
        {"Type \"Box\"\nResolution 3.7\n", box, box},
        {"Type \"Sphere\"\nResolution 8\n", sphere, sphere},
        {"Type \"Cylinder\"\nResolution 12.9\n", cylinder, cylinder},
        {"Type \"Cone\"\nResolution 7\n", cone(12, 7, 4), cone(12, 7, 4)},
        {"Type \"Cone\"\nResolution 8\n", cone(13, 8, 4), cone(13, 8, 4)},
        // trunc towards zero keeps the sign; ceil of -1.75 is -1.
        {"Type \"Cone\"\nResolution -3.5\n", cone(2, -3, -1), cone(2, -3, -1)},
    };
    ParamSet settings;
    // Must stay at 100, the factor that placement() and spline() have built in.
    settings.setReal(2011, 100.0);
    for (const auto& c : cases) {
        for (const bool leaf : {false, true}) {
            const Struct object = leaf ? stem("Leaf", c.primitive, kLeafScale) : stem("Horn", c.primitive);
            const Record& expected = leaf ? c.underLeaf : c.underHorn;
            // A fresh builder for each pass, so the size check below counts the calls of this
            // primitive alone.
            RecordingImporter builder;
            EXPECT_EQ(createPrimitive(&settings, &builder, object), expected.name()) << c.primitive;
            ASSERT_EQ(builder.records.size(), 1u) << c.primitive;
            // The tolerance absorbs rounding, as the expected matrices are multiplied out here and
            // need not match to the last bit.
            EXPECT_EQ(compareRecords(builder.records[0], expected, 1e-12), "")
                << (leaf ? "Leaf " : "Horn ") << c.primitive;
        }
    }
}

TEST(PrimitiveCreationTest, PlacesSpheresAndBoxesByTheirFixedTurns) {
    // Translation (1, 0, 0) at scale 1: the sphere's turn takes the origin
    // one unit along y, the box's half turn to -x.
    ParamSet settings;
    settings.setReal(2011, 1.0);
    const std::string moved = "Transform {\nTranslation {1,-50,50} {0,-50,50} {0,-50,50}\n}\n";
    const struct {
        const char* type;
        // The comparison below is exact, so the rounding residue is written out:
        // 6.123233995736766e-17 is cos(pi/2) in doubles and 1.2246467991473532e-16 is sin(pi).
        Vector origin;
    } cases[] = {{"Sphere", {6.123233995736766e-17, 1, 0}}, {"Box", {-1, 1.2246467991473532e-16, 0}}};
    for (const auto& c : cases) {
        RecordingImporter builder;
        createPrimitive(&settings, &builder,
                        structFrom("Name \"S\"\nPrimitive {\nType \"" + std::string(c.type) + "\"\n" + moved + "}\n"));
        ASSERT_EQ(builder.records.size(), 1u);
        const auto& items = builder.records[0].items;
        // Item 0 is the name and items 1 to 16 are the matrix, row by row, so 13 to 15 are the
        // start of its last row, where the translation sits.
        EXPECT_EQ(Vector(items[13].real, items[14].real, items[15].real), c.origin) << c.type;
    }
}

TEST(PrimitiveCreationTest, MakesNothingForUndefinedAndUnknownTypes) {
    ParamSet settings;
    for (const char* type : {"Undefined", "Torus", ""}) {
        CapturedLog log;
        RecordingImporter builder;
        const Struct object = structFrom("Name \"T\"\nPrimitive {\nType \"" + std::string(type) + "\"\n}\nHorn {\n}\n");
        EXPECT_EQ(createPrimitive(&settings, &builder, object), "") << type;
        EXPECT_TRUE(builder.records.empty()) << type;
        // Comparing the whole list also proves that nothing else was logged. For the empty type
        // the line simply ends after the second colon and its space.
        EXPECT_EQ(log.lines, std::vector<std::string>{"D:createPrimitive: Horn : " + std::string(type)});
    }
}

TEST(PrimitiveCreationTest, AnswersWhatTheBuilderAnswers) {
    ParamSet settings;
    RecordingImporter builder;
    // The builder may settle on another name than the one asked for. The caller must get that
    // name, and an empty answer is handed on as it is.
    builder.answers["Stem_Box"] = "Stem_Box_2";
    EXPECT_EQ(createPrimitive(&settings, &builder, stem("Horn", "Type \"Box\"\n")), "Stem_Box_2");
    builder.answers["Stem_Box"] = "";
    EXPECT_EQ(createPrimitive(&settings, &builder, stem("Horn", "Type \"Box\"\n")), "");
}

TEST(PrimitiveCreationTest, CapsAHugeResolutionWithAWarning) {
    ParamSet settings;
    settings.setReal(2011, 1.0);
    const struct {
        const char* resolution;
        // The limit is 1000000 in either direction and keeps the sign. A value exactly on it
        // passes without a warning.
        int expected;
        bool warned;
    } cases[] = {{"1e12", 1000000, true}, {"-1e12", -1000000, true}, {"1000000", 1000000, false}};
    for (const auto& c : cases) {
        CapturedLog log;
        RecordingImporter builder;
        createPrimitive(&settings, &builder,
                        structFrom("Name \"B\"\nPrimitive {\nType \"Box\"\nResolution " + std::string(c.resolution) +
                                   "\n}\n"));
        ASSERT_EQ(builder.records.size(), 1u);
        // Item 17 is the first one after the name and the sixteen matrix values, which for a box
        // is the resolution.
        EXPECT_EQ(builder.records[0].items[17].real, c.expected) << c.resolution;
        // The size is tested first, so lines[1] is read only when it exists. The warning has to be
        // the second line.
        const bool warned = log.lines.size() == 2 && log.lines[1].rfind("W:", 0) == 0;
        EXPECT_EQ(warned, c.warned) << c.resolution;
    }
}

}  // namespace
}  // namespace sylvo
