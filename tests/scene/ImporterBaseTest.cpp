// The operations with a body in the importer base: version check, settings,
// material table, path from points, name registry and the component info.
#include "scene/ClassicImporter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ParamSet.h"
#include "foundation/SplineCurve.h"
#include "scene/BuildContext.h"
#include "scene/ClassicFixture.h"
#include "scene/support/RecordingImporter.h"

namespace sylvo {
namespace {

using test::compareRecords;
using test::Record;
using test::RecordingImporter;

// The accepted text is exactly twelve characters long. The size argument decides how much may be
// looked at, so 11 is refused even though the buffer holds the full text, and bytes after the
// twelfth have no influence. A negative size and a null head are refused, not read.
TEST(ImporterBaseTest, CheckVersionLooksAtTheFirstTwelveBytes) {
    const struct {
        const char* what;
        const char* head;
        int size;
        bool expected;
    } cases[] = {
        {"11 bytes of the text", "Version 0.93", 11, false},
        {"exactly 12", "Version 0.93", 12, true},
        {"18 bytes starting with it", "Version 0.93\nQueue", 18, true},
        {"another twelfth byte", "Version 0.94\n", 13, false},
        {"another first byte", "version 0.93", 12, false},
        {"negative size", "Version 0.93", -1, false},
        {"null head", nullptr, 12, false},
    };
    // One importer serves all cases, so a refused head must not affect the check that follows it.
    RecordingImporter importer;
    for (const auto& c : cases) EXPECT_EQ(importer.checkVersion(c.head, c.size), c.expected) << c.what;
}

// The scale goes to setting 2011 and the rest get fixed defaults.
TEST(ImporterBaseTest, InitImportSettingsWritesTheScaleAndTheDefaults) {
    RecordingImporter importer;
    ParamSet settings;
    // Set beforehand to show that the defaults overwrite an existing value: 2007 must read false
    // afterwards.
    settings.setBool(2007, true);
    EXPECT_TRUE(importer.initImportSettings(&settings, 42.5));
    EXPECT_EQ(settings.getReal(2011), 42.5);
    EXPECT_EQ(settings.getInt(2005), 1);
    for (const int64_t id : {2007, 2008, 2009}) {
        // A missing setting would also read as false, so found is needed to prove that the value
        // was really written.
        bool found = false;
        EXPECT_FALSE(settings.getBool(id, &found));
        EXPECT_TRUE(found) << id;
    }
    // Having no settings to fill counts as success.
    EXPECT_TRUE(importer.initImportSettings(nullptr, 1.0));
}

// The name is what the table is searched by; the red value tells records of the same name apart.
MaterialRecord namedMaterial(const std::string& name, float red) {
    MaterialRecord record;
    record.name = name;
    record.diffuse = {red, 0.5f, 0.5f};
    return record;
}

// The steps build on each other: each works on the table and context that the steps before it left
// behind.
TEST(ImporterBaseTest, SetMaterialFindsTheFirstRecordOfAName) {
    MaterialTable table;
    std::map<std::string, std::string> built;
    // Each context appends its own "Default" record, so two contexts on one table leave two of
    // them, at 0 and 1. That duplicate lets a later step show that the search stops at the first
    // match.
    BuildContext first(&table, &built);
    BuildContext second(&table, &built);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[1].name, "Default");
    EXPECT_EQ(second.materialIndex, 1u);

    const struct {
        const char* what;
        MaterialRecord record;
        uint32_t index;
        size_t tableSize;
    } steps[] = {
        {"a new name is appended", namedMaterial("Stem_Green", 0.1f), 2, 3},
        {"a known name with another colour keeps the entry", namedMaterial("Stem_Green", 0.9f), 2, 3},
        {"Default is found at 0", namedMaterial("Default", 0.2f), 0, 3},
        {"another new name", namedMaterial("Leaf", 0.3f), 3, 4},
    };
    for (const auto& step : steps) {
        // The index points at the table's entry while the context keeps the record just passed in.
        // For a known name in another colour the two therefore differ.
        first.setMaterial(step.record);
        EXPECT_EQ(first.materialIndex, step.index) << step.what;
        EXPECT_EQ(table.size(), step.tableSize) << step.what;
        // The context carries the record as handed over, every field.
        EXPECT_EQ(compareRecords(Record("m").material(first.material), Record("m").material(step.record)), "")
            << step.what;
    }
    // The second "Stem_Green" had red 0.9, but the entry keeps the 0.1 it was first stored with.
    EXPECT_EQ(table[2].diffuse.r, 0.1f);
}

TEST(ImporterBaseTest, CreatePathFromPointsHandsOneSegmentToCreateSpline) {
    Matrix4 m;
    m.setRow(3, Vector(1, 2, 3));
    const struct {
        const char* what;
        std::vector<Vector> points;
        bool closed;
        std::vector<double> parameters;
    } cases[] = {
        {"three points", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, true, {0.0, 0.5, 1.0}},
        {"one point sits at 0", {{4, 5, 6}}, false, {0.0}},
        {"no point gives one empty segment", {}, false, {}},
    };
    for (const auto& c : cases) {
        RecordingImporter importer;
        EXPECT_EQ(importer.createPathFromPoints("P", true, m, 1, c.closed, 5, c.points), "P") << c.what;
        Record expected("createSpline");
        expected.text("P").flag(true).matrix(m).integer(1).integer(5);
        // The closed flag is expected on the one segment, not among the arguments of the call. An
        // empty point list still produces that segment, with a count of 0.
        expected.text("spline").integer(1).integer(static_cast<int64_t>(c.points.size())).flag(c.closed);
        expected.integer(static_cast<int64_t>(c.points.size()));
        for (size_t i = 0; i < c.points.size(); ++i) expected.real(c.parameters[i]).vector(c.points[i]);
        ASSERT_EQ(importer.records.size(), 1u) << c.what;
        EXPECT_EQ(compareRecords(importer.records[0], expected), "") << c.what;
    }
    // An empty answer from createSpline must come back unchanged, so that the caller can see the
    // failure.
    RecordingImporter failing;
    failing.answers["P"] = "";
    EXPECT_EQ(failing.createPathFromPoints("P", false, m, 0, false, 0, {{0, 0, 0}}), "");
}

// A later pair for a known name still returns true but does not replace the first. A pair with an
// empty half returns false and stores nothing.
TEST(ImporterBaseTest, RegisterNameKeepsTheFirstNonEmptyPair) {
    RecordingImporter importer;
    const struct {
        const char* structName;
        const char* created;
        bool result;
    } steps[] = {
        {"A", "", false}, {"", "x", false}, {"A", "A_2", true}, {"A", "A_3", true}, {"B", "B", true},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(importer.registerName(step.structName, step.created), step.result)
            << step.structName << " " << step.created;
    }
    // "A" maps to "A_2": the refused empty pair before it did not take the place, and "A_3" came
    // too late.
    const std::map<std::string, std::string> expected{{"A", "A_2"}, {"B", "B"}};
    EXPECT_EQ(importer.registeredNames, expected);
}

// Hidden is true if either the context or the struct's own Hide says so. Smooth needs a primitive
// type other than "Undefined" and no Flat. A struct without a Primitive block reports the type
// "Undefined".
TEST(ImporterBaseTest, MakeComponentInfoTakesTheStructAndItsContext) {
    MaterialTable table;
    std::map<std::string, std::string> built;
    BuildContext visible(&table, &built);
    // Differs from the visible context in this one flag, so a difference in the result can come
    // from nothing else.
    BuildContext hidden = visible;
    hidden.hidden = true;
    Matrix4 m;
    m.setRow(3, Vector(7, 8, 9));
    // Written in hexadecimal, the two words must be read as 3 and 16.
    const std::string words = "Switch {\n0x0003,0x10\n}\n";
    const struct {
        const char* what;
        std::string body;
        const BuildContext* context;
        bool hidden;
        const char* primitiveType;
        bool smooth;
    } cases[] = {
        {"hidden context", "Name \"A\"\n", &hidden, true, "Undefined", false},
        {"own Hide flag", "Name \"A\"\nHide\n", &visible, true, "Undefined", false},
        {"visible", "Name \"A\"\n", &visible, false, "Undefined", false},
        {"Undefined is never smooth", "Name \"A\"\nPrimitive {\nType \"Undefined\"\n}\n", &visible, false, "Undefined",
         false},
        {"a primitive is smooth", "Name \"A\"\nPrimitive {\nType \"Sphere\"\n}\n", &visible, false, "Sphere", true},
        {"unless it is Flat", "Name \"A\"\nPrimitive {\nType \"Sphere\"\nFlat\n}\n", &visible, false, "Sphere", false},
    };
    for (const auto& c : cases) {
        // Existence and switch words are added to every body, so each case also checks that they
        // are read next to the fields it varies. The first two Existence numbers become the low
        // and high values.
        const Struct object = test::structFrom(c.body + "Existence 0.25,0.75,\"id\",0,1\n" + words);
        ComponentInfo expected;
        expected.hidden = c.hidden;
        expected.existenceLow = 0.25;
        expected.existenceHigh = 0.75;
        expected.name = "A";
        expected.transform = m;
        expected.switchWords = {3, 16};
        expected.primitiveType = c.primitiveType;
        expected.smooth = c.smooth;
        EXPECT_EQ(compareRecords(Record("i").info(makeComponentInfo(object, *c.context, m)),
                                 Record("i").info(expected)),
                  "")
            << c.what;
    }
}

}  // namespace
}  // namespace sylvo
