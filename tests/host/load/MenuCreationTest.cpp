// Objects made from the plug-in menu of the loaded library: their default
// children, presets, enabling rules and handles.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "HostNode.h"
#include "LoadedObjects.h"
#include "MainJob.h"
#include "c4d/BaseContainer.h"
#include "c4d/BaseDocument.h"
#include "c4d/BaseObject.h"
#include "c4d/BaseTag.h"
#include "c4d/DescID.h"
#include "c4d/Ids.h"
#include "c4d/PointObject.h"

namespace {

// Angles below are compared with EXPECT_EQ, which allows no tolerance. The literal and the order
// of operations in 20.0 * kPi / 180.0 must therefore give exactly the double the object stores.
constexpr double kPi = 3.141592653589793;

// Each test's document goes with everything in it: the host ends as it was
// after the start.
struct MenuHost : LoadedObjects {
    // Stays null when the base SetUp fails, which is what TearDown tests for.
    c4d::BaseDocument* doc = nullptr;

    void SetUp() override {
        LoadedObjects::SetUp();
        // A fatal assertion in the base SetUp ends only that function, so without this check the
        // setup would go on with a host that did not start.
        if (HasFatalFailure()) return;
        doc = h.host.allocDocument();
        h.host.controls.activeDocument = doc;
    }
    void TearDown() override {
        // gtest runs TearDown even after a failed SetUp, so doc may still be null here.
        if (doc) h.host.freeAtom(doc);
        LoadedObjects::TearDown();
    }
    c4d::BaseObject* create(int32_t id) { return h.host.createFromMenu(id, doc); }
    // Gives the node's own container, so a write through it changes the value directly, without
    // the SetParameter call that set() makes. Tests use it to prepare a state and to read results.
    static c4d::BaseContainer& data(c4d::BaseList2D* node) { return *node->GetDataInstance(); }
    // The ASSERT ends only this helper: when SetParameter refuses the value, the failure is
    // recorded but the calling test carries on.
    static void set(c4d::BaseObject* op, int32_t id, const c4d::GeData& value) {
        ASSERT_TRUE(op->SetParameter(c4d::DescID(c4d::DescLevel(id)), value, c4d::DESCFLAGS_SET_0));
    }
};

// Direct children only, first to last, empty when there are none. The result is a snapshot, so it
// has to be fetched again after objects move.
std::vector<c4d::BaseObject*> children(c4d::BaseObject* op) {
    std::vector<c4d::BaseObject*> out;
    for (c4d::BaseObject* c = op->GetDown(); c; c = c->GetNext()) out.push_back(c);
    return out;
}

// The children are checked by position, circle first and path second, so the order in which they
// are inserted is part of what the test fixes.
TEST_F(MenuHost, BranchGetsProfileCirclePathAndPhongTagFirstInDocumentAndActive) {
    c4d::BaseObject* branch = create(kBranch);
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(std::string(branch->GetName().Bytes()), "Branch");
    EXPECT_EQ(doc->GetFirstObject(), branch);
    EXPECT_EQ(doc->GetActiveObject(), branch);
    ASSERT_EQ(h.host.recorder.menuCreations.size(), 1u);
    EXPECT_TRUE(h.host.recorder.menuCreations[0].answer);

    const auto kids = children(branch);
    ASSERT_EQ(kids.size(), 2u);
    ASSERT_EQ(kids[0]->GetType(), c4d::Osplinecircle);
    // The fallback of -1 keeps a missing entry from passing as the expected 0.
    EXPECT_EQ(data(kids[0]).GetLong(c4d::PRIM_PLANE, -1), 0);
    EXPECT_EQ(data(kids[0]).GetReal(c4d::PRIM_CIRCLE_RADIUS), 20.0);
    EXPECT_EQ(data(kids[0]).GetLong(c4d::SPLINEOBJECT_INTERPOLATION), 3);
    EXPECT_EQ(data(kids[0]).GetReal(c4d::SPLINEOBJECT_ANGLE), 20.0 * kPi / 180.0);

    ASSERT_EQ(kids[1]->GetType(), c4d::Ospline);
    // The cast relies on the type assertion just above, and the point count assertion then guards
    // the indexing.
    auto* path = static_cast<c4d::PointObject*>(kids[1]);
    ASSERT_EQ(path->GetPointCount(), 3);
    EXPECT_EQ(path->GetPointR()[1], c4d::Vector(0.0, 200.0, 0.0));
    EXPECT_EQ(path->GetPointR()[2], c4d::Vector(0.0, 400.0, 0.0));
    EXPECT_EQ(data(path).GetLong(c4d::SPLINEOBJECT_TYPE), 1);
    EXPECT_EQ(data(path).GetLong(c4d::SPLINEOBJECT_INTERPOLATION), 2);
    EXPECT_EQ(data(path).GetLong(c4d::SPLINEOBJECT_SUB), 9);

    c4d::BaseTag* phong = branch->GetTag(c4d::Tphong);
    ASSERT_NE(phong, nullptr);
    EXPECT_TRUE(data(phong).GetBool(c4d::PHONGTAG_PHONG_ANGLELIMIT));
    EXPECT_EQ(data(phong).GetReal(c4d::PHONGTAG_PHONG_ANGLE), 80.0 * kPi / 180.0);
    EXPECT_TRUE(data(phong).GetBool(c4d::PHONGTAG_PHONG_USEEDGES));

    EXPECT_EQ(data(branch).GetLong(1349), 1);
    EXPECT_EQ(data(branch).GetLong(1005), 5);
}

TEST_F(MenuHost, PhyllotaxisGetsHalfArcAndVariationKeepsCopiesSeparate) {
    c4d::BaseObject* phyllotaxis = create(kPhyllotaxis);
    ASSERT_NE(phyllotaxis, nullptr);
    const auto kids = children(phyllotaxis);
    ASSERT_EQ(kids.size(), 1u);
    ASSERT_EQ(kids[0]->GetType(), c4d::Osplinearc);
    EXPECT_EQ(data(kids[0]).GetReal(c4d::PRIM_ARC_RADIUS), 100.0);
    // From -90 to +90 degrees the arc spans 180 degrees, the half arc of the test's name.
    EXPECT_EQ(data(kids[0]).GetReal(c4d::PRIM_ARC_START), -kPi / 2);
    EXPECT_EQ(data(kids[0]).GetReal(c4d::PRIM_ARC_END), kPi / 2);

    c4d::BaseObject* variation = create(kVariation);
    ASSERT_NE(variation, nullptr);
    EXPECT_TRUE(children(variation).empty());
    EXPECT_TRUE(data(variation).GetBool(1115));

    c4d::BaseObject* curvature = create(kCurvature);
    ASSERT_NE(curvature, nullptr);
    EXPECT_EQ(data(curvature).GetLong(c4d::SPLINEOBJECT_INTERPOLATION), 3);
    EXPECT_EQ(data(curvature).GetLong(c4d::SPLINEOBJECT_SUB), 8);
    EXPECT_EQ(data(curvature).GetReal(c4d::SPLINEOBJECT_ANGLE), 5.0 * kPi / 180.0);
}

// Both Hydras are made in the same document. The active object is set only before the second, so
// the first takes the fallback and the second takes the cube.
TEST_F(MenuHost, HydraTakesTheActiveObjectOrASphere) {
    // Nothing active: a sphere with Phong at 80 degrees.
    c4d::BaseObject* hydra = create(kHydra);
    ASSERT_NE(hydra, nullptr);
    auto kids = children(hydra);
    ASSERT_EQ(kids.size(), 1u);
    ASSERT_EQ(kids[0]->GetType(), c4d::Osphere);
    c4d::BaseTag* phong = kids[0]->GetTag(c4d::Tphong);
    ASSERT_NE(phong, nullptr);
    EXPECT_EQ(data(phong).GetReal(c4d::PHONGTAG_PHONG_ANGLE), 80.0 * kPi / 180.0);

    // An active cube under a Null moves under the new Hydra.
    c4d::BaseObject* null = h.host.allocObject(c4d::Onull);
    c4d::BaseObject* cube = h.host.allocObject(c4d::Ocube);
    doc->InsertObject(null, nullptr, nullptr);
    cube->InsertUnder(null);
    h.host.controls.activeObject = cube;
    c4d::BaseObject* second = create(kHydra);
    ASSERT_NE(second, nullptr);
    kids = children(second);
    ASSERT_EQ(kids.size(), 1u);
    // Comparing pointers shows that the cube itself was moved and not copied; the Null left
    // without children shows that it was taken out of its old place.
    EXPECT_EQ(kids[0], cube);
    EXPECT_EQ(null->GetDown(), nullptr);
}

// Taking either object as a child would close a loop in the hierarchy: a Hydra under itself, or
// its parent under it. The message must still answer true, leave both parents as they were and add
// no second sphere to the one from creation.
TEST_F(MenuHost, HydraWhoseActiveObjectIsItselfOrItsParentChangesNothing) {
    c4d::BaseObject* hydra = create(kHydra);
    ASSERT_NE(hydra, nullptr);
    c4d::BaseObject* parent = h.host.allocObject(c4d::Onull);
    doc->InsertObject(parent, nullptr, nullptr);
    hydra->InsertUnder(parent);
    for (c4d::BaseObject* active : {hydra, parent}) {
        h.host.controls.activeObject = active;
        // Sent directly because the Hydra has to exist already before it or its parent can be the
        // active object.
        EXPECT_TRUE(hydra->Message(c4d::MSG_MENUPREPARE));
        EXPECT_EQ(hydra->GetUp(), parent);
        EXPECT_EQ(parent->GetUp(), nullptr);
        EXPECT_EQ(children(hydra).size(), 1u);
    }
}

TEST_F(MenuHost, HydraRadiusHandle) {
    c4d::BaseObject* hydra = create(kHydra);
    ASSERT_NE(hydra, nullptr);
    data(hydra).SetReal(1501, 35.0);
    EXPECT_EQ(h.host.handleCount(hydra), 1);
    EXPECT_EQ(h.host.handlePosition(hydra, 0), c4d::Vector(0.0, 35.0, 0.0));
    // Only the y coordinate counts: dragging to (4, 52.5, 1) gives a radius of 52.5, and x and z
    // are dropped.
    h.host.dragHandle(hydra, 0, c4d::Vector(4.0, 52.5, 1.0));
    EXPECT_EQ(data(hydra).GetReal(1501), 52.5);
    // A drag below the origin stops at zero, so y = -10 gives 0 and not a negative radius.
    h.host.dragHandle(hydra, 0, c4d::Vector(0.0, -10.0, 0.0));
    EXPECT_EQ(data(hydra).GetReal(1501), 0.0);
}

TEST_F(MenuHost, BranchPresetsWriteNodeElementsModeAndPresetNumber) {
    c4d::BaseObject* branch = create(kBranch);
    ASSERT_NE(branch, nullptr);
    struct Row {
        int32_t k;
        bool mode;
    };
    // Presets 1 to 4 switch 1311 off, 5 and 6 switch it on.
    for (const Row& row : {Row{1, false}, Row{2, false}, Row{3, false}, Row{4, false}, Row{5, true}, Row{6, true}}) {
        SCOPED_TRACE(row.k);
        // Starting from 7 proves that the preset itself writes the 1 expected below; otherwise the
        // value from the previous pass could satisfy the check.
        data(branch).SetLong(1308, 7);
        set(branch, 1349, c4d::GeData(row.k));
        EXPECT_EQ(data(branch).GetLong(1349), row.k);
        EXPECT_EQ(data(branch).GetLong(1308), 1);
        EXPECT_EQ(data(branch).GetBool(1311), row.mode);
        // 1308 is greyed out while the nodes use mode 1.
        EXPECT_EQ(h.host.isEnabled(branch, 1308), !row.mode);
        // Only the data type of the two values is compared, not their content.
        EXPECT_EQ(data(branch).GetDataPointer(1305)->GetType(), 1010405);
        EXPECT_EQ(data(branch).GetDataPointer(1309)->GetType(), 1010405);
    }
}

TEST_F(MenuHost, BranchOutOfRangePresetChangesOnlyItsNumber) {
    c4d::BaseObject* branch = create(kBranch);
    ASSERT_NE(branch, nullptr);
    // 0 and 7 lie just outside the presets 1 to 6. The starting values 3 and true would show a
    // preset being applied, since each preset writes 1 to 1308 and presets 1 to 4 write false to
    // 1311.
    for (int32_t k : {0, 7, -1}) {
        SCOPED_TRACE(k);
        data(branch).SetLong(1308, 3);
        data(branch).SetBool(1311, true);
        set(branch, 1349, c4d::GeData(k));
        EXPECT_EQ(data(branch).GetLong(1349), k);
        EXPECT_EQ(data(branch).GetLong(1308), 3);
        EXPECT_TRUE(data(branch).GetBool(1311));
    }
}

TEST_F(MenuHost, SettingAPresetValueClearsThePresetEvenWhenUnchanged) {
    c4d::BaseObject* branch = create(kBranch);
    ASSERT_NE(branch, nullptr);
    for (int32_t id : {1305, 1308, 1309, 1311}) {
        SCOPED_TRACE(id);
        set(branch, 1349, c4d::GeData(int32_t{3}));
        // Read after the preset is applied, so the value written back is the one already held. The
        // preset number must still fall from 3 to 0: the write counts, not a difference in value.
        const c4d::GeData present = data(branch).GetData(id);
        set(branch, id, present);
        EXPECT_EQ(data(branch).GetLong(1349), 0);
    }
}

// Each rule: the object, the parameter, the switch it follows, and the
// switch values that enable and disable it.
struct EnablingRow {
    int32_t object;
    int32_t parameter;
    int32_t control;
    int32_t enabling;
    int32_t disabling;
};

// A row tests one enabling and one disabling value, so a parameter with several enabling values
// has several rows. Tropism's 7000, for example, is enabled at 0 and at 2 and disabled at 1.
TEST_F(MenuHost, EnablingRules) {
    const EnablingRow rows[] = {
        {kBranch, 1303, 1323, 1, 0},     {kBranch, 1310, 1330, 1, 0},      {kBranch, 1308, 1311, 0, 1},
        {kPhyllotaxis, 1303, 1323, 1, 0}, {kPhyllotaxis, 1508, 1507, 0, 1}, {kPhyllotaxis, 1406, 1401, 1, 0},
        {kPhyllotaxis, 1407, 1401, 2, 0}, {kHydra, 1303, 1323, 1, 0},       {kVariation, 1001, 1000, 2, 3},
        {kVariation, 1002, 1000, 3, 2},   {kCurvature, 1003, 1001, 1, 3},   {kCurvature, 1003, 1001, 2, 0},
        {kCurvature, 1004, 1001, 3, 2},   {kTropism, 7000, 1101, 0, 1},     {kTropism, 7000, 1101, 2, 1},
    };
    for (const EnablingRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.object << " " << row.parameter);
        // Allocated directly and not put into the document, so each pass has to free its own
        // object.
        c4d::BaseObject* op = h.host.allocObject(row.object);
        ASSERT_NE(op, nullptr);
        data(op).SetLong(row.control, row.enabling);
        EXPECT_TRUE(h.host.isEnabled(op, row.parameter));
        data(op).SetLong(row.control, row.disabling);
        EXPECT_FALSE(h.host.isEnabled(op, row.parameter));
        // Parameters without a rule stay enabled.
        EXPECT_TRUE(h.host.isEnabled(op, 4242));
        h.host.freeAtom(op);
    }
    c4d::BaseObject* deviation = h.host.allocObject(kDeviation);
    ASSERT_NE(deviation, nullptr);
    // Deviation has no rule for 1303, although the same number follows switch 1323 on the Branch,
    // Phyllotaxis and Hydra.
    EXPECT_TRUE(h.host.isEnabled(deviation, 1303));
    h.host.freeAtom(deviation);
}

}  // namespace

// A reader of its own for the job's OBJ text: counts of g, v and f lines and
// the coordinates read with std::from_chars.
struct ObjText {
    size_t groups = 0;
    size_t faces = 0;
    // Flat x, y, z triples in file order: point n starts at index 3 * n.
    std::vector<double> coordinates;
    bool malformed = false;
};

ObjText readObj(const std::string& text) {
    ObjText obj;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        // A last line without a newline ends at the text's end; at then becomes size + 1 and the
        // loop stops.
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        // rfind with position 0 matches only at the start of the line. The space in the prefix
        // matters too: a line starting with "vn " is not taken for a "v " line.
        if (line.rfind("g ", 0) == 0) ++obj.groups;
        if (line.rfind("f ", 0) == 0) ++obj.faces;
        if (line.rfind("v ", 0) != 0) continue;
        const char* p = line.data() + 2;
        const char* last = line.data() + line.size();
        for (int i = 0; i < 3; ++i) {
            double value = 0.0;
            const auto r = std::from_chars(p, last, value);
            // On a failed parse value stays 0.0 and is still stored, so each "v" line gives three
            // entries and the flag alone reports the error.
            if (r.ec != std::errc()) obj.malformed = true;
            obj.coordinates.push_back(value);
            // from_chars does not skip leading blanks, so p steps over the one separator. In "v
            // 1.25 -3 0.1" the first number ends at the blank and the next read starts at "-3". At
            // the line's end p stays put.
            p = r.ptr + (r.ptr < last ? 1 : 0);
        }
    }
    return obj;
}

// Compares the written text with a second, separate conversion of the same Hydra. Exact equality
// needs text with enough digits to restore each double.
TEST_F(MenuHost, JobTextReadsBackToTheConvertedPointsBitForBit) {
    c4d::BaseDocument* scene = host::buildJobScene(h.host, host::generatorId("hydra"), {});
    ASSERT_NE(scene, nullptr);
    c4d::BaseObject* hydra = scene->GetFirstObject();
    ASSERT_NE(hydra, nullptr);
    // Moved and turned so that world coordinates are not the points.
    hydra->SetMl(c4d::Matrix(c4d::Vector(1.25, -3.0, 0.1), c4d::Vector(0.0, 1.0, 0.0), c4d::Vector(-1.0, 0.0, 0.0),
                             c4d::Vector(0.0, 0.0, 1.0)));
    std::string text;
    host::ObjCounts counts;
    ASSERT_TRUE(host::convertDocument(h.host, scene, text, counts));
    const ObjText obj = readObj(text);
    EXPECT_FALSE(obj.malformed);
    EXPECT_EQ(obj.groups, counts.objects);
    EXPECT_EQ(obj.coordinates.size(), 3 * counts.points);
    EXPECT_EQ(obj.faces, counts.polygons);

    // The points the written objects hold, in world coordinates, gathered
    // from a conversion of its own.
    host::HostNode* state = h.host.currentState(*host::HostNode::from(hydra));
    ASSERT_NE(state, nullptr);
    std::vector<double> expected;
    std::vector<c4d::BaseObject*> pending{dynamic_cast<c4d::BaseObject*>(state->listNode())};
    std::vector<c4d::BaseObject*> order;
    while (!pending.empty()) {
        c4d::BaseObject* o = pending.back();
        pending.pop_back();
        order.push_back(o);
        std::vector<c4d::BaseObject*> kids = children(o);
        // Pushed in reverse so that the first child is popped next. A root with children A and B,
        // where A holds A1, is visited as root, A, A1, B; the comparison by index depends on this
        // order matching the text's.
        pending.insert(pending.end(), kids.rbegin(), kids.rend());
    }
    for (c4d::BaseObject* o : order) {
        if (o->GetType() != c4d::Opolygon) continue;
        auto* mesh = static_cast<c4d::PointObject*>(o);
        for (c4d::Long i = 0; i < mesh->GetPointCount(); ++i) {
            // The matrix set above, taken alone, sends the point (10, 0, 0) to (1.25, 7, 0.1), so
            // text holding untransformed points would fail.
            const c4d::Vector w = o->GetMg() * mesh->GetPointR()[i];
            expected.insert(expected.end(), {w.x, w.y, w.z});
        }
    }
    ASSERT_EQ(expected.size(), obj.coordinates.size());
    // Without this, two empty lists would pass the loop below unchecked.
    ASSERT_FALSE(expected.empty());
    for (size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(obj.coordinates[i], expected[i]) << i;
    // The test frees both itself: state comes from its own conversion, and scene is not the
    // fixture's doc, which is the only document TearDown frees here.
    h.host.destroyNode(state);
    host::freeDocument(h.host, scene);
}
