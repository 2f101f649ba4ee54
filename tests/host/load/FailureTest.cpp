// Starts where something fails: a refused registration, a blank resource, a
// failed allocation, damaged resources.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "PluginHarness.h"

namespace {

using F = host::RegisterFunction;
// Expected on the console even in starts that fail later, such as one with a refused About
// command.
const std::string kBanner = "// Sylvo 5.0 (Sep 14 2012) loaded.";

// Looks among the registrations the host kept, so false can mean either refused or never tried.
bool accepted(const PluginHarness& h, F function, int32_t id) { return h.host.registry.find(function, id) != nullptr; }

// Searches the log of calls, which holds refused ones too. False therefore means that the plug-in
// never tried this registration.
bool called(const PluginHarness& h, F function, int32_t id) {
    const auto& log = h.host.registry.log();
    return std::any_of(log.begin(), log.end(), [&](const host::RegistrationCall& c) {
        return c.function == function && c.id == id;
    });
}

// The plug-in (as opposed to description and library) registrations of rows
// 1 to 11, with the row each belongs to.
struct RowEntry {
    int row;
    F function;
    int32_t id;
};
// Row 1 has two entries, a data type and its GUI. Row 3 is represented by command 1011969 alone;
// the separators are tested on their own.
const RowEntry kRowEntries[] = {
    {1, F::CustomDataTypePlugin, 1010405}, {1, F::CustomGuiPlugin, 1010406}, {2, F::TagPlugin, 1011272},
    {3, F::CommandPlugin, 1011969},        {4, F::ObjectPlugin, 1009761},    {5, F::ObjectPlugin, 1009762},
    {6, F::ObjectPlugin, 1011514},         {7, F::ObjectPlugin, 1010598},    {8, F::ObjectPlugin, 1011291},
    {9, F::ObjectPlugin, 1011500},         {10, F::ObjectPlugin, 1015132},   {11, F::TagPlugin, 1019021},
};

struct RefusedRow {
    int row;
    F function;
    int32_t id;
    const char* label;
};
// Row 1 comes three times because a refusal of its data type, its library or its GUI gives the
// same label in the error line. The library has no entry in kRowEntries, so its refusal is seen
// through the GUI that goes missing.
const RefusedRow kRefusedRows[] = {
    {1, F::CustomDataTypePlugin, 1010405, "CurveDataType"},
    {1, F::InstallLibrary, 1010406, "CurveDataType"},
    {1, F::CustomGuiPlugin, 1010406, "CurveDataType"},
    {2, F::TagPlugin, 1011272, "SylvoTag"},
    {3, F::CommandPlugin, 1011969, "Commands"},
    {4, F::ObjectPlugin, 1009761, "BranchObject"},
    {5, F::ObjectPlugin, 1009762, "PhyllotaxisObject"},
    {6, F::ObjectPlugin, 1011514, "VariationObject"},
    {7, F::ObjectPlugin, 1010598, "HydraObject"},
    {8, F::ObjectPlugin, 1011291, "CurvatureSpline"},
    {9, F::ObjectPlugin, 1011500, "TropismObject"},
    {10, F::ObjectPlugin, 1015132, "DeviationObject"},
    {11, F::TagPlugin, 1019021, "SGrassTag"},
};

TEST(Failure, ARefusedRowCostsOnlyThatRow) {
    for (const RefusedRow& r : kRefusedRows) {
        SCOPED_TRACE(std::string(host::functionName(r.function)) + " " + std::to_string(r.id));
        PluginHarness h;
        h.host.registry.fail(r.function, r.id);
        EXPECT_TRUE(h.openAndStart());
        EXPECT_EQ(h.host.recorder.debug, std::vector<std::string>{std::string("Sylvo Error: no ") + r.label});
        EXPECT_EQ(h.host.recorder.console, std::vector<std::string>{kBanner});
        // With InstallLibrary 1010406 refused, the data type 1010405 is expected to stay and the
        // GUI 1010406 to be absent. With the data type itself refused, both entries of row 1 are
        // expected to be absent.
        for (const RowEntry& e : kRowEntries) {
            // Row 1 keeps its data type when only the GUI side is refused.
            const bool kept = e.row != r.row || (e.function == F::CustomDataTypePlugin && r.function != e.function);
            EXPECT_EQ(accepted(h, e.function, e.id), kept) << "row " << e.row;
        }
        // These two lie outside the eleven rows and are registered after them, so finding them
        // shows that the start ran on past the refused row.
        EXPECT_TRUE(accepted(h, F::CommandPlugin, 1011502));
        EXPECT_TRUE(accepted(h, F::SceneLoaderPlugin, 1009919));
    }
}

TEST(Failure, ARefusedLibraryRegistersNoGui) {
    PluginHarness h;
    h.host.registry.fail(F::InstallLibrary, 1010406);
    EXPECT_TRUE(h.openAndStart());
    // Asks the log and not the kept entries, because the GUI must not even be offered once its
    // library is refused.
    EXPECT_FALSE(called(h, F::CustomGuiPlugin, 1010406));
}

struct BlankRow {
    int32_t resource;
    F function;
    int32_t id;
};
// Each row is paired with the string resource that holds its name. Row 3 is absent because a blank
// command name does not leave the command out; that has its own test below.
const BlankRow kBlankRows[] = {
    {10028, F::CustomDataTypePlugin, 1010405}, {10008, F::TagPlugin, 1011272},    {10000, F::ObjectPlugin, 1009761},
    {10001, F::ObjectPlugin, 1009762},         {10007, F::ObjectPlugin, 1011514}, {10003, F::ObjectPlugin, 1010598},
    {10002, F::ObjectPlugin, 1011291},         {10005, F::ObjectPlugin, 1011500}, {10006, F::ObjectPlugin, 1015132},
    {10026, F::TagPlugin, 1019021},
};

TEST(Failure, ABlankNameLeavesTheRowOutSilently) {
    for (const BlankRow& b : kBlankRows) {
        SCOPED_TRACE(b.resource);
        PluginHarness h;
        h.host.controls.stringOverrides[b.resource] = "";
        EXPECT_TRUE(h.openAndStart());
        EXPECT_FALSE(called(h, b.function, b.id));
        // Unlike a refused registration, a blank name gives no error line.
        EXPECT_TRUE(h.host.recorder.debug.empty());
        // A blank name stops row 1 before its first step, so neither the description nor the GUI
        // is tried. A refused GUI, by contrast, leaves the data type in place.
        if (b.resource == 10028) {
            EXPECT_FALSE(called(h, F::Description, 1010405));
            EXPECT_FALSE(called(h, F::CustomGuiPlugin, 1010406));
        }
    }
}

TEST(Failure, BlankCommandNamesAreRegisteredAsTheyStand) {
    PluginHarness h;
    h.host.controls.stringOverrides[10014] = "";
    h.host.controls.stringOverrides[10011] = "";
    EXPECT_TRUE(h.openAndStart());
    // The prefix does not come from the string resource, so a blank resource still leaves a name
    // that is not empty and the command is registered.
    EXPECT_EQ(h.host.registry.find(F::CommandPlugin, 1011969)->call.name, "#$07");
    EXPECT_EQ(h.host.registry.find(F::CommandPlugin, 1011502)->call.name, "#$05");
}

TEST(Failure, ARefusedAboutCommandEndsTheStartAfterTheBanner) {
    PluginHarness h;
    h.host.registry.fail(F::CommandPlugin, 1011502);
    // The About command is the one command whose refusal fails the whole start. The loader and its
    // description come later and are never tried.
    EXPECT_FALSE(h.openAndStart());
    EXPECT_EQ(h.host.recorder.console, std::vector<std::string>{kBanner});
    EXPECT_FALSE(called(h, F::SceneLoaderPlugin, 1009919));
    EXPECT_FALSE(called(h, F::Description, 1011638));
}

TEST(Failure, ABlankLoaderNameFailsTheStartAfterEverythingElse) {
    PluginHarness h;
    h.host.controls.stringOverrides[10009] = "";
    EXPECT_FALSE(h.openAndStart());
    // The loader comes last, so what was registered before it stays in place although the start
    // answers false.
    EXPECT_TRUE(accepted(h, F::CommandPlugin, 1011502));
    EXPECT_TRUE(accepted(h, F::TagPlugin, 1019021));
    EXPECT_FALSE(called(h, F::SceneLoaderPlugin, 1009919));
    EXPECT_TRUE(h.host.recorder.debug.empty());
}

TEST(Failure, ARefusedLoaderDescriptionIsReportedAndTheLoaderRegistered) {
    PluginHarness h;
    h.host.registry.fail(F::Description, 1011638);
    EXPECT_TRUE(h.openAndStart());
    // This report goes to the console after the banner, not to the debug output where failed rows
    // are reported.
    EXPECT_EQ(h.host.recorder.console, (std::vector<std::string>{kBanner, " ! Fsyvimport "}));
    EXPECT_TRUE(accepted(h, F::SceneLoaderPlugin, 1009919));
}

TEST(Failure, ARefusedLoaderFailsTheStart) {
    PluginHarness h;
    h.host.registry.fail(F::SceneLoaderPlugin, 1009919);
    EXPECT_FALSE(h.openAndStart());
}

TEST(Failure, WithoutTheStatusProgressTheStartGoesOnAndTheEndFreesNothing) {
    PluginHarness h;
    h.host.allocator.failLabel("StatusProgress");
    EXPECT_TRUE(h.openAndStart());
    EXPECT_TRUE(h.host.recorder.debug.empty());
    // Counted after the start, so that only what the end action releases can change the number.
    const uint64_t releases = h.host.allocator.releases();
    // Ends the library without closing it, since closing also destroys the registered objects and
    // would add releases of its own.
    h.loader.end(h.library);
    EXPECT_EQ(h.host.allocator.releases(), releases);
}

// No allocation failure may hand the host a null class.
bool nullClassOffered(const PluginHarness& h) {
    const auto& log = h.host.registry.log();
    // The registry notes the reason for a refusal in the logged call, so a null class shows up
    // here although it was never kept.
    return std::any_of(log.begin(), log.end(), [](const host::RegistrationCall& c) { return c.refusal == "no class"; });
}

TEST(Failure, AnAboutCommandThatCannotBeMadeFailsTheStart) {
    PluginHarness h;
    // The count is the number of allocations let through first. Separators 1011610, 1011611 and
    // 1011612 share this label and use up the three, so the fourth, for 1011502, fails.
    h.host.allocator.failLabel("AboutCommand", 3);  // the three separators come first
    EXPECT_FALSE(h.openAndStart());
    EXPECT_FALSE(called(h, F::CommandPlugin, 1011502));
    EXPECT_TRUE(accepted(h, F::CommandPlugin, 1011612));
    EXPECT_FALSE(nullClassOffered(h));
}

TEST(Failure, ADocsCommandThatCannotBeMadeFailsItsRowOnly) {
    PluginHarness h;
    h.host.allocator.failLabel("DocsCommand");
    EXPECT_TRUE(h.openAndStart());
    EXPECT_EQ(h.host.recorder.debug, std::vector<std::string>{"Sylvo Error: no Commands"});
    // The command is never offered because its object could not be made, while separator 1011610,
    // registered through the same function, is unaffected.
    EXPECT_FALSE(called(h, F::CommandPlugin, 1011969));
    EXPECT_TRUE(accepted(h, F::CommandPlugin, 1011610));
    EXPECT_FALSE(nullClassOffered(h));
}

TEST(Failure, ASeparatorThatCannotBeMadeIsLeftOut) {
    PluginHarness h;
    // Without a count only the first allocation with this label fails. That is separator 1011610;
    // 1011611 and the About command are still made.
    h.host.allocator.failLabel("AboutCommand");
    EXPECT_TRUE(h.openAndStart());
    EXPECT_FALSE(called(h, F::CommandPlugin, 1011610));
    EXPECT_TRUE(accepted(h, F::CommandPlugin, 1011611));
    EXPECT_TRUE(h.host.recorder.debug.empty());
    EXPECT_FALSE(nullClassOffered(h));
}

TEST(Failure, ARefusedSeparatorIsIgnored) {
    for (int32_t id : {1011610, 1011611, 1011612}) {
        SCOPED_TRACE(id);
        PluginHarness h;
        h.host.registry.fail(F::CommandPlugin, id);
        EXPECT_TRUE(h.openAndStart());
        EXPECT_TRUE(h.host.recorder.debug.empty());
        // Rows 3 and 4 are checked to show that the start carried on after the refused separator.
        EXPECT_TRUE(accepted(h, F::CommandPlugin, 1011969));
        EXPECT_TRUE(accepted(h, F::ObjectPlugin, 1009761));
    }
}

TEST(Failure, ClassesThatCannotBeMadeFailTheirRow) {
    // Both classes belong to row 1, so the two failures give the same error line.
    const std::pair<const char*, const char*> cases[] = {
        {"CurveDataTypeClass", "Sylvo Error: no CurveDataType"},
        {"CurveGuiData", "Sylvo Error: no CurveDataType"},
    };
    for (const auto& [label, line] : cases) {
        SCOPED_TRACE(label);
        PluginHarness h;
        h.host.allocator.failLabel(label);
        EXPECT_TRUE(h.openAndStart());
        EXPECT_EQ(h.host.recorder.debug, std::vector<std::string>{line});
        EXPECT_FALSE(nullClassOffered(h));
    }
}

// Damaged copies of the resource folder.
struct DamagedStrings {
    const char* name;
    void (*damage)(const PluginCopy&);
};
// Four ways to spoil the table: no file, no header line, a value without quotes, and an id given
// twice. Each has to stop the load at the same step.
const DamagedStrings kDamagedStrings[] = {
    {"missing", [](const PluginCopy& c) { std::filesystem::remove(c.res() / "strings.txt"); }},
    {"no header", [](const PluginCopy& c) { c.write("res/strings.txt", "10000 \"Branch\"\n"); }},
    {"unquoted", [](const PluginCopy& c) { c.write("res/strings.txt", "sylvo-strings 1\n10000 Branch\n"); }},
    {"duplicate id", [](const PluginCopy& c) {
         c.write("res/strings.txt", "sylvo-strings 1\n10000 \"a\"\n10000 \"b\"\n");
     }},
};

TEST(Failure, WithoutAReadableStringTableTheLoadStops) {
    for (const DamagedStrings& d : kDamagedStrings) {
        SCOPED_TRACE(d.name);
        // Declared before the harness and so destroyed after it: the folder outlives the library
        // that was loaded from it.
        PluginCopy copy;
        d.damage(copy);
        PluginHarness h;
        EXPECT_FALSE(h.openAndStart(copy.library()));
        const auto& steps = h.host.recorder.loadSteps;
        // Message 1 loads the resources. Its answer of -1 is the last step recorded, so the start
        // action is never sent and the registry log stays empty.
        EXPECT_EQ(steps.back(), "message 1 = -1");
        EXPECT_TRUE(h.host.registry.log().empty());
        h.close();
        EXPECT_EQ(h.host.allocator.liveBlocks(), 0u);
    }
}

TEST(Failure, AMissingDescriptionFailsItsRow) {
    PluginCopy copy;
    std::filesystem::remove(copy.res() / "description" / "Obranch.desc");
    // This file exists but names a different description, and its row fails just as the row with
    // the missing file does.
    copy.write("res/description/Otropism.desc", "sylvo-description 1\nname Odeviation\n");
    PluginHarness h;
    EXPECT_TRUE(h.openAndStart(copy.library()));
    EXPECT_EQ(h.host.recorder.debug,
              (std::vector<std::string>{"Sylvo Error: no BranchObject", "Sylvo Error: no TropismObject"}));
}

TEST(Failure, AMissingIconGivesAnEmptyBitmap) {
    PluginCopy copy;
    std::filesystem::remove(copy.res() / "icons" / "hydra.tif");
    // The size line says 2 by 1, but the pixel rows that follow are two and one characters long,
    // so the icon cannot be read as declared.
    copy.write("res/icons/branch.tif", "sylvo-icon 1\nsize 2 1\npixels\n..\n.\n");
    PluginHarness h;
    EXPECT_TRUE(h.openAndStart(copy.library()));
    EXPECT_TRUE(h.host.recorder.debug.empty());
    for (int32_t id : {1010598, 1009761}) {
        const host::Registration* e = h.host.registry.find(F::ObjectPlugin, id);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->icon.width, 0);
        // An icon is still handed over with the registration, only with a width of 0. A missing or
        // damaged icon therefore costs neither the row nor an error line.
        EXPECT_TRUE(e->call.icon.has_value());
    }
}

}  // namespace
