// The scene builder's registry, placement and host primitives on a stand-in
// document.
#include <climits>
#include <cmath>

#include "AxisConversion.h"
#include "DocumentDump.h"
#include "SceneBuilderHost.h"
#include "foundation/MemoryMesh.h"
#include "foundation/SplineCurve.h"

namespace {

using scenebuilder::record;
using scenebuilder::rows;
using scenebuilder::SceneBuilderHost;


// Adds nothing to the shared fixture; a type of its own gives these tests their own suite name.
struct BuilderObjects : SceneBuilderHost {};

// The number is the lowest one free: with Leaf, Leaf1 and Leaf3 taken, Leaf becomes Leaf2. A base
// that is free itself stays as it is, even if Leaf1 exists. Digits at the end of a base are not
// read as a number, so Switch_2 becomes Switch_21, and an empty base that is taken becomes 1.
TEST(UniqueObjectName, AppendsTheFirstFreeNumberWithoutSeparator) {
    const struct {
        std::vector<std::string> taken;
        std::string base, expected;
    } cases[] = {
        {{}, "Leaf", "Leaf"},
        {{"Leaf"}, "Leaf", "Leaf1"},
        {{"Leaf", "Leaf1", "Leaf3"}, "Leaf", "Leaf2"},
        {{"Switch_2"}, "Switch_2", "Switch_21"},
        {{"Leaf1"}, "Leaf", "Leaf"},
        {{""}, "", "1"},
    };
    for (const auto& c : cases) {
        ::SceneObjects map;
        // Null is enough for the objects, since the choice of a name depends on the keys alone.
        for (const std::string& t : c.taken) map[t] = nullptr;
        EXPECT_EQ(uniqueObjectName(c.base, map), c.expected) << c.base;
    }
}

// The number is added to the registry key and not to the object, so two objects may show the same
// name in the host while the builder keeps them apart.
TEST_F(BuilderObjects, TwoObjectsOfOneNameAreRegisteredApartAndKeepTheirHostName) {
    EXPECT_EQ(builder->createNull(record("Leaf")), "Leaf");
    EXPECT_EQ(builder->createNull(record("Leaf")), "Leaf1");
    EXPECT_EQ(nameOf(object("Leaf")), "Leaf");
    EXPECT_EQ(nameOf(object("Leaf1")), "Leaf");
    EXPECT_NE(object("Leaf"), object("Leaf1"));
    // made free-standing: nothing is in the document yet
    EXPECT_EQ(doc->GetFirstObject(), nullptr);
    EXPECT_TRUE(cleanAfterFree());
}

// The first placement moves the object; each later one adds an Instance that links to it and
// copies its matrix and modes.
TEST_F(BuilderObjects, APlacedObjectPlacedAgainBecomesAnInstanceEachTime) {
    for (const char* n : {"Tree", "Bush", "Hedge"}) ASSERT_TRUE(builder->insertUnder(builder->createNull(record(n)), ""));
    sylvo::ComponentInfo leafInfo = record("Leaf");
    // Hidden and moved by 4 along x, so that modes and matrix differ from the defaults and a value
    // the Instance failed to copy would show.
    leafInfo.hidden = true;
    leafInfo.transform(3, 0) = 4.0;
    const std::string leaf = builder->createNull(leafInfo);
    ASSERT_TRUE(builder->insertUnder(leaf, "Tree"));
    ASSERT_TRUE(builder->insertUnder(leaf, "Bush"));
    ASSERT_TRUE(builder->insertUnder(leaf, "Hedge"));

    c4d::BaseObject* original = object("Leaf");
    // Still under Tree: the later placements have not moved the object away from its first parent.
    EXPECT_EQ(original->GetUp(), object("Tree"));
    for (const char* parent : {"Bush", "Hedge"}) {
        c4d::BaseObject* instance = object(parent)->GetDown();
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(instance->GetType(), c4d::Oinstance);
        EXPECT_EQ(nameOf(instance), "Leaf_Instance");
        EXPECT_EQ(instance->GetDataInstance()->GetObjectLink(1001, doc), original);
        EXPECT_EQ(instance->GetMl(), original->GetMl());
        // The exchange of y and z between engine and host leaves x alone, so 4 stays the first
        // component.
        EXPECT_EQ(instance->GetMl().off, c4d::Vector(4, 0, 0));
        EXPECT_EQ(instance->GetEditorMode(), c4d::MODE_OFF);
        EXPECT_EQ(instance->GetRenderMode(), c4d::MODE_OFF);
    }
    EXPECT_NE(object("Bush")->GetDown(), object("Hedge")->GetDown());
    // the registry still names the object itself, and only what was created
    EXPECT_EQ(builder->objects().size(), 4u);
    EXPECT_EQ(object("Leaf"), original);
    EXPECT_TRUE(cleanAfterFree());
}

// Either name may be the unknown one. Leaf is tried before it has ever been placed, so a failed
// call must not count as its first placement.
TEST_F(BuilderObjects, PlacementFailsWithoutChangingAnythingForUnknownNames) {
    const std::string leaf = builder->createNull(record("Leaf"));
    ASSERT_TRUE(builder->insertUnder(builder->createNull(record("Tree")), ""));
    const uint64_t before = allocations();
    EXPECT_FALSE(builder->insertUnder(leaf, "Bush"));
    EXPECT_FALSE(builder->insertUnder("Bush", "Tree"));
    EXPECT_EQ(allocations(), before);
    EXPECT_EQ(object("Leaf")->GetUp(), nullptr);
    EXPECT_EQ(topNames(doc), (std::vector<std::string>{"Tree"}));
    EXPECT_TRUE(childNames(object("Tree")).empty());
    // still the first placement: no Instance
    ASSERT_TRUE(builder->insertUnder(leaf, "Tree"));
    EXPECT_EQ(object("Tree")->GetDown(), object("Leaf"));
    EXPECT_TRUE(cleanAfterFree());
}

TEST_F(BuilderObjects, ChildrenAreAppendedInTheOrderTheyArePlaced) {
    const std::string tree = builder->createNull(record("Tree"));
    // The names are deliberately out of alphabetical order, so children sorted by name would fail
    // the comparison below.
    for (const char* n : {"c", "a", "b"}) ASSERT_TRUE(builder->insertUnder(builder->createNull(record(n)), tree));
    ASSERT_TRUE(builder->insertUnder(tree, ""));
    EXPECT_EQ(childNames(object("Tree")), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_TRUE(cleanAfterFree());
}

// Hidden switches off both the editor and the render mode. A display tag appears when the
// existence range is narrowed at either end, as with a low of 0.2 or a high of 0.9, and a Phong
// tag when the record is smooth. The four rows combine these independently of each other.
TEST_F(BuilderObjects, ARecordGivesModesNameMatrixDisplayTagAndPhong) {
    const struct {
        bool hidden;
        double low, high;
        bool smooth;
        c4d::Long mode;
        bool displayTag;
    } cases[] = {
        {false, 0.0, 1.0, false, c4d::MODE_UNDEF, false},
        {true, 0.0, 1.0, false, c4d::MODE_OFF, false},
        {false, 0.2, 1.0, true, c4d::MODE_UNDEF, true},
        {true, 0.0, 0.9, true, c4d::MODE_OFF, true},
    };
    for (const auto& c : cases) {
        sylvo::ComponentInfo info = record("Thing");
        info.hidden = c.hidden;
        info.existenceLow = c.low;
        info.existenceHigh = c.high;
        info.smooth = c.smooth;
        info.transform = rows({0, 1, 0}, {-1, 0, 0}, {0, 0, 2}, {1, 2, 3});
        std::string unique;
        // Unlike the named creators, this one returns the object and hands back its registry key
        // through unique. From the second row on that key differs from Thing, because Thing is
        // already taken.
        c4d::BaseObject* o = builder->createObject(c4d::Onull, info, unique);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(object(unique), o);
        EXPECT_EQ(nameOf(o), "Thing");
        EXPECT_EQ(o->GetEditorMode(), c.mode);
        EXPECT_EQ(o->GetRenderMode(), c.mode);
        // engine translation (1, 2, 3) is host (1, 3, 2)
        EXPECT_NEAR(o->GetMl().off.x, 1.0, 1e-12);
        EXPECT_NEAR(o->GetMl().off.y, 3.0, 1e-12);
        EXPECT_NEAR(o->GetMl().off.z, 2.0, 1e-12);
        c4d::BaseTag* display = o->GetTag(c4d::Tdisplay);
        EXPECT_EQ(display != nullptr, c.displayTag);
        // The tag alone has no effect on visibility unless this switch is set in it.
        if (display) EXPECT_TRUE(display->GetDataInstance()->GetBool(c4d::DISPLAYTAG_AFFECT_VISIBILITY));
        c4d::BaseTag* phong = o->GetTag(c4d::Tphong);
        ASSERT_EQ(phong != nullptr, c.smooth);
        if (phong) {
            // The record's own form of Phong: the angle is stored as 89 degrees, but the limit
            // that would apply it is off.
            EXPECT_FALSE(phong->GetDataInstance()->GetBool(c4d::PHONGTAG_PHONG_ANGLELIMIT));
            EXPECT_DOUBLE_EQ(phong->GetDataInstance()->GetReal(c4d::PHONGTAG_PHONG_ANGLE), 89.0 * M_PI / 180.0);
        }
    }
    EXPECT_TRUE(cleanAfterFree());
}

// Each host matrix entry from the engine's rows, by the exchange of y and
// z: host axis a takes engine row a' and within it the components swap.
void expectHostMatrix(const c4d::Matrix& h, const sylvo::Matrix4& e) {
    const auto swap = [](const sylvo::Vector& v) { return c4d::Vector(v.x, v.z, v.y); };
    const c4d::Vector expected[] = {swap(e.row(3)), swap(e.row(0)), swap(e.row(2)), swap(e.row(1))};
    const c4d::Vector got[] = {h.off, h.v1, h.v2, h.v3};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(got[i].x, expected[i].x, 1e-12) << i;
        EXPECT_NEAR(got[i].y, expected[i].y, 1e-12) << i;
        EXPECT_NEAR(got[i].z, expected[i].z, 1e-12) << i;
    }
}

// By the rule, 12 points give 12 / 4 - 1 = 2 and 400 give 99, while 0 and -4 would go below zero
// and are held at 0. In C++ -4 % 4 is 0 but -3 % 4 is -3, so -4 still makes a circle and -3 a
// spline raised to three sides.
TEST_F(BuilderObjects, CirclesByPointCount) {
    // Worked out by hand: a multiple of four gives the host circle with
    // points / 4 - 1 intermediate points (none below 4), any other count an
    // n-sided spline of at least three sides.
    const struct {
        int points;
        bool circle;
        c4d::Long value;  // 1003 of a circle, 2131 of an n-sided spline
    } cases[] = {
        {8, true, 1}, {6, false, 6}, {2, false, 3}, {0, true, 0}, {4, true, 0}, {12, true, 2},
        {-4, true, 0}, {-3, false, 3}, {5, false, 5}, {3, false, 3}, {400, true, 99},
    };
    // The expected values are the same for both states of setting 2005, so the setting must not
    // alter a circle.
    for (bool setting2005 : {true, false}) {
        settings.SetBool(2005, setting2005);
        for (const auto& c : cases) {
            // Stretched along x alone, so that turning before and after the matrix gives different
            // results.
            const sylvo::Matrix4 m = rows({2, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, 6, 7});
            const std::string name = builder->createCircle("Ring", m, c.points, 3.5);
            c4d::BaseObject* o = object(name);
            ASSERT_NE(o, nullptr) << c.points;
            const c4d::BaseContainer& data = *o->GetDataInstance();
            // The fallback of -1 differs from the expected 0, so a value that was never written
            // does not pass. The other reads with a second argument work the same way.
            EXPECT_EQ(data.GetLong(c4d::PRIM_PLANE, -1), 0);
            if (c.circle) {
                EXPECT_EQ(o->GetType(), c4d::Osplinecircle) << c.points;
                EXPECT_EQ(data.GetLong(1003, -1), c.value) << c.points;
                EXPECT_EQ(data.GetLong(1001, -1), 2);
                EXPECT_EQ(data.GetReal(2012), 3.5);
                EXPECT_FALSE(data.GetBool(2010, true));
                EXPECT_FALSE(data.GetBool(2011, true));
            } else {
                EXPECT_EQ(o->GetType(), 5179) << c.points;
                EXPECT_EQ(data.GetLong(2131, -1), c.value) << c.points;
                EXPECT_EQ(data.GetReal(2130), 3.5);
                EXPECT_FALSE(data.GetBool(2132, true));
            }
            // the quarter turn R about engine y comes first: rows of R × m
            // by hand, with c = cos(pi/2) as computed
            const double q = 6.123233995736766e-17;
            // R has the rows (q, 0, 1), (0, 1, 0) and (-1, 0, q). Multiplied by m its x column
            // doubles, which gives (2q, 0, 1) and (-2, 0, q), and the translation stays. The other
            // order would give (2q, 0, 2) for the first row and turn the translation too.
            const sylvo::Matrix4 turned = rows({2 * q, 0, 1}, {0, 1, 0}, {-2, 0, q}, {5, 6, 7});
            expectHostMatrix(o->GetMl(), turned);
        }
    }
    EXPECT_FALSE(builder->createCircle("", sylvo::Matrix4(), 8, 1.0).size());
    rebuild(doc);
    // With null as its second argument a builder makes no circle, though the name and the point
    // count are both valid.
    C4dSceneBuilder bare(doc, nullptr, c4d::Filename(), 2);
    EXPECT_EQ(bare.createCircle("Ring", sylvo::Matrix4(), 8, 1.0), "");
    EXPECT_TRUE(cleanAfterFree());
}

// Runs each primitive with ordinary, zero, negative or out-of-range counts and reads back the
// values the host object was given.
TEST_F(BuilderObjects, BoxConePlaneAndDiskValuesByHand) {
    const sylvo::Matrix4 m = rows({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 2, 3});
    struct BoxCase {
        int segments;
        bool written;
    };
    c4d::BaseObject* fresh = c4d::BaseObject::Alloc(c4d::Ocube);
    // The host's own default is read from an untouched cube, so the test does not depend on what
    // that number is.
    const c4d::Long hostSegments = fresh->GetDataInstance()->GetLong(c4d::PRIM_CUBE_SUBX, -7);
    c4d::BaseObject::Free(fresh);
    for (const BoxCase c : {BoxCase{0, false}, BoxCase{3, true}, BoxCase{-2, false}}) {
        c4d::BaseObject* box = object(builder->createBox("Box", m, c.segments, 2.5));
        ASSERT_NE(box, nullptr);
        const c4d::BaseContainer& data = *box->GetDataInstance();
        EXPECT_EQ(data.GetVector(c4d::PRIM_CUBE_LEN), c4d::Vector(2.5, 2.5, 2.5));
        for (c4d::Long id : {c4d::PRIM_CUBE_SUBX, c4d::PRIM_CUBE_SUBY, c4d::PRIM_CUBE_SUBZ}) {
            // Three segments are written to all three axes. With 0 or -2 nothing is written and
            // the host's default remains; the count is not raised to 1.
            EXPECT_EQ(data.GetLong(id, -7), c.written ? c.segments : hostSegments) << c.segments;
        }
        expectHostMatrix(box->GetMl(), m);
    }
    // The first count is raised to at least 3 and the other two to at least 1: (1, 0, -2) becomes
    // 3, 1, 1, while (5, 2, 3) passes through unchanged.
    const struct {
        int a, b, c;
        c4d::Long l1135, l1133, l1134;
    } cones[] = {{1, 0, -2, 3, 1, 1}, {5, 2, 3, 5, 2, 3}, {-7, -1, 1, 3, 1, 1}, {3, 1, 1, 3, 1, 1}};
    for (const auto& c : cones) {
        c4d::BaseObject* cone = object(builder->createCone("Cone", m, c.a, c.b, c.c, 4.0, 1.5));
        ASSERT_NE(cone, nullptr);
        EXPECT_EQ(cone->GetType(), 5162);
        const c4d::BaseContainer& data = *cone->GetDataInstance();
        EXPECT_EQ(data.GetLong(1135), c.l1135);
        EXPECT_EQ(data.GetLong(1133), c.l1133);
        EXPECT_EQ(data.GetLong(1134), c.l1134);
        // The last argument goes to 1131 and the one before it to 1132, the reverse of their order
        // in the call.
        EXPECT_EQ(data.GetReal(1131), 1.5);
        EXPECT_EQ(data.GetReal(1132), 4.0);
    }
    // Orientations 0 and 1 are kept, while the pair 2, 3 changes places with the pair 4, 5.
    // Anything outside 0 to 5, such as 7 or -1, ends up as 3, the same as orientation 5.
    const struct {
        int orientation;
        c4d::Long written;
    } planes[] = {{0, 0}, {1, 1}, {2, 4}, {3, 5}, {4, 2}, {5, 3}, {7, 3}, {-1, 3}};
    for (const auto& p : planes) {
        c4d::BaseObject* plane = object(builder->createPlane("Plane", m, p.orientation, 6, 2.0));
        ASSERT_NE(plane, nullptr);
        EXPECT_EQ(plane->GetType(), 5174);
        const c4d::BaseContainer& data = *plane->GetDataInstance();
        EXPECT_EQ(data.GetLong(1300, -9), p.written) << p.orientation;
        EXPECT_EQ(data.GetReal(1270), 2.0);
        EXPECT_EQ(data.GetReal(1271), 2.0);
        // The count arrives as an int but is stored as a real, so the stored type is checked as
        // well as the value.
        EXPECT_EQ(data.GetDataPointer(1272)->GetType(), c4d::DA_REAL);
        EXPECT_EQ(data.GetReal(1272), 6.0);
        EXPECT_EQ(data.GetReal(1273, -1.0), 0.0);
        // A plane gets no Phong tag, unlike the box, cone and cylinder.
        EXPECT_EQ(plane->GetTag(c4d::Tphong), nullptr);
    }
    // (segments + 1) / 2 truncated toward zero and segments + 5, in 64 bits
    // and then held to the 32-bit range
    const struct {
        int segments;
        c4d::Long half, plusFive;
    } disks[] = {{5, 3, 10},
                 {0, 0, 5},
                 {-5, -2, 0},
                 {-6, -2, -1},
                 {INT_MAX, 1073741824, INT_MAX},
                 {INT_MAX - 4, 1073741822, INT_MAX},
                 {INT_MIN, -1073741823, -2147483643}};
    for (const auto& d : disks) {
        c4d::BaseObject* disc = object(builder->createDisk("Disc", m, d.segments, 3.0));
        ASSERT_NE(disc, nullptr);
        EXPECT_EQ(disc->GetType(), 5164);
        const c4d::BaseContainer& data = *disc->GetDataInstance();
        EXPECT_EQ(data.GetLong(1162), d.half) << d.segments;
        EXPECT_EQ(data.GetLong(1163), d.plusFive) << d.segments;
        EXPECT_EQ(data.GetReal(1160, -1.0), 0.0);
        EXPECT_EQ(data.GetReal(1161), 3.0);
    }
    EXPECT_TRUE(cleanAfterFree());
}

// Covers the primitives in which some arguments are dropped, reordered or overruled by a setting,
// and then the refusal of empty names.
TEST_F(BuilderObjects, CylinderSphereArcAndAttractorMarker) {
    const sylvo::Matrix4 m = rows({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 2, 3});
    c4d::BaseObject* cylinder = object(builder->createCylinder("Cyl", m, 12, 2.0, 9.0));
    ASSERT_NE(cylinder, nullptr);
    EXPECT_EQ(cylinder->GetType(), 5170);
    // the classic sizes reach none of the host cylinder's values
    c4d::BaseObject* fresh = c4d::BaseObject::Alloc(c4d::Ocylinder);
    // The whole container equals that of an untouched cylinder, so the 12, 2.0 and 9.0 passed
    // above have left no trace in it.
    EXPECT_TRUE(*cylinder->GetDataInstance() == *fresh->GetDataInstance());
    c4d::BaseObject::Free(fresh);
    ASSERT_NE(cylinder->GetTag(c4d::Tphong), nullptr);
    EXPECT_TRUE(cylinder->GetTag(c4d::Tphong)->GetDataInstance()->GetBool(c4d::PHONGTAG_PHONG_ANGLELIMIT));

    for (bool setting2006 : {true, false}) {
        settings.SetBool(2006, setting2006);
        c4d::BaseObject* sphere = object(builder->createSphere("Ball", m, 16, 4.0));
        ASSERT_NE(sphere, nullptr);
        EXPECT_EQ(sphere->GetDataInstance()->GetLong(c4d::PRIM_SPHERE_SUB), 16);
        EXPECT_EQ(sphere->GetDataInstance()->GetReal(c4d::PRIM_SPHERE_RAD), 4.0);
        // The fallback is the opposite of the expected value, so both rounds fail unless 1113 was
        // really written.
        EXPECT_EQ(sphere->GetDataInstance()->GetBool(1113, !setting2006), setting2006);
        c4d::BaseTag* phong = sphere->GetTag(c4d::Tphong);
        ASSERT_NE(phong, nullptr);
        EXPECT_FALSE(phong->GetDataInstance()->GetBool(c4d::PHONGTAG_PHONG_ANGLELIMIT, true));
        // A sphere's Phong tag has no limit and an angle of 0, unlike the cylinder's, whose limit
        // is on.
        EXPECT_EQ(phong->GetDataInstance()->GetReal(c4d::PHONGTAG_PHONG_ANGLE, -1.0), 0.0);
    }

    // The arguments are radius, end, start and offset, with the end angle before the start angle.
    // Four different values make any mix-up visible.
    c4d::BaseObject* arc = object(builder->createArc("Arc", 5.0, 1.25, 0.5, -2.0));
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->GetType(), c4d::Osplinearc);
    const c4d::BaseContainer& a = *arc->GetDataInstance();
    EXPECT_EQ(a.GetLong(c4d::PRIM_ARC_TYPE, -1), 0);
    EXPECT_EQ(a.GetReal(c4d::PRIM_ARC_START), 0.5);
    EXPECT_EQ(a.GetReal(c4d::PRIM_ARC_END), 1.25);
    EXPECT_EQ(a.GetReal(c4d::PRIM_ARC_RADIUS), 5.0);
    // the offset is a host height: no exchange of axes
    EXPECT_EQ(arc->GetMl(), c4d::MatrixMove(c4d::Vector(0, -2.0, 0)));

    // The marker ignores what it is given: neither the matrix m nor the 2, 0.5 and 9.0 reach it.
    // It is always a sphere of radius 1 with a subdivision of 3 at the origin.
    c4d::BaseObject* marker = object(builder->createAttractorPrim("Attr", m, 2, 0.5, 9.0));
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetType(), c4d::Osphere);
    EXPECT_EQ(marker->GetDataInstance()->GetLong(c4d::PRIM_SPHERE_SUB), 3);
    EXPECT_EQ(marker->GetDataInstance()->GetReal(c4d::PRIM_SPHERE_RAD), 1.0);
    EXPECT_EQ(marker->GetMl(), c4d::Matrix());
    ASSERT_NE(marker->GetTag(c4d::Tphong), nullptr);

    // primitives get no modes or display tag, and an empty name makes nothing
    EXPECT_EQ(cylinder->GetEditorMode(), c4d::MODE_UNDEF);
    EXPECT_EQ(cylinder->GetTag(c4d::Tdisplay), nullptr);
    // Taken just before the calls with empty names, since the registry already holds the objects
    // made above and must not grow from here.
    const size_t registered = builder->objects().size();
    EXPECT_EQ(builder->createBox("", m, 1, 1.0), "");
    EXPECT_EQ(builder->createCone("", m, 1, 1, 1, 1.0, 1.0), "");
    EXPECT_EQ(builder->createCylinder("", m, 1, 1.0, 1.0), "");
    EXPECT_EQ(builder->createSphere("", m, 1, 1.0), "");
    EXPECT_EQ(builder->createPlane("", m, 1, 1, 1.0), "");
    EXPECT_EQ(builder->createDisk("", m, 1, 1.0), "");
    EXPECT_EQ(builder->createArc("", 1.0, 1.0, 0.0, 0.0), "");
    EXPECT_EQ(builder->createAttractorPrim("", m, 1, 1.0, 1.0), "");
    EXPECT_EQ(builder->objects().size(), registered);
    EXPECT_TRUE(cleanAfterFree());
}

}  // namespace

namespace {

using scenebuilder::record;
using scenebuilder::SceneBuilderHost;

struct BuilderScene : SceneBuilderHost {};

// The requests build on one another. Leaf2 is free when asked for, so the fourth request skips 1
// and 2 and gets Leaf3. Leaf1 is then taken and becomes Leaf11, which does not disturb the last
// Leaf: it gets Leaf4. A counter kept for each name has to step over numbers that were taken in
// another way.
TEST_F(BuilderScene, NamesTakenOutOfOrderStillGetTheFirstFreeNumber) {
    const std::string asked[] = {"Leaf", "Leaf", "Leaf2", "Leaf", "Leaf1", "Leaf"};
    const std::string expected[] = {"Leaf", "Leaf1", "Leaf2", "Leaf3", "Leaf11", "Leaf4"};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(builder->createNull(record(asked[i])), expected[i]) << i;
    EXPECT_TRUE(cleanAfterFree());
}

// Compares a dump of the whole document before and after, which also catches changes to objects
// the test does not look at by name.
TEST_F(BuilderScene, AnUnknownParentChangesNothingInTheDocument) {
    ASSERT_TRUE(builder->insertUnder(builder->createNull(record("Tree")), ""));
    const std::string leaf = builder->createNull(record("Leaf"));
    ASSERT_TRUE(builder->insertUnder(leaf, "Tree"));
    const std::string before = host::dumpDocument(host, doc);
    // Leaf is already placed, so with a known parent this call would add an Instance; here the
    // parent is unknown.
    EXPECT_FALSE(builder->insertUnder(leaf, "Bush"));
    EXPECT_FALSE(builder->insertUnder("Bush", "Tree"));
    // An empty name stands for the top level as a parent, but as the object to place it is simply
    // unknown.
    EXPECT_FALSE(builder->insertUnder("", "Tree"));
    EXPECT_EQ(host::dumpDocument(host, doc), before);
    EXPECT_TRUE(cleanAfterFree());
}

TEST_F(BuilderScene, TheFrameRangeRunsFromZeroToTheLastWholeFrame) {
    // end in seconds worked out by hand: frames / fps on whole frames
    const struct {
        int frames;
        int32_t fps;
        double end;
    } cases[] = {{90, 30, 3.0}, {90, 25, 3.6}, {7, 24, 7.0 / 24.0}, {0, 30, 0.0}, {-12, 24, -0.5}};
    for (const auto& c : cases) {
        host.controls.fps = c.fps;
        ASSERT_TRUE(builder->setFrames(c.frames));
        EXPECT_EQ(doc->GetMinTime().Get(), 0.0);
        EXPECT_DOUBLE_EQ(doc->GetMaxTime().Get(), c.end) << c.frames << " at " << c.fps;
        // Converting the time back must give exactly the frame count, also for 7 / 24, which has
        // no exact binary form.
        EXPECT_EQ(doc->GetMaxTime().GetFrame(c.fps), c.frames);
    }
    // No time can be worked out at a rate of 0, so the call must fail and leave the end of the
    // last case in place.
    host.controls.fps = 0;
    const double end = doc->GetMaxTime().Get();
    EXPECT_FALSE(builder->setFrames(90));
    EXPECT_EQ(doc->GetMaxTime().Get(), end);
    host.controls.fps = 30;
    EXPECT_TRUE(cleanAfterFree());
}

// The digits count from the first that is not zero, so 1 / 255 prints as 0.00392157 and 128 / 255
// as 0.501961. Trailing zeros are dropped, and very small or large values change to an exponent,
// as 1e-07 and 2.5e+06 show.
TEST_F(BuilderScene, TheBackgroundIsPrintedWithSixDigitsAndNotApplied) {
    const struct {
        float rgb[3];
        const char* line;
    } cases[] = {
        {{1.0f, 0.5f, 0.0f}, "Background : (1, 0.5, 0)"},
        {{0.2f, 1.0f / 255.0f, 128.0f / 255.0f}, "Background : (0.2, 0.00392157, 0.501961)"},
        {{1e-7f, 0.123456789f, 2.5e6f}, "Background : (1e-07, 0.123457, 2.5e+06)"},
    };
    const std::string before = host::dumpDocument(host, doc);
    for (const auto& c : cases) {
        ASSERT_TRUE(builder->setBackground(c.rgb));
        EXPECT_EQ(host.recorder.console.back(), c.line);
    }
    // The colour reaches the console and nothing else: after three successful calls the document's
    // dump is the same as before.
    EXPECT_EQ(host::dumpDocument(host, doc), before);
    EXPECT_TRUE(cleanAfterFree());
}

}  // namespace

namespace {

using scenebuilder::record;
using scenebuilder::SceneBuilderHost;

struct BuilderPhong : SceneBuilderHost {};

// A smooth record gives 89 degrees with the limit off, a mesh, box, cone or cylinder gives 89
// degrees with the limit on, and a sphere or attractor marker gives 0 with the limit off. The form
// depends on the call that makes the object, not on its host type alone.
TEST_F(BuilderPhong, ThreeFormsOfPhongByWhatIsMade) {
    sylvo::MemoryMesh mesh;
    uint32_t p0 = 0, f0 = 0;
    // Asserted, because without the three points and the polygon the mesh case below would have
    // nothing to smooth.
    ASSERT_TRUE(mesh.appendSize(3, 1, &p0, &f0));
    mesh.setPoint(1, {1, 0, 0});
    mesh.setPoint(2, {0, 1, 0});
    sylvo::CPolygon tri;
    tri.a = 0, tri.b = 1, tri.c = 2, tri.d = 2;
    mesh.setPolygon(0, tri);
    sylvo::ComponentInfo smooth = record("Group");
    smooth.smooth = true;
    const sylvo::Matrix4 m;
    const double deg89 = 89.0 * M_PI / 180.0;
    // The objects are made while this table is filled in, so all eight exist before the first is
    // checked, and each row keeps the registry name it was given.
    const struct {
        std::string name;
        bool limit;
        double angle;
    } cases[] = {
        {builder->createNull(smooth), false, deg89},
        {builder->createHydra(smooth, false, {}, {}, 0, {}, {}, 3.0, 1.0), false, deg89},
        {builder->createMesh("Mesh", false, m, &mesh, 1), true, deg89},
        {builder->createBox("Box", m, 1, 1.0), true, deg89},
        {builder->createCone("Cone", m, 8, 1, 1, 1.0, 1.0), true, deg89},
        {builder->createCylinder("Cylinder", m, 8, 1.0, 1.0), true, deg89},
        {builder->createSphere("Sphere", m, 8, 1.0), false, 0.0},
        {builder->createAttractorPrim("Attractor", m, 0, 0.0, 0.0), false, 0.0},
    };
    for (const auto& c : cases) {
        c4d::BaseObject* o = object(c.name);
        ASSERT_NE(o, nullptr) << c.name;
        c4d::BaseTag* phong = o->GetTag(c4d::Tphong);
        ASSERT_NE(phong, nullptr) << c.name;
        EXPECT_EQ(phong->GetDataInstance()->GetBool(c4d::PHONGTAG_PHONG_ANGLELIMIT), c.limit) << c.name;
        // Falls back to -1.0, so that an angle of 0 that was written is told apart from one that
        // is missing.
        EXPECT_DOUBLE_EQ(phong->GetDataInstance()->GetReal(c4d::PHONGTAG_PHONG_ANGLE, -1.0), c.angle) << c.name;
    }
    // nothing smooth, no Phong
    EXPECT_EQ(object(builder->createNull(record("Plain")))->GetTag(c4d::Tphong), nullptr);
    // The same mesh as above, with 0 instead of 1 as the last argument, so the tag follows from
    // that argument and not from the geometry.
    EXPECT_EQ(object(builder->createMesh("Flat", false, m, &mesh, 0))->GetTag(c4d::Tphong), nullptr);
    EXPECT_TRUE(cleanAfterFree());
}

}  // namespace
