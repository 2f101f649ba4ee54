// The hair library: guides and their counts, hair objects that hold them,
// and roots on the polygons of a hair object's surface.
#include <cmath>
#include <vector>

#include "StandIn.h"
#include "c4d/Hair.h"

namespace {

using c4d::Vector;

struct HairLibraryTest : StandIn {
    // A hair object on the surface holding guides of `count` guides.
    c4d::HairGuides* hairOn(c4d::BaseObject* ground, c4d::Long count = 2, c4d::Long segments = 3) {
        hair = c4d::BaseObject::Alloc(c4d::Ohair);
        hair->GetDataInstance()->SetLink(c4d::HAIR_ROOT_SURFACE, ground);
        c4d::HairGuides* g = lib.AllocGuides(count, segments);
        EXPECT_TRUE(lib.SetGuides(hair, g, false));
        return lib.GetGuides(hair);
    }
    ~HairLibraryTest() override { c4d::BaseObject::Free(hair); }

    c4d::HairLib lib;
    c4d::BaseObject* hair = nullptr;
};

void expectNear(const Vector& a, const Vector& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-12) << what;
    EXPECT_NEAR(a.y, b.y, 1e-12) << what;
    EXPECT_NEAR(a.z, b.z, 1e-12) << what;
}

TEST_F(HairLibraryTest, GuidesCarryTheirCountsAndZeroPoints) {
    ASSERT_TRUE(lib.Present());
    c4d::HairGuides* g = lib.AllocGuides(5, 6);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(lib.GetGuideCount(g), 5);
    EXPECT_EQ(lib.GetPointCount(g), 7);
    const Vector* p = lib.GetPoints(g);
    for (int i = 0; i < 35; ++i) EXPECT_EQ(p[i], Vector()) << i;
    lib.FreeGuides(g);
    EXPECT_EQ(g, nullptr);
    EXPECT_TRUE(clean());
}

TEST_F(HairLibraryTest, CountsThatCannotBeHeldGiveNoGuides) {
    struct Case {
        c4d::Long count, segments;
    };
    // The host holds at most 2^24 points in one set of guides.
    for (const Case c : {Case{0, 6}, Case{-1, 6}, Case{3, -1}, Case{1 << 20, 1 << 12}, Case{2147483647, 0},
                         Case{(1 << 23) + 1, 1}}) {
        EXPECT_EQ(lib.AllocGuides(c.count, c.segments), nullptr) << c.count << " x " << c.segments;
    }
    host.allocator.failLabel("HairGuides");
    EXPECT_EQ(lib.AllocGuides(4, 4), nullptr);
    EXPECT_TRUE(clean());
}

// Points of the guides as a plug-in writes them stay with the hair object;
// a clone is a copy; new guides replace the old ones, which go.
TEST_F(HairLibraryTest, AHairObjectOwnsTheGuidesItIsHanded) {
    c4d::HairGuides* held = hairOn(nullptr);
    ASSERT_NE(held, nullptr);
    lib.GetPoints(held)[3] = Vector(1, 2, 3);

    c4d::BaseObject* second = c4d::BaseObject::Alloc(c4d::Ohair);
    ASSERT_TRUE(lib.SetGuides(second, held, true));
    c4d::HairGuides* copy = lib.GetGuides(second);
    ASSERT_NE(copy, held);
    EXPECT_EQ(lib.GetPoints(copy)[3], Vector(1, 2, 3));
    EXPECT_FALSE(lib.SetGuides(second, held, false)) << "guides held by another hair object";

    c4d::HairGuides* fresh = lib.AllocGuides(1, 1);
    ASSERT_TRUE(lib.SetGuides(second, fresh, false));
    EXPECT_EQ(lib.GetGuides(second), fresh);
    c4d::BaseObject::Free(second);

    c4d::BaseObject* plain = c4d::BaseObject::Alloc(c4d::Onull);
    c4d::HairGuides* loose = lib.AllocGuides(1, 1);
    EXPECT_FALSE(lib.SetGuides(plain, loose, false));
    EXPECT_EQ(lib.GetGuides(plain), nullptr);
    lib.FreeGuides(loose);
    c4d::BaseObject::Free(plain);

    c4d::HairGuides* stillHeld = held;
    lib.FreeGuides(stillHeld);
    EXPECT_EQ(host.recorder.misuses.size(), 1u) << "guides a hair object holds are not freed";
    host.recorder.misuses.clear();
    c4d::BaseObject::Free(hair);
    EXPECT_TRUE(clean());
}

// Hand-worked roots: a triangle's a + r1 (b - a) + r2 (c - a), a quad's
// bilinear blend of its corners, each with its polygon's unit normal.
TEST_F(HairLibraryTest, RootsLieOnTheirPolygonWithItsUnitNormal) {
    struct Case {
        const char* name;
        c4d::Long polygon;
        double r1, r2;
        Vector position, normal;
    };
    // Polygon 0: a triangle in z = 0 with legs 2 along x and 4 along y.
    // Polygon 1: a unit quad in the plane x = 5, wound so its normal is +x.
    c4d::PolygonObject* ground = mesh({{0, 0, 0}, {2, 0, 0}, {0, 4, 0}, {5, 0, 0}, {5, 1, 0}, {5, 1, 1}, {5, 0, 1}},
                                         {c4d::CPolygon(0, 1, 2), c4d::CPolygon(3, 4, 5, 6)});
    const Case cases[] = {
        {"triangle corner a", 0, 0, 0, {0, 0, 0}, {0, 0, 1}},
        {"triangle inside", 0, 0.25, 0.5, {0.5, 2, 0}, {0, 0, 1}},
        {"triangle corner c", 0, 0, 1, {0, 4, 0}, {0, 0, 1}},
        // (1 - r1)(1 - r2) a + r1 (1 - r2) b + r1 r2 c + (1 - r1) r2 d with
        // r1 = 0.5, r2 = 0.25: 0.375 a + 0.375 b + 0.125 c + 0.125 d.
        {"quad blend", 1, 0.5, 0.25, {5, 0.5, 0.25}, {1, 0, 0}},
        {"quad corner c", 1, 1, 1, {5, 1, 1}, {1, 0, 0}},
    };
    c4d::HairGuides* g = hairOn(ground);
    for (const Case& c : cases) {
        c4d::HairRoot root;
        root.polygon = c.polygon;
        root.kind = c4d::HAIR_ROOT_POLYGON;
        root.r1 = c.r1;
        root.r2 = c.r2;
        ASSERT_TRUE(lib.SetRoot(g, 1, root, false)) << c.name;
        Vector p, n;
        ASSERT_TRUE(lib.GetRootData(g, 1, &p, &n, nullptr, nullptr, true, false)) << c.name;
        expectNear(p, c.position, c.name);
        expectNear(n, c.normal, c.name);
    }
    c4d::BaseObject* o = ground;
    c4d::BaseObject::Free(o);
}

// The surface moved by (10, 0, 0) and turned a quarter about x: the root and
// its normal come out in world space.
TEST_F(HairLibraryTest, RootDataIsInWorldSpace) {
    c4d::PolygonObject* ground = mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {c4d::CPolygon(0, 1, 2)});
    ground->SetMl(c4d::Matrix(Vector(10, 0, 0), Vector(1, 0, 0), Vector(0, 0, 1), Vector(0, -1, 0)));
    c4d::HairGuides* g = hairOn(ground);
    c4d::HairRoot root;
    root.kind = c4d::HAIR_ROOT_POLYGON;
    root.r1 = 0.5;
    root.r2 = 0.5;
    lib.SetRoot(g, 0, root, false);
    Vector p, n;
    ASSERT_TRUE(lib.GetRootData(g, 0, &p, &n, nullptr, nullptr, true, false));
    // Local (0.5, 0.5, 0) has its y along world z; the normal +z turns to -y.
    expectNear(p, Vector(10.5, 0, 0.5), "position");
    expectNear(n, Vector(0, -1, 0), "normal");
    c4d::BaseObject* o = ground;
    c4d::BaseObject::Free(o);
}

TEST_F(HairLibraryTest, RootQueriesOutOfRangeFail) {
    c4d::PolygonObject* ground = mesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {c4d::CPolygon(0, 1, 7)});
    c4d::BaseObject* notPolygons = c4d::BaseObject::Alloc(c4d::Onull);
    c4d::HairGuides* g = hairOn(ground, 2);
    c4d::HairRoot root;
    root.kind = c4d::HAIR_ROOT_POLYGON;
    Vector p, n;
    c4d::Matrix axis(Vector(1, 1, 1), Vector(), Vector(), Vector());
    for (c4d::Long guide : {-1, 2}) {
        EXPECT_FALSE(lib.SetRoot(g, guide, root, false)) << guide;
        EXPECT_FALSE(lib.GetRootData(g, guide, &p, &n, nullptr, nullptr, true, false)) << guide;
        EXPECT_FALSE(lib.GetRootAxis(g, guide, &axis, false, false, false, false)) << guide;
    }
    struct Case {
        const char* name;
        c4d::Long polygon, kind;
    };
    for (const Case c : {Case{"point index past the points", 0, c4d::HAIR_ROOT_POLYGON},
                         Case{"polygon past the polygons", 1, c4d::HAIR_ROOT_POLYGON},
                         Case{"negative polygon", -1, c4d::HAIR_ROOT_POLYGON}, Case{"not a polygon root", 0, 1}}) {
        root.polygon = c.polygon;
        root.kind = c.kind;
        ASSERT_TRUE(lib.SetRoot(g, 0, root, false));
        EXPECT_FALSE(lib.GetRootData(g, 0, &p, &n, nullptr, nullptr, true, false)) << c.name;
    }
    hair->GetDataInstance()->SetLink(c4d::HAIR_ROOT_SURFACE, notPolygons);
    EXPECT_FALSE(lib.GetRootData(g, 0, &p, &n, nullptr, nullptr, true, false)) << "a surface without polygons";

    c4d::HairGuides* loose = lib.AllocGuides(1, 1);
    EXPECT_FALSE(lib.GetRootData(loose, 0, &p, &n, nullptr, nullptr, true, false)) << "guides of no hair object";
    lib.FreeGuides(loose);

    EXPECT_TRUE(lib.GetRootAxis(g, 1, &axis, false, false, false, false));
    EXPECT_EQ(axis, c4d::Matrix());
    c4d::BaseObject* o = ground;
    c4d::BaseObject::Free(o);
    c4d::BaseObject::Free(notPolygons);
}

TEST_F(HairLibraryTest, AnAbsentLibraryAnswersNothing) {
    host.controls.absentLibraries.insert(c4d::LIBRARY_HAIR);
    const c4d::HairLib absent;
    EXPECT_FALSE(absent.Present());
    EXPECT_EQ(absent.AllocGuides(2, 2), nullptr);
    host.controls.absentLibraries.clear();
    // A caller that needs a longer record than the host's gets none either.
    EXPECT_EQ(library->table.findLibrary(library, c4d::LIBRARY_HAIR, sizeof(c4d::HairLibrary) + 8), nullptr);
    EXPECT_EQ(library->table.findLibrary(library, 424242, 0), nullptr);
    EXPECT_TRUE(clean());
}

}  // namespace
