// The Tropism and Deviation objects' dirty checks, called directly over small
// scenes, and the modifiers under a Branch's path in host passes.
#include <functional>

#include "Deviation.h"
#include "GenerationHost.h"

namespace {

using generation::GenerationHost;

// Tests which scene changes make CheckDirty mark a Tropism or a Deviation, and whether a Branch
// then rebuilds its mesh. The direct tests build a small scene, take a baseline, change one thing
// and ask checkMarks, which compares the data dirty count around a single call. The ModifiedPath
// tests run whole passes with evaluate() and compare the cache's serial or its points. Where a
// test uses several scenes, cleanAfterFree() must succeed before the next is built, since the
// fixture's pointers are then replaced.
constexpr c4d::Long kMode = 1101;
constexpr c4d::Long kTarget = 7002;

// Reaches the plug-in's data behind a host node so that CheckDirty can be called without a pass.
// The cast is unchecked, so op must be an object whose node data is an ObjectData.
c4d::ObjectData* dataOf(c4d::BaseObject* op) {
    return static_cast<c4d::ObjectData*>(host::HostNode::from(op)->nodeData());
}

// Whether one CheckDirty marks op data-dirty.
bool checkMarks(c4d::BaseObject* op, c4d::BaseDocument* doc) {
    // GetDirty answers a running count, so a mark shows as a difference and earlier changes to op
    // do not matter.
    const c4d::ULong before = op->GetDirty(c4d::DIRTYFLAGS_DATA);
    dataOf(op)->CheckDirty(op, doc);
    return op->GetDirty(c4d::DIRTYFLAGS_DATA) != before;
}

// Unlinks before freeing, so no parent or sibling keeps a pointer to the object.
void removeAndFree(c4d::BaseObject* o) {
    o->Remove();
    c4d::BaseObject::Free(o);
}

// kMoved changes only the position and kTurned only the axes, which lets the table tell apart the
// modes that react to one or the other.
const c4d::Matrix kMoved = c4d::MatrixMove(c4d::Vector(0, 40, 0));
const c4d::Matrix kTurned = c4d::MatrixRotX(0.3);

// holder (Null) > [before] tropism [after]; targetParent (Null) > target
// (Cube); other (Null) with the same one matrix change as targetParent.
struct TropismScene : GenerationHost {
    void build(c4d::Long mode) {
        holder = add(c4d::Onull, "holder");
        tropism = add(TropismObject::ID, "tropism", holder);
        tropism->GetDataInstance()->SetLong(kMode, mode);
        targetParent = add(c4d::Onull, "targetParent");
        // One SetMl here and one on other give both the same number of matrix changes at different
        // places; the row that moves the target between them depends on that.
        targetParent->SetMl(c4d::MatrixMove(c4d::Vector(5, 0, 0)));
        target = add(c4d::Ocube, "target", targetParent);
        other = add(c4d::Onull, "other");
        other->SetMl(c4d::MatrixMove(c4d::Vector(0, 0, 5)));
        tropism->GetDataInstance()->SetLink(kTarget, target);
    }
    // Puts a sibling under holder on the chosen side of the Tropism, since objects on both sides
    // can decide whether the parent's matrix is looked at.
    void besideTropism(c4d::Long type, bool after) {
        c4d::BaseObject* o = c4d::BaseObject::Alloc(type);
        o->SetName("sibling");
        if (after) {
            o->InsertAfter(tropism);
        } else {
            o->InsertBefore(tropism);
        }
    }
    c4d::BaseObject* holder = nullptr;
    c4d::BaseObject* tropism = nullptr;
    c4d::BaseObject* targetParent = nullptr;
    c4d::BaseObject* target = nullptr;
    c4d::BaseObject* other = nullptr;
};

TEST_F(TropismScene, WhatMarksIt) {
    struct Case {
        const char* change;
        c4d::Long mode;
        std::function<void(TropismScene&)> setUp;  // before the first check
        std::function<void(TropismScene&)> apply;  // between the checks
        bool marks;
    };
    const auto none = [](TropismScene&) {};
    // For the target, matrix changes count, its own or its parent's, but not data changes. For the
    // Tropism's parent, mode 0 reacts to a turn and not to a move, while modes 1 and 2 react to a
    // move too. A sibling that is no modifier keeps the parent out altogether.
    const Case cases[] = {
        {"nothing", 1, none, none, false},
        {"the target moved", 0, none, [](TropismScene& t) { t.target->SetMl(kMoved); }, true},
        {"the target's parent moved", 0, none, [](TropismScene& t) { t.targetParent->SetMl(kMoved); }, true},
        {"the target's data changed", 0, none, [](TropismScene& t) { t.target->SetDirty(c4d::DIRTYFLAGS_DATA); },
         false},
        {"the target unlinked", 0, none,
         [](TropismScene& t) { t.tropism->GetDataInstance()->SetLink(kTarget, nullptr); }, true},
        // The sum does not see which ancestors it was taken over.
        {"the target moved under a parent of the same count", 0, none,
         [](TropismScene& t) {
             // The target's world position goes from (5, 0, 0) to (0, 0, 5), yet the sum of matrix
             // changes over it and its parent stays equal, so nothing is marked.
             t.target->Remove();
             t.target->InsertUnder(t.other);
         },
         false},
        {"mode 0, the parent moved", 0, none, [](TropismScene& t) { t.holder->SetMl(kMoved); }, false},
        {"mode 0, the parent turned", 0, none, [](TropismScene& t) { t.holder->SetMl(kTurned); }, true},
        {"mode 1, the parent moved", 1, none, [](TropismScene& t) { t.holder->SetMl(kMoved); }, true},
        {"mode 2, the parent moved", 2, none, [](TropismScene& t) { t.holder->SetMl(kMoved); }, true},
        {"the parent's parent moved", 1,
         [](TropismScene& t) {
             // Done before the first check, so the baseline already includes other; its later move
             // then changes the holder's world matrix without touching the holder itself.
             t.holder->Remove();
             t.holder->InsertUnder(t.other);
         },
         [](TropismScene& t) { t.other->SetMl(kMoved); }, true},
        {"a cube after it, the parent turned", 1,
         [](TropismScene& t) { t.besideTropism(c4d::Ocube, true); },
         [](TropismScene& t) { t.holder->SetMl(kTurned); }, false},
        {"a cube before it, the parent turned", 1,
         [](TropismScene& t) { t.besideTropism(c4d::Ocube, false); },
         [](TropismScene& t) { t.holder->SetMl(kTurned); }, false},
        {"only modifiers beside it, the parent turned", 1,
         [](TropismScene& t) {
             // One modifier on each side shows that neither kind counts as an object that keeps
             // the parent out.
             t.besideTropism(TropismObject::ID, true);
             t.besideTropism(DeviationObject::ID, false);
         },
         [](TropismScene& t) { t.holder->SetMl(kTurned); }, true},
        // While a cube stood beside it the parent's matrix was not taken,
        // so the first look afterwards compares with the identity.
        {"the cube beside a moved parent removed", 1,
         [](TropismScene& t) {
             // The holder has to stand away from the identity here: the first check keeps the
             // identity because of the cube, and once the cube is gone the move to y = 40 is the
             // difference that marks.
             t.holder->SetMl(kMoved);
             t.besideTropism(c4d::Ocube, true);
         },
         [](TropismScene& t) { removeAndFree(t.tropism->GetNext()); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        build(c.mode);
        c.setUp(*this);
        EXPECT_TRUE(checkMarks(tropism, doc));  // a new Tropism is always marked once
        c.apply(*this);
        EXPECT_EQ(checkMarks(tropism, doc), c.marks);
        EXPECT_FALSE(checkMarks(tropism, doc));  // what it saw is kept
        // Stops the whole table on a leftover, as the next row would otherwise build on top of it.
        ASSERT_TRUE(cleanAfterFree());
    }
}

TEST_F(GenerationHost, EveryNewTropismIsMarkedOnItsFirstCheckCopiesIncluded) {
    c4d::BaseObject* tropism = add(TropismObject::ID, "tropism");  // no target, no parent
    EXPECT_TRUE(checkMarks(tropism, doc));
    EXPECT_FALSE(checkMarks(tropism, doc));
    // The original has had its first check by now; the copy must not take over what it remembered,
    // or it would miss its own first mark.
    c4d::BaseObject* copy = static_cast<c4d::BaseObject*>(tropism->GetClone(0, nullptr));
    ASSERT_NE(copy, nullptr);
    doc->InsertObject(copy, nullptr, nullptr);
    EXPECT_TRUE(checkMarks(copy, doc));
    EXPECT_FALSE(checkMarks(copy, doc));
    EXPECT_TRUE(cleanAfterFree());
}

// A Deviation follows the data of its grandparent only.
TEST_F(GenerationHost, DeviationFollowsItsGrandparentOnly) {
    struct Case {
        const char* where;
        int depth;  // 0 top level, 1 under a Null, 2 under a path under a Branch
        // Either pointer is null where the depth has no such object: both at depth 0, the
        // grandparent at depth 1.
        std::function<void(c4d::BaseObject* parent, c4d::BaseObject* grandparent)> apply;
        bool marks;
    };
    const auto grandData = [](c4d::BaseObject*, c4d::BaseObject* g) { g->SetDirty(c4d::DIRTYFLAGS_DATA); };
    const Case cases[] = {
        {"top level, its own data changed", 0, [](c4d::BaseObject*, c4d::BaseObject*) {}, false},
        {"under a top-level object whose data changed", 1,
         [](c4d::BaseObject* p, c4d::BaseObject*) { p->SetDirty(c4d::DIRTYFLAGS_DATA); }, false},
        {"under a path, nothing changed", 2, [](c4d::BaseObject*, c4d::BaseObject*) {}, false},
        {"under a path whose data changed", 2,
         [](c4d::BaseObject* p, c4d::BaseObject*) { p->SetDirty(c4d::DIRTYFLAGS_DATA); }, false},
        {"the Branch moved", 2, [](c4d::BaseObject*, c4d::BaseObject* g) { g->SetMl(kMoved); }, false},
        {"the Branch's data changed", 2, grandData, true},
        {"the Branch's 1301 set", 2,
         [](c4d::BaseObject*, c4d::BaseObject* g) {
             // Setting the parameter on the Branch has to count as a data change by itself, with
             // no SetDirty beside it.
             g->SetParameter(c4d::DescID(c4d::DescLevel(sylvo::Branch::nodeCount)), c4d::GeData(4.0),
                             c4d::DESCFLAGS_SET_0);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        c4d::BaseObject* grandparent = nullptr;
        c4d::BaseObject* parent = nullptr;
        if (c.depth == 1) parent = add(c4d::Onull, "holder");
        if (c.depth == 2) {
            grandparent = add(BranchObject::ID, "Branch");
            circle("profile", grandparent);
            parent = path("track", grandparent);
        }
        c4d::BaseObject* deviation = add(DeviationObject::ID, "deviation", parent);
        evaluate();  // every object has a baseline now
        c.apply(parent, grandparent);
        // The functions in the table receive only the parent and grandparent, so the Deviation's
        // own change is made here. It comes before checkMarks reads its first count and so cannot
        // pass for a mark made by CheckDirty.
        if (c.depth == 0) deviation->SetDirty(c4d::DIRTYFLAGS_DATA);
        EXPECT_EQ(checkMarks(deviation, doc), c.marks);
        ASSERT_TRUE(cleanAfterFree());
    }
}

// Branch > profile circle, path > modifier; a cube elsewhere.
struct ModifiedPath : GenerationHost {
    // Returns the modifier, whose grandparent is the Branch, the object a Deviation follows. May
    // be called again after cleanAfterFree(), as it sets each of the fixture's pointers anew.
    c4d::BaseObject* build(c4d::Long modifier) {
        branch = add(BranchObject::ID, "Branch");
        circle("profile", branch);
        track = path("track", branch);
        unrelated = add(c4d::Ocube, "unrelated");
        return add(modifier, "modifier", track);
    }
    std::vector<c4d::Vector> points() {
        auto* mesh = static_cast<c4d::PolygonObject*>(branch->GetCache());
        // No cache, or one that is not a polygon object, gives an empty list; the tests check for
        // that first, because two empty lists would compare equal.
        if (!mesh || mesh->GetType() != c4d::Opolygon) return {};
        // Copies the points out, since a rebuild replaces the mesh they belong to.
        return std::vector<c4d::Vector>(mesh->GetPointR(), mesh->GetPointR() + mesh->GetPointCount());
    }
    // Identifies the cache by serial and not by address, which a new mesh could reuse; 0 stands
    // for no cache.
    c4d::LLong cacheSerial() { return branch->GetCache() ? branch->GetCache()->GetLinkSerial() : 0; }

    c4d::BaseObject* branch = nullptr;
    c4d::SplineObject* track = nullptr;
    c4d::BaseObject* unrelated = nullptr;
};

TEST_F(ModifiedPath, ATropismPullingTowardsItsTargetRebuildsWhenTheTargetMoves) {
    c4d::BaseObject* tropism = build(TropismObject::ID);
    c4d::BaseObject* target = add(c4d::Ocube, "target");
    target->SetMl(c4d::MatrixMove(c4d::Vector(300, 100, 0)));
    tropism->GetDataInstance()->SetLong(kMode, 1);
    tropism->GetDataInstance()->SetLink(kTarget, target);
    evaluate();
    const std::vector<c4d::Vector> before = points();
    ASSERT_FALSE(before.empty());
    const c4d::LLong serial = cacheSerial();

    struct Step {
        const char* change;
        std::function<void()> apply;
        bool rebuilds;
    };
    // The steps build on each other, and each is compared with the serial after the step before
    // it. The idle step after the target's move shows that one change causes one rebuild and not
    // one in every pass.
    const Step steps[] = {
        {"nothing", [] {}, false},
        {"an unrelated object moved", [&] { unrelated->SetMl(kMoved); }, false},
        {"the target moved", [&] { target->SetMl(c4d::MatrixMove(c4d::Vector(-300, 100, 0))); }, true},
        {"nothing again", [] {}, false},
        {"the Tropism's mode set", [&] {
             // Long is spelled out because a bare 0 could also be read as a null pointer.
             tropism->SetParameter(c4d::DescID(c4d::DescLevel(kMode)), c4d::GeData(c4d::Long(0)), c4d::DESCFLAGS_SET_0);
         },
         true},
    };
    c4d::LLong last = serial;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.change);
        s.apply();
        evaluate();
        ASSERT_NE(branch->GetCache(), nullptr);
        EXPECT_EQ(cacheSerial() != last, s.rebuilds);
        last = cacheSerial();
    }
    EXPECT_NE(points(), before);
    // A Tropism bends the path without adding to it, so the mesh has other positions but the same
    // number of points.
    EXPECT_EQ(points().size(), before.size());
    EXPECT_TRUE(cleanAfterFree());
}

TEST_F(ModifiedPath, ADeviationFollowsTheBranchNodeCount) {
    build(DeviationObject::ID);
    evaluate();
    evaluate();
    const std::vector<c4d::Vector> tenNodes = points();
    ASSERT_FALSE(tenNodes.empty());
    ASSERT_TRUE(branch->SetParameter(c4d::DescID(c4d::DescLevel(sylvo::Branch::nodeCount)), c4d::GeData(4.0),
                                     c4d::DESCFLAGS_SET_0));
    evaluate();
    const std::vector<c4d::Vector> fourNodes = points();
    // The node count only moves the Deviation's bends: the sweep follows
    // them, as a scene built with four nodes from the start has it.
    EXPECT_NE(fourNodes, tenNodes);
    ASSERT_TRUE(cleanAfterFree());
    // A second scene serves as the reference: the mesh updated from a changed node count must
    // equal, point for point, one that had the count from its first pass.
    build(DeviationObject::ID);
    // Written straight into the container, which is enough here because nothing has been evaluated
    // yet and no cache has to be outdated.
    branch->GetDataInstance()->SetReal(sylvo::Branch::nodeCount, 4.0);
    evaluate();
    EXPECT_EQ(points(), fourNodes);
    EXPECT_TRUE(cleanAfterFree());
}

}  // namespace
