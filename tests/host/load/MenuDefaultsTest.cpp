// The seven objects of the loaded library as the plug-in menu makes them:
// the values each writes beside its component's defaults, the default
// children and tags, and what stays when one of those cannot be made.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "LoadedObjects.h"
#include "c4d/BaseContainer.h"
#include "c4d/BaseDocument.h"
#include "c4d/BaseObject.h"
#include "c4d/BaseTag.h"
#include "c4d/DescID.h"
#include "c4d/Ids.h"
#include "c4d/PointObject.h"

namespace {

using Values = std::vector<std::pair<c4d::Long, c4d::GeData>>;

constexpr c4d::Long kFalse = 0;
constexpr c4d::Long kTrue = 1;
constexpr double kPi = 3.141592653589793;
// 80 degrees, the Phong limit of the Branch and of the Hydra's sphere.
const Values kPhong80 = {{c4d::PHONGTAG_PHONG_ANGLELIMIT, kTrue}, {c4d::PHONGTAG_PHONG_ANGLE, 1.3962634015954636}};

// A default child: its type, container values, points (a spline's, in host
// coordinates) and the values of its Phong tag (none when empty).
struct Child {
    c4d::Long type;
    Values values;
    std::vector<c4d::Vector> points;
    Values phong;
};

const Child kProfileCircle{c4d::Osplinecircle,
                           {{c4d::PRIM_PLANE, c4d::Long(0)},
                            {c4d::PRIM_CIRCLE_RADIUS, 20.0},
                            {c4d::SPLINEOBJECT_INTERPOLATION, c4d::Long(3)},
                            {c4d::SPLINEOBJECT_ANGLE, 0.3490658503988659}},  // 20 degrees
                           {},
                           {}};
const Child kPath{c4d::Ospline,
                  {{c4d::SPLINEOBJECT_TYPE, c4d::Long(1)},
                   {c4d::SPLINEOBJECT_INTERPOLATION, c4d::Long(2)},
                   {c4d::SPLINEOBJECT_SUB, c4d::Long(9)}},
                  {c4d::Vector(0, 0, 0), c4d::Vector(0, 200, 0), c4d::Vector(0, 400, 0)},
                  {}};
const Child kHalfArc{c4d::Osplinearc,
                     {{c4d::PRIM_ARC_RADIUS, 100.0}, {c4d::PRIM_ARC_START, -kPi / 2}, {c4d::PRIM_ARC_END, kPi / 2}},
                     {},
                     {}};
const Child kSphere{c4d::Osphere, {}, {}, kPhong80};

struct MenuRow {
    const char* name;  // the registered name without its "#$NN" prefix
    int32_t plugin;
    const char* dataLabel;  // the allocation of the object's plug-in data
    Values defaults;        // what the object writes itself after its component's defaults
    std::vector<Child> children;
    Values phong;  // the object's own Phong tag
    std::vector<c4d::Long> updated;  // types of the children sent MSG_UPDATE, in order
};

const MenuRow kMenuRows[] = {
    {"Branch",
     kBranch,
     "BranchObject",
     {{1115, kFalse}, {1349, c4d::Long(1)}, {1005, c4d::Long(5)}},
     {kProfileCircle, kPath},
     {{c4d::PHONGTAG_PHONG_ANGLELIMIT, kTrue},
      {c4d::PHONGTAG_PHONG_ANGLE, 1.3962634015954636},
      {c4d::PHONGTAG_PHONG_USEEDGES, kTrue}},
     {c4d::Ospline}},
    {"Phyllotaxis", kPhyllotaxis, "PhyllotaxisObject", {{1115, kFalse}}, {kHalfArc}, {}, {}},
    // Nothing is active: the Hydra gets a sphere. Its radius default is half
    // the size of 100 the component is told.
    {"Hydra", kHydra, "HydraObject", {{1115, kFalse}, {1501, 50.0}}, {kSphere}, {}, {c4d::Osphere}},
    {"Variation", kVariation, "VariationObject", {{1115, kTrue}}, {}, {}, {}},
    {"Curvature Spline",
     kCurvature,
     "C4dCurvatureSpline",
     {{1115, kFalse},
      {c4d::SPLINEOBJECT_INTERPOLATION, c4d::Long(3)},
      {c4d::SPLINEOBJECT_SUB, c4d::Long(8)},
      {c4d::SPLINEOBJECT_ANGLE, 0.08726646259971647}},  // 5 degrees
     {},
     {},
     {}},
    {"Tropism", kTropism, "TropismObject", {{1115, kFalse}}, {}, {}, {}},
    {"Deviation", kDeviation, "DeviationObject", {{1115, kFalse}}, {}, {}, {}},
};

struct MenuDefaults : LoadedObjects {
    // A road starts with a fresh active document and ends with it freed:
    // every block and node it made is gone again.
    c4d::BaseDocument* newDocument() {
        doc = h.host.allocDocument();
        h.host.controls.activeDocument = doc;
        h.host.controls.activeObject = nullptr;
        h.host.recorder.menuCreations.clear();
        h.host.recorder.messages.clear();
        return doc;
    }
    void endRoad() {
        h.host.allocator.clearFailures();
        h.host.freeAtom(doc);
        doc = nullptr;
        expectBaseline();
    }

    c4d::BaseDocument* doc = nullptr;
};

std::vector<c4d::BaseObject*> children(c4d::BaseObject* op) {
    std::vector<c4d::BaseObject*> out;
    for (c4d::BaseObject* c = op->GetDown(); c; c = c->GetNext()) out.push_back(c);
    return out;
}

std::vector<c4d::Long> types(const std::vector<c4d::BaseObject*>& objects) {
    std::vector<c4d::Long> out;
    for (c4d::BaseObject* o : objects) out.push_back(o->GetType());
    return out;
}

size_t tagCount(c4d::BaseObject* op) {
    size_t n = 0;
    for (c4d::BaseTag* t = op->GetFirstTag(); t; t = t->GetNext()) ++n;
    return n;
}

void expectValues(const c4d::BaseContainer& data, const Values& values) {
    for (const auto& [id, value] : values) {
        const c4d::GeData* held = data.GetDataPointer(id);
        ASSERT_NE(held, nullptr) << id;
        EXPECT_EQ(*held, value) << id;
    }
}

// The node's only tag is a Phong tag holding the values; none when empty.
void expectPhong(c4d::BaseObject* op, const Values& phong) {
    if (phong.empty()) {
        EXPECT_EQ(tagCount(op), 0u);
        return;
    }
    ASSERT_EQ(tagCount(op), 1u);
    c4d::BaseTag* tag = op->GetTag(c4d::Tphong);
    ASSERT_NE(tag, nullptr);
    expectValues(*tag->GetDataInstance(), phong);
}

void expectChild(c4d::BaseObject* child, const Child& expected) {
    ASSERT_EQ(child->GetType(), expected.type);
    expectValues(*child->GetDataInstance(), expected.values);
    if (!expected.points.empty()) {
        auto* spline = static_cast<c4d::PointObject*>(child);
        ASSERT_EQ(spline->GetPointCount(), static_cast<c4d::Long>(expected.points.size()));
        for (size_t i = 0; i < expected.points.size(); ++i) EXPECT_EQ(spline->GetPointR()[i], expected.points[i]);
    }
    // Host tags of a point object hold its arrays; only the Phong tag counts.
    if (expected.points.empty()) expectPhong(child, expected.phong);
}

std::vector<c4d::Long> updatedTypes(const host::Recorder& recorder) {
    std::vector<c4d::Long> out;
    for (const host::NodeMessage& m : recorder.messages) {
        if (m.id == c4d::MSG_UPDATE) out.push_back(m.type);
    }
    return out;
}

TEST_F(MenuDefaults, EachObjectFromTheMenuWithItsDefaultsChildrenAndTags) {
    for (const MenuRow& row : kMenuRows) {
        SCOPED_TRACE(row.name);
        newDocument();
        c4d::BaseObject* op = h.host.createFromMenu(row.plugin, doc);
        ASSERT_NE(op, nullptr);
        EXPECT_EQ(op->GetType(), row.plugin);
        EXPECT_EQ(std::string(op->GetName().Bytes()), row.name);
        EXPECT_EQ(h.host.allocator.liveBlocks(row.dataLabel), 1u);
        EXPECT_EQ(doc->GetFirstObject(), op);
        EXPECT_EQ(doc->GetActiveObject(), op);
        ASSERT_EQ(h.host.recorder.menuCreations.size(), 1u);
        EXPECT_TRUE(h.host.recorder.menuCreations[0].answer);

        expectValues(*op->GetDataInstance(), row.defaults);
        const auto kids = children(op);
        ASSERT_EQ(kids.size(), row.children.size());
        for (size_t i = 0; i < kids.size(); ++i) {
            SCOPED_TRACE(i);
            expectChild(kids[i], row.children[i]);
        }
        expectPhong(op, row.phong);
        EXPECT_EQ(updatedTypes(h.host.recorder), row.updated);
        endRoad();
        EXPECT_EQ(h.host.allocator.liveBlocks(row.dataLabel), 0u);
    }
}

TEST_F(MenuDefaults, AnObjectWhoseDataCannotBeMadeIsNotCreated) {
    for (const MenuRow& row : kMenuRows) {
        SCOPED_TRACE(row.name);
        newDocument();
        h.host.allocator.failLabel(row.dataLabel);
        EXPECT_EQ(h.host.createFromMenu(row.plugin, doc), nullptr);
        EXPECT_EQ(doc->GetFirstObject(), nullptr);
        EXPECT_TRUE(h.host.recorder.menuCreations.empty());
        endRoad();
    }
}

// One default child, tag or array that cannot be made: the message's answer
// and what stays under the object, which stays in the document and active
// either way. Labels count from the object's own node ("BaseObject" 0);
// a spline's point array is held in a point tag ("BaseTag") with its
// records ("VariableTagData").
struct ChildFailure {
    const char* what;
    int32_t plugin;
    const char* label;
    unsigned skip;
    bool answer;
    std::vector<c4d::Long> kept;
    size_t objectTags;  // tags left on the object itself
};

const ChildFailure kChildFailures[] = {
    {"Branch profile circle", kBranch, "BaseObject", 1, false, {}, 0},
    {"Branch path", kBranch, "BaseObject", 2, false, {c4d::Osplinecircle}, 0},
    {"Branch path's point tag", kBranch, "BaseTag", 0, false, {c4d::Osplinecircle}, 0},
    {"Branch path's points", kBranch, "VariableTagData", 0, false, {c4d::Osplinecircle}, 0},
    {"Branch Phong tag", kBranch, "BaseTag", 1, false, {c4d::Osplinecircle, c4d::Ospline}, 0},
    {"Phyllotaxis arc", kPhyllotaxis, "BaseObject", 1, false, {}, 0},
    {"Hydra sphere", kHydra, "BaseObject", 1, true, {}, 0},
    // The sphere goes in without its Phong shading.
    {"Hydra sphere's Phong tag", kHydra, "BaseTag", 0, true, {c4d::Osphere}, 0},
};

TEST_F(MenuDefaults, ADefaultChildThatCannotBeMadeGivesTheObjectsAnswerAndKeepsWhatWasInserted) {
    for (const ChildFailure& row : kChildFailures) {
        SCOPED_TRACE(row.what);
        newDocument();
        h.host.allocator.failLabel(row.label, row.skip);
        const uint64_t failuresBefore = h.host.allocator.failures();
        c4d::BaseObject* op = h.host.createFromMenu(row.plugin, doc);
        ASSERT_NE(op, nullptr);
        EXPECT_EQ(h.host.allocator.failures(), failuresBefore + 1);
        ASSERT_EQ(h.host.recorder.menuCreations.size(), 1u);
        EXPECT_EQ(h.host.recorder.menuCreations[0].answer, row.answer);
        EXPECT_EQ(doc->GetFirstObject(), op);
        EXPECT_EQ(doc->GetActiveObject(), op);
        const auto kids = children(op);
        EXPECT_EQ(types(kids), row.kept);
        EXPECT_EQ(tagCount(op), row.objectTags);
        for (c4d::BaseObject* kid : kids) {
            if (kid->GetType() == c4d::Osphere) EXPECT_EQ(kid->GetTag(c4d::Tphong), nullptr);
        }
        endRoad();
    }
}

// The component defaults are written for a size of 100: the Curvature
// Spline's forward move runs over −5·100..10·100 and stands at 5·100.
TEST_F(MenuDefaults, TheComponentDefaultsAreWrittenForTheHostsSize) {
    c4d::BaseObject* curvature = h.host.allocObject(kCurvature);
    ASSERT_NE(curvature, nullptr);
    auto sub = [&](c4d::Long id) {
        c4d::GeData v;
        EXPECT_TRUE(curvature->GetParameter(c4d::DescID(c4d::DescLevel(1207), c4d::DescLevel(id)), v,
                                            c4d::DESCFLAGS_GET_0));
        return v.GetReal();
    };
    EXPECT_EQ(sub(1001), -500.0);
    EXPECT_EQ(sub(1002), 1000.0);
    EXPECT_EQ(sub(1201), 500.0);
    EXPECT_EQ(sub(1211), 500.0);
    h.host.freeAtom(curvature);
}

// The message adds the default children each time it comes; the menu sends
// it once.
TEST_F(MenuDefaults, EachMenuMessageAddsTheDefaultChildrenAgain) {
    struct Repeat {
        int32_t plugin;
        std::vector<c4d::Long> kids;
        size_t tags;
    };
    const Repeat rows[] = {
        {kBranch, {c4d::Osplinecircle, c4d::Ospline, c4d::Osplinecircle, c4d::Ospline}, 2},
        {kPhyllotaxis, {c4d::Osplinearc, c4d::Osplinearc}, 0},
    };
    for (const Repeat& row : rows) {
        SCOPED_TRACE(row.plugin);
        newDocument();
        c4d::BaseObject* op = h.host.createFromMenu(row.plugin, doc);
        ASSERT_NE(op, nullptr);
        EXPECT_TRUE(op->Message(c4d::MSG_MENUPREPARE));
        EXPECT_EQ(types(children(op)), row.kids);
        EXPECT_EQ(tagCount(op), row.tags);
        EXPECT_EQ(h.host.recorder.menuCreations.size(), 1u);
        endRoad();
    }
}

}  // namespace
