// The curve editor of the loaded plug-in library, shown by the host's
// attribute manager for a curve parameter of a stand-in object: each edit
// reaches the object's container as the editor's curve.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "HostUserArea.h"
#include "ParameterEditor.h"
#include "PluginHarness.h"
#include "c4d/Description.h"
#include "c4d/GuiIds.h"
#include "c4d/ObjectData.h"

namespace {

constexpr int32_t kCurveType = 1010405;
constexpr int32_t kTestObject = 1099002;
constexpr c4d::Long kParameter = 1304;

int32_t noEntry(int32_t, void*, void*, void*) { return 0; }
c4d::NodeData* makeTestNode() { return new (std::nothrow, "TestNode") c4d::ObjectData; }

// The plug-in started, and a stand-in object whose description declares the
// curve parameter 1304 in degrees, holding the type's default curve.
struct EditorHost : ::testing::Test {
    void SetUp() override {
        folder = std::filesystem::path(testing::TempDir()) / ("sylvo-editor-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder / "res" / "description");
        std::ofstream(folder / "res" / "description" / "Oeditortest.desc")
            << "sylvo-description 1\nname Oeditortest\nCURVE 1304 UNIT 2\n";
        before = h.host.allocator.liveByLabel();
        h.overrideAllStrings();
        ASSERT_TRUE(h.openAndStart());
        c4d::HostContext* owner = h.loader.attach(noEntry, "Test", folder.string());
        ASSERT_TRUE(h.host.registerNodePlugin(owner, host::RegisterFunction::ObjectPlugin, kTestObject, "Test object",
                                              0, makeTestNode, "Oeditortest", nullptr, 0));
        object = h.host.allocObject(kTestObject);
        ASSERT_NE(object, nullptr);
        type = h.host.dataType(kCurveType);
        c4d::CustomDataType* made = type->AllocData();
        c4d::GeData value;
        ASSERT_TRUE(value.SetCustomDataType(type, *made));
        type->FreeData(made);
        object->GetDataInstance()->SetData(kParameter, value);
    }
    void TearDown() override {
        if (object) h.host.freeAtom(object);
        h.close();
        EXPECT_EQ(h.host.allocator.liveByLabel(), before);
        EXPECT_EQ(h.host.liveDialogs(), 0u);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    double stored(c4d::Long sub) {
        c4d::GeData v;
        EXPECT_TRUE(object->GetParameter(c4d::DescID(c4d::DescLevel(kParameter), c4d::DescLevel(sub)), v,
                                         c4d::DESCFLAGS_GET_0));
        return v.GetReal();
    }
    // The object holds the editor's curve as custom data of the curve type.
    void expectStoredIsTheEditors(host::ParameterEditor& editor) {
        const c4d::CustomDataType* held = object->GetDataInstance()->GetCustomDataType(kParameter, kCurveType);
        ASSERT_NE(held, nullptr);
        const c4d::GeData now = editor.gui()->GetData().GetValue();
        EXPECT_EQ(type->Compare(held, now.GetCustomDataType(kCurveType)), 0);
    }

    PluginHarness h;
    std::map<std::string, size_t> before;
    std::filesystem::path folder;
    c4d::BaseObject* object = nullptr;
    c4d::CustomDataTypeClass* type = nullptr;
};

TEST_F(EditorHost, DragsClicksChoicesAndFieldsReachTheObject) {
    host::ParameterEditor editor(h.host, object, kParameter, c4d::LAYOUTMODE_MAXIMIZED);
    ASSERT_TRUE(editor.shown());
    host::HostUserArea* area = editor.dialog()->areaAt(10052);
    ASSERT_NE(area, nullptr);
    area->width = 102;
    area->height = 52;
    // The default curve: ends (0, 0) at (1, 50) and (1, 0) at (100, 50).

    // Dragging the start 10 pixels up: y 10/49.
    h.host.controls.inputScript = {{true, 1, 40, false, false}};
    EXPECT_TRUE(area->press(c4d::BFM_INPUT_MOUSELEFT, 1, 50));
    EXPECT_EQ(editor.messages.size(), 1u);
    EXPECT_DOUBLE_EQ(stored(1201), 10.0 / 49);
    expectStoredIsTheEditors(editor);

    // Ctrl at (26, 11): a knot at u 25/100, v 1 - 10/50, id 3 (the first inner id).
    EXPECT_TRUE(area->press(c4d::BFM_INPUT_MOUSELEFT, 26, 11, c4d::QCTRL));
    EXPECT_EQ(editor.messages.size(), 2u);
    EXPECT_DOUBLE_EQ(stored(1230), 0.25);
    EXPECT_DOUBLE_EQ(stored(1231), 0.8);
    expectStoredIsTheEditors(editor);

    // Fit: values 0 to 0.8, the maximum at 0.8 + 0.08; the minimum 0 already fits.
    h.host.controls.popupChoice = 900035;
    EXPECT_TRUE(area->press(c4d::BFM_INPUT_MOUSERIGHT, 60, 5));
    EXPECT_EQ(editor.messages.size(), 3u);
    EXPECT_DOUBLE_EQ(stored(1002), 0.8 + 0.1 * 0.8);
    EXPECT_DOUBLE_EQ(stored(1001), 0.0);
    expectStoredIsTheEditors(editor);

    EXPECT_TRUE(editor.dialog()->typeReal(10068, -1.0));
    EXPECT_EQ(editor.messages.size(), 4u);
    EXPECT_DOUBLE_EQ(stored(1001), -1.0);
    expectStoredIsTheEditors(editor);
    // The value handed back refreshed the fields, in the unit's format.
    EXPECT_EQ(editor.dialog()->gadget(10068)->value, -1.0);
    EXPECT_EQ(editor.dialog()->gadget(10068)->format, c4d::FORMAT_DEGREE);
    for (const c4d::BaseContainer& m : editor.messages) EXPECT_EQ(m.GetLong(c4d::BFM_ACTION_ID), kParameter);
}

TEST_F(EditorHost, TheMultipleValuesStateIsHandedInAndDrawsOnlyTheBackground) {
    host::ParameterEditor editor(h.host, object, kParameter, c4d::LAYOUTMODE_MINIMIZED, true);
    ASSERT_TRUE(editor.shown());
    host::HostUserArea* area = editor.dialog()->areaAt(10052);
    area->draw();
    ASSERT_EQ(area->commands.size(), 4u);
    EXPECT_EQ(host::printCommand(area->commands[1]), "pen 1017");
}

TEST_F(EditorHost, AnEditorThatCannotBeMadeIsNotShownAndLeavesNothing) {
    for (const char* label : {"CurveGui", "HostDialog"}) {
        SCOPED_TRACE(label);
        const auto blocks = h.host.allocator.liveByLabel();
        // The About command's dialog and its separators' are open all along.
        const size_t dialogs = h.host.liveDialogs();
        h.host.allocator.failLabel(label);
        host::ParameterEditor editor(h.host, object, kParameter, c4d::LAYOUTMODE_MAXIMIZED);
        EXPECT_FALSE(editor.shown());
        EXPECT_EQ(h.host.liveDialogs(), dialogs);
        EXPECT_EQ(h.host.allocator.liveByLabel(), blocks);
        h.host.allocator.clearFailures();
    }
    // Nor is one shown for a parameter the object's description lacks.
    host::ParameterEditor none(h.host, object, kParameter + 1, c4d::LAYOUTMODE_MAXIMIZED);
    EXPECT_FALSE(none.shown());
}

}  // namespace
