// The curve data type of the loaded plug-in library, used by the host
// through the registered class alone.
#include <gtest/gtest.h>

#include "ContainerStorage.h"
#include "PluginHarness.h"
#include "c4d/CustomDataTypeClass.h"
#include "c4d/CustomGuiData.h"

namespace {

constexpr int32_t kCurveType = 1010405;
constexpr int32_t kCurveGui = 1010406;
constexpr c4d::Long kParameter = 5000;

c4d::DescID sub(c4d::Long id) { return c4d::DescID(c4d::DescLevel(kParameter), c4d::DescLevel(id)); }

TEST(CurveTypeLoaded, TheStartRegistersTheTypeAndItsEditorGui) {
    PluginHarness h;
    ASSERT_TRUE(h.openAndStart());
    const host::Registration* type = h.host.registry.find(host::RegisterFunction::CustomDataTypePlugin, kCurveType);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->call.diskLevel, 3);
    EXPECT_EQ(type->call.info, 7);
    EXPECT_STREQ(h.host.dataType(kCurveType)->GetResourceSym(), "CURVE");

    const host::Registration* gui = h.host.registry.find(host::RegisterFunction::CustomGuiPlugin, kCurveGui);
    ASSERT_NE(gui, nullptr);
    auto* editor = static_cast<c4d::CustomGuiData*>(gui->classObject);
    EXPECT_EQ(editor->GetId(), kCurveGui);
    EXPECT_STREQ(editor->GetResourceSym(), "CURVE");
    const c4d::Long* shown = nullptr;
    ASSERT_EQ(editor->GetResourceDataType(shown), 1);
    EXPECT_EQ(shown[0], kCurveType);
    EXPECT_EQ(editor->Alloc(c4d::BaseContainer()), nullptr);
    editor->Free(nullptr, nullptr);
}

TEST(CurveTypeLoaded, ACurveMadeByTheHostIsStoredAndReadBack) {
    PluginHarness h;
    ASSERT_TRUE(h.openAndStart());
    c4d::CustomDataTypeClass* type = h.host.dataType(kCurveType);
    ASSERT_NE(type, nullptr);
    c4d::BaseObject* object = h.host.allocObject(c4d::Onull);
    {
        c4d::CustomDataType* made = type->AllocData();
        ASSERT_NE(made, nullptr);
        c4d::GeData value;
        ASSERT_TRUE(value.SetCustomDataType(type, *made));
        type->FreeData(made);
        object->GetDataInstance()->SetData(kParameter, value);
    }
    ASSERT_TRUE(object->SetParameter(sub(1000), c4d::GeData(c4d::String("u*x")), c4d::DESCFLAGS_SET_0));
    ASSERT_TRUE(object->SetParameter(sub(1201), c4d::GeData(0.25), c4d::DESCFLAGS_SET_0));
    ASSERT_TRUE(object->SetParameter(sub(1212), c4d::GeData(c4d::Long(3)), c4d::DESCFLAGS_SET_0));
    const c4d::BaseContainer& stored = *object->GetDataInstance();

    c4d::HyperFile out;
    ASSERT_TRUE(host::writeContainer(h.host, stored, out));
    c4d::HyperFile in(out.GetBytes().data(), out.GetBytes().size());
    c4d::BaseContainer read;
    ASSERT_TRUE(host::readContainer(h.host, in, read));

    // Written again, the read container gives the same bytes.
    c4d::HyperFile again;
    ASSERT_TRUE(host::writeContainer(h.host, read, again));
    EXPECT_EQ(again.GetBytes(), out.GetBytes());
    c4d::BaseObject* copy = h.host.allocObject(c4d::Onull);
    *copy->GetDataInstance() = read;
    for (c4d::Long id : {1000, 1001, 1002, 1201, 1202, 1211, 1212}) {
        SCOPED_TRACE(id);
        c4d::GeData a, b;
        ASSERT_TRUE(object->GetParameter(sub(id), a, c4d::DESCFLAGS_GET_0));
        ASSERT_TRUE(copy->GetParameter(sub(id), b, c4d::DESCFLAGS_GET_0));
        EXPECT_TRUE(a == b);
    }
    c4d::GeData expression;
    ASSERT_TRUE(copy->GetParameter(sub(1000), expression, c4d::DESCFLAGS_GET_0));
    EXPECT_EQ(expression.GetString(), c4d::String("u*x"));
    h.host.freeAtom(copy);
    h.host.freeAtom(object);
}

TEST(CurveTypeLoaded, UnloadingFreesTheValuesTheHostHolds) {
    PluginHarness h;
    const auto before = h.host.allocator.liveByLabel();
    ASSERT_TRUE(h.openAndStart());
    c4d::CustomDataTypeClass* type = h.host.dataType(kCurveType);
    c4d::BaseObject* object = h.host.allocObject(c4d::Onull);
    c4d::CustomDataType* made = type->AllocData();
    c4d::GeData value;
    ASSERT_TRUE(value.SetCustomDataType(type, *made));
    type->FreeData(made);
    c4d::BaseContainer nested;
    nested.SetData(1, value);
    object->GetDataInstance()->SetData(kParameter, value);
    object->GetDataInstance()->SetContainer(kParameter + 1, nested);
    object->GetDataInstance()->SetLong(kParameter + 2, 9);
    value = c4d::GeData();
    nested.FlushAll();
    EXPECT_EQ(h.host.allocator.liveBlocks("CurveData"), 2u);

    h.close();
    // The host's own object outlives the library without its curves.
    EXPECT_EQ(h.host.allocator.liveBlocks("CurveData"), 0u);
    EXPECT_EQ(object->GetDataInstance()->GetDataPointer(kParameter), nullptr);
    EXPECT_EQ(object->GetDataInstance()->GetContainer(kParameter + 1).GetDataPointer(1), nullptr);
    EXPECT_EQ(object->GetDataInstance()->GetLong(kParameter + 2), 9);
    h.host.freeAtom(object);
    EXPECT_EQ(h.host.allocator.liveByLabel(), before);
}

}  // namespace
