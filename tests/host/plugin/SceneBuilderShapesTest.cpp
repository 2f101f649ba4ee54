// The scene builder's meshes, splines and spline proxies.
#include <memory>

#include "LatticeFitting.h"
#include "SceneBuilderHost.h"
#include "foundation/CurveBase.h"
#include "foundation/MemoryMesh.h"
#include "foundation/ObjectProxy.h"
#include "foundation/SplineCurve.h"

namespace {

using scenebuilder::record;
using scenebuilder::rows;
using scenebuilder::SceneBuilderHost;

// Builds objects through the scene builder on the test host and reads them back to pin how engine
// data arrives there. Engine (x, y, z) becomes host (x, z, y), for points and matrix rows alike,
// except where a spline's matrix is baked into its points. The builder answers with a name, empty
// when it refuses a request, and object() turns that name into the host object to inspect.
// Splines, proxies and meshes come first, then lattices, then the fitting of a lattice around its
// children, which starts from objects already linked into the document. Each test ends by checking
// cleanAfterFree().
struct SceneShapes : SceneBuilderHost {
    // Two segments: an open one of three points and a closed one of two.
    static sylvo::SplineCurve curve() {
        sylvo::SplineCurve c;
        // Five points are shared out between two segments whose counts, 3 and 2, must add up to 5.
        // Points 0 to 2 form the open segment, points 3 and 4 the closed one.
        c.resize(5, 2);
        c.setSegment(0, 3, false);
        c.setSegment(1, 2, true);
        const sylvo::Vector p[] = {{1, 2, 3}, {4, 5, 6}, {-1, 0, 2}, {0, 0, 0}, {7, -8, 9}};
        for (uint32_t i = 0; i < 5; ++i) c.setPoint(i, p[i], 0.25 * i);
        return c;
    }
};

// p times the engine matrix, row vector with the translation last, written
// out term by term.
sylvo::Vector timesRows(const sylvo::Vector& p, const sylvo::Matrix4& m) {
    // With the rows (0, 2, 0), (-1, 0, 0), (0, 0, 3), (10, 20, 30), the point (1, 2, 3) gives x =
    // -2 + 10 = 8, y = 2 + 20 = 22 and z = 9 + 30 = 39. Writing the sums out keeps the expected
    // value independent of the matrix class's own multiplication.
    return {p.x * m(0, 0) + p.y * m(1, 0) + p.z * m(2, 0) + m(3, 0),
            p.x * m(0, 1) + p.y * m(1, 1) + p.z * m(2, 1) + m(3, 1),
            p.x * m(0, 2) + p.y * m(1, 2) + p.z * m(2, 2) + m(3, 2)};
}

// Compares component by component, so a failure names the axis. The tolerance is for values that
// went through a matrix; points that are merely copied or reordered are compared exactly.
void expectNear(const c4d::Vector& a, const c4d::Vector& b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
    EXPECT_NEAR(a.z, b.z, 1e-9);
}

// Covers the four combinations of baking and spline type. The first point, (1, 2, 3), tells both
// paths apart: unbaked it arrives as (1, 3, 2) with the matrix on the object, baked as (8, 22, 39)
// with no matrix left to apply.
TEST_F(SceneShapes, SplinePointsCrossAxesUnlessTheMatrixIsBaked) {
    sylvo::SplineCurve c = curve();
    const sylvo::Matrix4 m = rows({0, 2, 0}, {-1, 0, 0}, {0, 0, 3}, {10, 20, 30});
    c4d::SplineObject* fresh = c4d::SplineObject::Alloc(0, 0);
    // The container is copied by value because the spline that owns it is freed on the next line,
    // while the values serve as expectations throughout the loops.
    const c4d::BaseContainer defaults = *fresh->GetDataInstance();
    c4d::SplineObject::Free(fresh);
    for (bool bake : {false, true}) {
        for (int type : {0, 2}) {
            c4d::BaseObject* o = object(builder->createSpline("Path", bake, m, type, 7, &c));
            ASSERT_NE(o, nullptr);
            ASSERT_EQ(o->GetType(), c4d::Ospline);
            auto* s = static_cast<c4d::SplineObject*>(o);
            ASSERT_EQ(s->GetPointCount(), 5);
            ASSERT_EQ(s->GetSegmentCount(), 2);
            const c4d::BaseContainer& data = *o->GetDataInstance();
            // Type 2 is stored as 1, and only a type other than 0 also sets the interpolation and
            // the subdivision of 7. With type 0 both must still hold what a freshly allocated
            // spline has.
            EXPECT_EQ(data.GetLong(c4d::SPLINEOBJECT_TYPE), type ? 1 : 0);
            EXPECT_EQ(data.GetLong(c4d::SPLINEOBJECT_INTERPOLATION),
                      type ? 1 : defaults.GetLong(c4d::SPLINEOBJECT_INTERPOLATION));
            EXPECT_EQ(data.GetLong(c4d::SPLINEOBJECT_SUB), type ? 7 : defaults.GetLong(c4d::SPLINEOBJECT_SUB));
            // Reading with a default of true makes a missing entry fail, so the flag must really
            // have been written as false.
            EXPECT_FALSE(data.GetBool(c4d::SPLINEOBJECT_CLOSED, true));  // the first segment's
            EXPECT_EQ(s->GetSegmentR()[0].cnt, 3);
            EXPECT_EQ(s->GetSegmentR()[0].closed, 0);
            EXPECT_EQ(s->GetSegmentR()[1].cnt, 2);
            EXPECT_NE(s->GetSegmentR()[1].closed, 0);
            for (uint32_t i = 0; i < 5; ++i) {
                double u = 0.0;
                sylvo::Vector p;
                c.getPoint(i, &u, &p);
                if (bake) {
                    const sylvo::Vector q = timesRows(p, m);
                    // Exact comparison works here: the coordinates and matrix entries are small
                    // integers, so their sums and products carry no rounding.
                    EXPECT_EQ(s->GetPointR()[i], c4d::Vector(q.x, q.y, q.z)) << i;
                } else {
                    EXPECT_EQ(s->GetPointR()[i], c4d::Vector(p.x, p.z, p.y)) << i;
                }
            }
            if (bake) {
                // The matrix already went into the points; any other matrix on the object would
                // apply a transformation a second time.
                EXPECT_EQ(o->GetMl(), c4d::Matrix());
            } else {
                // engine translation (10, 20, 30) in host axes; the axes cross too
                expectNear(o->GetMl().off, c4d::Vector(10, 30, 20));
                // Two swaps meet here: each row has its y and z exchanged, and rows 1 and 2 trade
                // places as axes. So row 2, (0, 0, 3), becomes (0, 3, 0) and lands in v2.
                expectNear(o->GetMl().v1, c4d::Vector(0, 0, 2));   // engine row 0 (0, 2, 0)
                expectNear(o->GetMl().v2, c4d::Vector(0, 3, 0));   // engine row 2
                expectNear(o->GetMl().v3, c4d::Vector(-1, 0, 0));  // engine row 1
            }
        }
    }
    // An empty name and a null curve are each refused with an empty name in return.
    EXPECT_EQ(builder->createSpline("", false, m, 0, 0, &c), "");
    EXPECT_EQ(builder->createSpline("Path", false, m, 0, 0, nullptr), "");
    EXPECT_TRUE(cleanAfterFree());
}

// The point list carries no segment data, so its three points must end up in one segment that
// takes the closure from the argument. The last point, (0, 2, 1), arrives as (0, 1, 2).
TEST_F(SceneShapes, APathFromPointsHasOneSegmentOfTheGivenClosure) {
    const std::string name =
        builder->createPathFromPoints("Track", false, sylvo::Matrix4(), 1, true, 4, {{0, 0, 0}, {0, 1, 0}, {0, 2, 1}});
    auto* s = static_cast<c4d::SplineObject*>(object(name));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetPointCount(), 3);
    ASSERT_EQ(s->GetSegmentCount(), 1);
    EXPECT_EQ(s->GetSegmentR()[0].cnt, 3);
    EXPECT_TRUE(s->GetDataInstance()->GetBool(c4d::SPLINEOBJECT_CLOSED));
    EXPECT_EQ(s->GetPointR()[2], c4d::Vector(0, 1, 2));
    EXPECT_TRUE(cleanAfterFree());
}

// Follows point 1 through the whole chain. Engine (1, 2, 3) is host (1, 3, 2); the object's offset
// (5, 2, -1) moves it to (6, 5, 1); the quarter turn makes that (6, -1, 5); read back in engine
// axes it is (6, 5, -1).
TEST_F(SceneShapes, TheSplineProxyShowsTheLineTurnedAfterTheObjectsMatrix) {
    sylvo::SplineCurve c;
    c.resize(3, 1);
    c.setSegment(0, 3, false);
    c.setPoint(0, {0, 0, 0}, 0.0);
    c.setPoint(1, {1, 2, 3}, 0.5);
    c.setPoint(2, {-2, 4, 1}, 1.0);
    const sylvo::Matrix4 m = rows({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, -1, 2});
    const std::string name = builder->createSpline("Profile", false, m, 0, 0, &c);
    // Counted after the spline exists and before the proxy is asked for, so the difference at the
    // end is due to the proxy alone.
    const size_t objects = host.liveNodes(host::NodeKind::Object);
    std::unique_ptr<sylvo::ObjectProxy> proxy(builder->findSplineProxy(name));
    ASSERT_NE(proxy, nullptr);
    sylvo::CurveBase* view = proxy->splineView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->pointCount(), 3u);
    // The object's own matrix is read back instead of being rebuilt from m, which limits this test
    // to what the proxy adds on top of it.
    const c4d::Matrix ml = object(name)->GetMl();
    for (uint32_t i = 0; i < 3; ++i) {
        double u = 0.0;
        sylvo::Vector engine;
        c.getPoint(i, &u, &engine);
        // the host point, through the object's matrix, then a quarter turn
        // about x: (x, y, z) -> (x, -z, y) with cos(-pi/2) taken as 0
        const c4d::Vector h = ml * c4d::Vector(engine.x, engine.z, engine.y);
        const c4d::Vector turned(h.x, -h.z, h.y);
        sylvo::Vector got;
        ASSERT_TRUE(view->getPoint(i, &u, &got));
        // the proxy answers engine axes: (x, z, y) of the host point
        EXPECT_NEAR(got.x, turned.x, 1e-9);
        EXPECT_NEAR(got.y, turned.z, 1e-9);
        EXPECT_NEAR(got.z, turned.y, 1e-9);
    }
    proxy.reset();
    // the builder keeps the line object until it goes
    EXPECT_EQ(host.liveNodes(host::NodeKind::Object), objects + 1);
    EXPECT_TRUE(cleanAfterFree());
}

// A name the builder never gave out, a null object and a box all answer null. A circle created
// with setting 2005 switched on does give a proxy.
TEST_F(SceneShapes, OnlyRegisteredSplinesGiveAProxy) {
    EXPECT_EQ(builder->findSplineProxy("nothing"), nullptr);
    EXPECT_EQ(builder->findSplineProxy(builder->createNull(record("Group"))), nullptr);
    EXPECT_EQ(builder->findSplineProxy(builder->createBox("Box", sylvo::Matrix4(), 1, 1.0)), nullptr);
    // Has to be set before createCircle runs in the next statement.
    settings.SetBool(2005, true);
    std::unique_ptr<sylvo::ObjectProxy> ring(builder->findSplineProxy(builder->createCircle("Ring", sylvo::Matrix4(), 8, 2.0)));
    EXPECT_NE(ring, nullptr);
    // The proxy is released first, so that nothing the test still holds can count in the final
    // check.
    ring.reset();
    EXPECT_TRUE(cleanAfterFree());
}

// Sends one quad through the three smoothing values. Value 1 alone brings a phong tag, with its
// angle limit on; value 2 is also used to switch the object off, so both flags are covered in a
// single loop.
TEST_F(SceneShapes, AMeshIsCopiedWithItsGroupsNameMatrixPhongAndModes) {
    sylvo::MemoryMesh mesh;
    uint32_t p0 = 0, f0 = 0;
    // The mesh starts empty, so the appended range begins at index 0 and the code below can number
    // points and the polygon from 0.
    ASSERT_TRUE(mesh.appendSize(4, 1, &p0, &f0));
    const sylvo::Vector pts[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    for (uint32_t i = 0; i < 4; ++i) mesh.setPoint(i, pts[i]);
    sylvo::CPolygon quad;
    // The group number comes back as the name of a polygon selection tag, here "2".
    quad.a = 0, quad.b = 1, quad.c = 2, quad.d = 3, quad.group = 2;
    mesh.setPolygon(0, quad);
    mesh.finish();
    const sylvo::Matrix4 m = rows({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 4});
    for (int smooth : {0, 1, 2}) {
        // The second argument is true only for smooth 2. Those are the rounds that expect MODE_OFF
        // in editor and renderer; the others expect the modes to stay undefined.
        c4d::BaseObject* o = object(builder->createMesh("Revo", smooth == 2, m, &mesh, smooth));
        ASSERT_NE(o, nullptr);
        ASSERT_EQ(o->GetType(), c4d::Opolygon);
        EXPECT_EQ(nameOf(o), "Revo");
        EXPECT_EQ(static_cast<c4d::PolygonObject*>(o)->GetPointCount(), 4);
        EXPECT_EQ(static_cast<c4d::PolygonObject*>(o)->GetPointR()[2], c4d::Vector(1, 0, 1));  // host axes
        expectNear(o->GetMl().off, c4d::Vector(0, 4, 0));
        c4d::BaseTag* selection = o->GetTag(c4d::Tpolygonselection);
        ASSERT_NE(selection, nullptr);
        EXPECT_EQ(nameOf(selection), "2");
        c4d::BaseTag* phong = o->GetTag(c4d::Tphong);
        // Presence must match exactly: a phong tag with smooth 0 or 2 fails just as a missing one
        // with smooth 1 does.
        ASSERT_EQ(phong != nullptr, smooth == 1);
        if (phong) EXPECT_TRUE(phong->GetDataInstance()->GetBool(c4d::PHONGTAG_PHONG_ANGLELIMIT));
        EXPECT_EQ(o->GetEditorMode(), smooth == 2 ? c4d::MODE_OFF : c4d::MODE_UNDEF);
        EXPECT_EQ(o->GetRenderMode(), smooth == 2 ? c4d::MODE_OFF : c4d::MODE_UNDEF);
    }
    // A mesh without points is refused like an empty name or a null mesh, so no empty polygon
    // object is made.
    sylvo::MemoryMesh empty;
    EXPECT_EQ(builder->createMesh("Revo", false, m, &empty, 1), "");
    EXPECT_EQ(builder->createMesh("", false, m, &mesh, 1), "");
    EXPECT_EQ(builder->createMesh("Revo", false, m, nullptr, 1), "");
    EXPECT_TRUE(cleanAfterFree());
}

}  // namespace

namespace {

using scenebuilder::record;
using scenebuilder::SceneBuilderHost;

struct SceneLattices : SceneBuilderHost {
    // Hyperpatch point h at (h, 100 + h, 200 + h): each one told apart.
    static std::vector<sylvo::Vector> patch(size_t n) {
        // The three coordinates lie in separate ranges, so a wrong index and a swapped axis both
        // show up in the result.
        std::vector<sylvo::Vector> p;
        for (size_t h = 0; h < n; ++h) p.push_back({double(h), 100.0 + h, 200.0 + h});
        return p;
    }
    // (x - 0.5, z - 0.5, y - 0.5) of hyperpatch point h.
    static c4d::Vector crossed(size_t h) { return c4d::Vector(h - 0.5, 199.5 + h, 99.5 + h); }
};

// The cubes 8, 27, 64 and 125 give sides 2 to 5. Every other count tried gives 4, whether the list
// is empty, too short for 64 points (10) or too long (200).
TEST_F(SceneLattices, GridSidesByPointCount) {
    const struct {
        size_t points;
        c4d::Long side;
    } cases[] = {{8, 2}, {27, 3}, {64, 4}, {125, 5}, {10, 4}, {0, 4}, {200, 4}};
    for (const auto& c : cases) {
        c4d::BaseObject* o = object(builder->createLattice(record("Patch"), patch(c.points)));
        ASSERT_NE(o, nullptr) << c.points;
        EXPECT_EQ(o->GetType(), c4d::Offd);
        const c4d::BaseContainer& d = *o->GetDataInstance();
        for (c4d::Long id : {c4d::FFDOBJECT_SUBX, c4d::FFDOBJECT_SUBY, c4d::FFDOBJECT_SUBZ}) EXPECT_EQ(d.GetLong(id), c.side);
        EXPECT_EQ(d.GetVector(c4d::FFDOBJECT_SIZE), c4d::Vector(1, 1, 1));
        // The grid size follows from the side and not from the list: 200 points still make 4 * 4 *
        // 4 = 64.
        EXPECT_EQ(static_cast<c4d::PointObject*>(o)->GetPointCount(), c.side * c.side * c.side);
    }
    EXPECT_TRUE(cleanAfterFree());
}

TEST_F(SceneLattices, GridPointsTakeTheHyperpatchPointsWithTheirAxesCrossed) {
    sylvo::ComponentInfo info = record("Patch");
    info.hidden = true;
    // Remembers where the message log stands, so that only messages sent during this lattice's
    // creation are examined.
    const size_t messages = host.recorder.messages.size();
    auto* ffd = static_cast<c4d::PointObject*>(object(builder->createLattice(info, patch(27))));
    ASSERT_NE(ffd, nullptr);
    EXPECT_EQ(ffd->GetEditorMode(), c4d::MODE_OFF);
    // grid point i + 3j + 9k is hyperpatch point i + 3k + 9j
    const struct {
        int grid;
        size_t hyper;
    } cases[] = {{7, 19}, {5, 11}, {9, 3}, {0, 0}, {26, 26}, {13, 13}, {21, 15}};
    // Grid 7 is i = 1, j = 2, k = 0, hence hyperpatch 1 + 0 + 18 = 19, expected at (18.5, 218.5,
    // 118.5). Points 0, 13 and 26 have j = k and keep their index.
    for (const auto& c : cases) EXPECT_EQ(ffd->GetPoint(c.grid), crossed(c.hyper)) << c.grid;
    std::vector<int32_t> ids;
    for (size_t i = messages; i < host.recorder.messages.size(); ++i) {
        if (host.recorder.messages[i].type == c4d::Offd) ids.push_back(host.recorder.messages[i].id);
    }
    // The order counts as well: the point change is announced between two updates.
    EXPECT_EQ(ids, (std::vector<int32_t>{c4d::MSG_UPDATE, c4d::MSG_POINTS_CHANGED, c4d::MSG_UPDATE}));
    EXPECT_TRUE(cleanAfterFree());
}

// Ten points make a grid of side 4, so 54 of its 64 points have no counterpart in the list. Those
// must sit on the regular unit grid rather than at the origin or at leftover values.
TEST_F(SceneLattices, AShortListLeavesTheRestOfTheGridUndeformed) {
    auto* ffd = static_cast<c4d::PointObject*>(object(builder->createLattice(record("Patch"), patch(10))));
    ASSERT_NE(ffd, nullptr);
    ASSERT_EQ(ffd->GetPointCount(), 64);
    // n = 4: grid (i, j, k) is hyperpatch i + 4k + 16j; past the list, the
    // unit grid at (i, j, k) / 3, centred
    EXPECT_EQ(ffd->GetPoint(1), crossed(1));        // (1, 0, 0)
    EXPECT_EQ(ffd->GetPoint(16), crossed(4));       // (0, 0, 1)
    EXPECT_EQ(ffd->GetPoint(18), crossed(6));       // (2, 0, 1)
    // Their hyperpatch indices are 16, 63 and 30, all past the last one given, 9. Point 2 + 4 + 48
    // is (2, 1, 3), hence 2 + 12 + 16 = 30.
    const c4d::Vector undeformed[] = {ffd->GetPoint(4), ffd->GetPoint(63), ffd->GetPoint(2 + 4 + 48)};
    const c4d::Vector expected[] = {{-0.5, 1.0 / 3 - 0.5, -0.5}, {0.5, 0.5, 0.5}, {2.0 / 3 - 0.5, 1.0 / 3 - 0.5, 0.5}};
    for (int i = 0; i < 3; ++i) {
        // Thirds have no exact binary form, so these allow a tiny difference where the copied
        // points above are compared exactly.
        EXPECT_NEAR(undeformed[i].x, expected[i].x, 1e-15) << i;
        EXPECT_NEAR(undeformed[i].y, expected[i].y, 1e-15) << i;
        EXPECT_NEAR(undeformed[i].z, expected[i].z, 1e-15) << i;
    }
    EXPECT_TRUE(host.recorder.misuses.empty());
    EXPECT_TRUE(cleanAfterFree());
}

}  // namespace

namespace {

using scenebuilder::record;
using scenebuilder::rows;
using scenebuilder::SceneBuilderHost;

struct SceneFitting : SceneBuilderHost {};

// The hyperpatch's corners 0 and 1 become lattice points at -0.5 and 0.5,
// and fitting takes each p to p m - m / 2 again: the fitted lattice spans
// -m to 0 on every axis, while the lattice itself moves to the middle of
// its children's bounds, and they with it.
TEST_F(SceneFitting, ALatticeIsCentredTwiceAndMovesWithItsChildren) {
    std::vector<sylvo::Vector> corners;
    // Bit 0 of h is x, bit 1 is y and bit 2 is z: corner 5 is (1, 0, 1). Eight points give a
    // lattice of side 2, whose points 0 and 7 are the opposite corners.
    for (int h = 0; h < 8; ++h) corners.push_back({double(h & 1), double((h >> 1) & 1), double((h >> 2) & 1)});
    const std::string lattice = builder->createLattice(record("Patch"), corners);
    const sylvo::Matrix4 at = rows({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {3, 0, 0});
    const std::string box = builder->createBox("Box", at, 1, 2.0);
    // The box goes under the lattice and the lattice into the document before fitting, which
    // starts at the document's first object and measures the children it finds.
    ASSERT_TRUE(builder->insertUnder(box, lattice));
    ASSERT_TRUE(builder->insertUnder(lattice, ""));
    auto* ffd = static_cast<c4d::PointObject*>(object(lattice));
    EXPECT_EQ(ffd->GetPoint(0), c4d::Vector(-0.5, -0.5, -0.5));
    EXPECT_EQ(ffd->GetPoint(7), c4d::Vector(0.5, 0.5, 0.5));

    ASSERT_TRUE(fitLattices(*builder, doc->GetFirstObject()));
    // the box spans 2 to 4 along x and -1 to 1 along y and z; grown by 1e-4
    const double m = 2.0 + 2e-4;
    const c4d::Vector size = ffd->GetDataInstance()->GetVector(c4d::FFDOBJECT_SIZE);
    EXPECT_NEAR(size.x, m, 1e-12);
    EXPECT_NEAR(size.y, m, 1e-12);
    EXPECT_NEAR(size.z, m, 1e-12);
    const c4d::Vector low = ffd->GetPoint(0), high = ffd->GetPoint(7);
    for (double v : {low.x, low.y, low.z}) EXPECT_NEAR(v, -m, 1e-12);
    for (double v : {high.x, high.y, high.z}) EXPECT_NEAR(v, 0.0, 1e-12);
    // The middle of the box along x is (2 + 4) / 2 = 3; along y and z it is 0.
    EXPECT_NEAR(ffd->GetMl().off.x, 3.0, 1e-12);
    EXPECT_NEAR(ffd->GetMl().off.y, 0.0, 1e-12);
    EXPECT_NEAR(ffd->GetMl().off.z, 0.0, 1e-12);
    // The box keeps its local offset of 3 and now hangs under a parent that moved by 3, which puts
    // it at 6 in the world.
    EXPECT_NEAR(object(box)->GetMl().off.x, 3.0, 1e-12);
    EXPECT_NEAR(object(box)->GetMg().off.x, 6.0, 1e-12);
    EXPECT_TRUE(host.recorder.misuses.empty());
    EXPECT_TRUE(cleanAfterFree());
}

}  // namespace
