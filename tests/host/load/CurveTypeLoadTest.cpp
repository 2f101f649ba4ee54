// The curve data type of the loaded plug-in library, used by the host
// through the registered class alone.
#include <gtest/gtest.h>

#include <utility>

#include "ContainerStorage.h"
#include "ParameterEditor.h"
#include "PluginHarness.h"
#include "c4d/CustomDataTypeClass.h"
#include "c4d/CustomGuiData.h"

namespace {

// The host's side of the curve type is played through: fetch the registered class by its id, let
// it allocate a curve, wrap that in a value and put it into an object's container. objectWithCurve
// does this for the storage tests, which then change single fields by sub-parameter, send the
// container through storedAndReadBack and compare the copy field by field. The other tests cover
// the registration itself and what becomes of held values when the library is unloaded.
constexpr int32_t kCurveType = 1010405;
constexpr int32_t kCurveGui = 1010406;
constexpr c4d::Long kParameter = 5000;

// The first level picks the container entry, the second a field of the curve in it. Point fields
// are at 1200 + 10 * id + field, so 1212 is field 2, the interpolation, of the point with id 1.
c4d::DescID sub(c4d::Long id) { return c4d::DescID(c4d::DescLevel(kParameter), c4d::DescLevel(id)); }

// A new object holding, at kParameter, a curve value made by the type, into
// which `record` (a level-3 record) is read when given; null on failure.
c4d::BaseObject* objectWithCurve(PluginHarness& h, c4d::CustomDataTypeClass* type, const c4d::HyperFile* record = nullptr) {
    c4d::CustomDataType* made = type->AllocData();
    if (!made) return nullptr;
    bool ok = true;
    if (record) {
        // A fresh reader over the record's bytes starts at the beginning and leaves the caller's
        // record untouched.
        c4d::HyperFile in(record->GetBytes().data(), record->GetBytes().size());
        ok = type->ReadData(made, &in, 3);
    }
    c4d::GeData value;
    ok = ok && value.SetCustomDataType(type, *made);
    // Freed on success and failure alike. The value does not need it any more, as it holds a curve
    // of its own.
    type->FreeData(made);
    if (!ok) return nullptr;
    // The caller owns the object and has to free it with freeAtom.
    c4d::BaseObject* object = h.host.allocObject(c4d::Onull);
    object->GetDataInstance()->SetData(kParameter, value);
    return object;
}

// The container as stored and read back by the host; written again, the
// read container must give the same bytes.
c4d::BaseContainer storedAndReadBack(PluginHarness& h, const c4d::BaseContainer& stored) {
    c4d::HyperFile out;
    EXPECT_TRUE(host::writeContainer(h.host, stored, out));
    c4d::HyperFile in(out.GetBytes().data(), out.GetBytes().size());
    c4d::BaseContainer read;
    EXPECT_TRUE(host::readContainer(h.host, in, read));
    c4d::HyperFile again;
    EXPECT_TRUE(host::writeContainer(h.host, read, again));
    // Equal bytes show that reading lost nothing that had been written. A field left out by the
    // first write would go unnoticed here, so the tests also compare the copy with the original
    // object.
    EXPECT_EQ(again.GetBytes(), out.GetBytes());
    return read;
}

TEST(CurveTypeLoaded, TheStartRegistersTheTypeAndItsEditorGui) {
    PluginHarness h;
    ASSERT_TRUE(h.openAndStart());
    const host::Registration* type = h.host.registry.find(host::RegisterFunction::CustomDataTypePlugin, kCurveType);
    ASSERT_NE(type, nullptr);
    // The same level that objectWithCurve hands to ReadData for its records.
    EXPECT_EQ(type->call.diskLevel, 3);
    EXPECT_EQ(type->call.info, 7);
    EXPECT_STREQ(h.host.dataType(kCurveType)->GetResourceSym(), "CURVE");

    const host::Registration* gui = h.host.registry.find(host::RegisterFunction::CustomGuiPlugin, kCurveGui);
    ASSERT_NE(gui, nullptr);
    auto* editor = static_cast<c4d::CustomGuiData*>(gui->classObject);
    EXPECT_EQ(editor->GetId(), kCurveGui);
    EXPECT_STREQ(editor->GetResourceSym(), "CURVE");
    const c4d::Long* shown = nullptr;
    // The count is the return value and the list comes back through `shown`; the count is asserted
    // before the first entry is read.
    ASSERT_EQ(editor->GetResourceDataType(shown), 1);
    EXPECT_EQ(shown[0], kCurveType);
    // The About command's dialog and its separators' are open all along.
    const size_t dialogs = h.host.liveDialogs();
    c4d::CDialog* made = editor->Alloc(c4d::BaseContainer());
    host::HostDialog* dialog = h.host.dialogOf(made);
    ASSERT_NE(dialog, nullptr);
    // Free needs both the dialog and its GUI. With either one null it must do nothing, so after
    // these two calls the new dialog is still counted, and only the full pair below removes it.
    editor->Free(nullptr, host::customGuiOf(*dialog));
    editor->Free(made, nullptr);
    EXPECT_EQ(h.host.liveDialogs(), dialogs + 1);
    editor->Free(made, host::customGuiOf(*dialog));
    EXPECT_EQ(h.host.liveDialogs(), dialogs);
}

TEST(CurveTypeLoaded, ACurveMadeByTheHostIsStoredAndReadBack) {
    PluginHarness h;
    ASSERT_TRUE(h.openAndStart());
    c4d::CustomDataTypeClass* type = h.host.dataType(kCurveType);
    ASSERT_NE(type, nullptr);
    c4d::BaseObject* object = objectWithCurve(h, type);
    ASSERT_NE(object, nullptr);
    // One field of each sort is changed from its default: the expression, the start point's value
    // (1201) and the end point's interpolation (1212).
    ASSERT_TRUE(object->SetParameter(sub(1000), c4d::GeData(c4d::String("u*x")), c4d::DESCFLAGS_SET_0));
    ASSERT_TRUE(object->SetParameter(sub(1201), c4d::GeData(0.25), c4d::DESCFLAGS_SET_0));
    ASSERT_TRUE(object->SetParameter(sub(1212), c4d::GeData(c4d::Long(3)), c4d::DESCFLAGS_SET_0));

    c4d::BaseObject* copy = h.host.allocObject(c4d::Onull);
    *copy->GetDataInstance() = storedAndReadBack(h, *object->GetDataInstance());
    for (c4d::Long id : {1000, 1001, 1002, 1201, 1202, 1211, 1212}) {
        SCOPED_TRACE(id);
        c4d::GeData a, b;
        ASSERT_TRUE(object->GetParameter(sub(id), a, c4d::DESCFLAGS_GET_0));
        ASSERT_TRUE(copy->GetParameter(sub(id), b, c4d::DESCFLAGS_GET_0));
        // Object and copy must agree exactly, with no tolerance, since the stored reals have to
        // come back unchanged.
        EXPECT_TRUE(a == b);
    }
    c4d::GeData expression;
    ASSERT_TRUE(copy->GetParameter(sub(1000), expression, c4d::DESCFLAGS_GET_0));
    // Checked against the text itself, because the loop above would also pass if setting the
    // expression had had no effect on either object.
    EXPECT_EQ(expression.GetString(), c4d::String("u*x"));
    h.host.freeAtom(copy);
    h.host.freeAtom(object);
}

// A free inner point (id 2) at (0.2, 0.5) with handles at (0.15, 0.4) and
// (0.25, 0.6) between corner end points at value 0, expression "x".
void writeCornerEndsAndAFreePoint(c4d::HyperFile& hf) {
    // The point count comes first; each point is then an id, six reals and a kind, and the curve's
    // own fields follow the last point. ReadData takes the fields in this order.
    hf.WriteLong(3);
    // Each row is x and value, then the incoming and the outgoing handle, both as absolute
    // positions.
    const double points[3][6] = {{0, 0, 0, 0, 0, 0}, {0.2, 0.5, 0.15, 0.4, 0.25, 0.6}, {1, 0, 1, 0, 1, 0}};
    // Points are written from left to right, but the ends have ids 0 and 1, so the inner point in
    // the middle has id 2. Kind 0 is a corner, 3 a free point.
    const c4d::Long ids[3] = {0, 2, 1}, kinds[3] = {0, 3, 0};
    for (int i = 0; i < 3; ++i) {
        hf.WriteLong(ids[i]);
        for (double v : points[i]) hf.WriteReal(v);
        hf.WriteLong(kinds[i]);
    }
    hf.WriteString(c4d::String("x"));
    hf.WriteReal(1.0);
    hf.WriteReal(0.0);
    hf.WriteLong(0);
}

// Made smooth, the start point's handle reaches a third of the way to the
// inner point; stored and read back, the inner point is still there.
TEST(CurveTypeLoaded, ACurveWhoseStartWasMadeSmoothKeepsItsInnerPointWhenStored) {
    PluginHarness h;
    ASSERT_TRUE(h.openAndStart());
    c4d::CustomDataTypeClass* type = h.host.dataType(kCurveType);
    ASSERT_NE(type, nullptr);
    c4d::HyperFile record;
    writeCornerEndsAndAFreePoint(record);
    c4d::BaseObject* object = objectWithCurve(h, type, &record);
    ASSERT_NE(object, nullptr);
    // 1202 is the interpolation of the start point, and 1 makes it smooth.
    ASSERT_TRUE(object->SetParameter(sub(1202), c4d::GeData(c4d::Long(1)), c4d::DESCFLAGS_SET_0));

    c4d::BaseObject* copy = h.host.allocObject(c4d::Onull);
    *copy->GetDataInstance() = storedAndReadBack(h, *object->GetDataInstance());
    c4d::GeData kind;
    ASSERT_TRUE(copy->GetParameter(sub(1202), kind, c4d::DESCFLAGS_GET_0));
    EXPECT_EQ(kind.GetLong(), 1);
    // The start's outgoing handle, and every field of the inner point.
    const std::pair<c4d::Long, double> reals[] = {{1205, 0.2 / 3.0}, {1220, 0.2},  {1221, 0.5},  {1223, -0.05},
                                                  {1224, -0.1},      {1225, 0.05}, {1226, 0.1}};
    // Sub-parameters give handles relative to their point, unlike the record: the inner point's
    // incoming handle at (0.15, 0.4) reads as 0.15 - 0.2 = -0.05 and 0.4 - 0.5 = -0.1. Fields go
    // by id, so the inner point is at 1220 although it is second in the record.
    for (const auto& [id, expected] : reals) {
        SCOPED_TRACE(id);
        c4d::GeData a, b;
        ASSERT_TRUE(object->GetParameter(sub(id), a, c4d::DESCFLAGS_GET_0));
        ASSERT_TRUE(copy->GetParameter(sub(id), b, c4d::DESCFLAGS_GET_0));
        EXPECT_EQ(b.GetType(), c4d::DA_REAL);
        // A difference such as 0.15 - 0.2 is not exactly -0.05 in doubles, hence the tolerance;
        // object and copy must still be identical.
        EXPECT_NEAR(b.GetReal(), expected, 1e-15);
        EXPECT_TRUE(a == b);
    }
    c4d::GeData innerKind;
    ASSERT_TRUE(copy->GetParameter(sub(1222), innerKind, c4d::DESCFLAGS_GET_0));
    EXPECT_EQ(innerKind.GetLong(), 3);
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
    // The test lets go of its own two holders, so what stays alive belongs to the object: one
    // curve directly in its container and one inside the nested container.
    value = c4d::GeData();
    nested.FlushAll();
    EXPECT_EQ(h.host.allocator.liveBlocks("CurveData"), 2u);

    // Closed on purpose while the object still holds both curves.
    h.close();
    // The host's own object outlives the library without its curves.
    EXPECT_EQ(h.host.allocator.liveBlocks("CurveData"), 0u);
    EXPECT_EQ(object->GetDataInstance()->GetDataPointer(kParameter), nullptr);
    // The nested container must be cleared as well as the top level, while the plain number beside
    // it stays.
    EXPECT_EQ(object->GetDataInstance()->GetContainer(kParameter + 1).GetDataPointer(1), nullptr);
    EXPECT_EQ(object->GetDataInstance()->GetLong(kParameter + 2), 9);
    // Freed only after the library is gone, which works because the object is of the host's own
    // type and no longer holds a curve.
    h.host.freeAtom(object);
    EXPECT_EQ(h.host.allocator.liveByLabel(), before);
}

}  // namespace
