// The host object proxy: views, matrices and ray distances.
#include <gtest/gtest.h>

#include "AdapterHost.h"
#include "AxisConversion.h"
#include "C4dObjectProxy.h"

namespace {

using sylvo::Vector;

// A unit square in the host's y = 0 plane. Engine (x, y, z) is host
// (x, z, y), so a ray from engine (x, y, 5) along -z comes down on it from
// host height 5.
struct ProxyTest : ::testing::Test {
    // The caller owns the returned object and must free it before asking clean(), which counts
    // live objects.
    c4d::PolygonObject* square() {
        return in.mesh({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {c4d::CPolygon(0, 1, 2, 3)});
    }
    AdapterHost in;
};

TEST_F(ProxyTest, ViewsFollowTheObjectsType) {
    c4d::PolygonObject* mesh = square();
    c4d::LineObject* line = c4d::LineObject::Alloc(2, 1);
    c4d::BaseObject* null = in.null("n");
    struct Case {
        const char* name;
        c4d::BaseObject* object;
        bool mesh, spline;
    };
    const Case cases[] = {{"polygon", mesh, true, false}, {"line", line, false, true}, {"null", null, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cast is needed because the second argument can also be a matrix pointer, as in the
        // line object test below; a bare nullptr would fit both constructors.
        C4dObjectProxy proxy(c.object, static_cast<c4d::BaseDocument*>(nullptr));
        EXPECT_EQ(proxy.meshView() != nullptr, c.mesh);
        EXPECT_EQ(proxy.splineView() != nullptr, c.spline);
    }
    C4dObjectProxy rebound(mesh, static_cast<c4d::BaseDocument*>(nullptr));
    // The proxy was made for a mesh and now points to a null object, so the view must follow the
    // new object's type and not the first one's.
    rebound.setObject(null);
    EXPECT_EQ(rebound.meshView(), nullptr);
    c4d::PolygonObject::Free(mesh);
    c4d::LineObject::Free(line);
    c4d::BaseObject::Free(null);
    EXPECT_TRUE(in.clean());
}

TEST_F(ProxyTest, NameAndMatricesInEngineAxes) {
    c4d::BaseObject* parent = in.null("parent");
    c4d::BaseObject* child = in.null("child");
    // From here the parent owns the child, so freeing the parent at the end of the test releases
    // both.
    child->InsertUnder(parent);
    parent->SetMl(c4d::MatrixMove(c4d::Vector(0, 0, 7)));
    child->SetMl(c4d::MatrixMove(c4d::Vector(1, 2, 3)));
    C4dObjectProxy proxy(child, static_cast<c4d::BaseDocument*>(nullptr));
    EXPECT_EQ(proxy.getName(), "child");
    // The conversion leaves residues of cos(pi/2).
    const Vector local = proxy.getLocalMatrix().row(3), global = proxy.getGlobalMatrix().row(3);
    // Host (1, 2, 3) reads as engine (1, 3, 2).
    EXPECT_NEAR(local.x, 1, 1e-12);
    EXPECT_NEAR(local.y, 3, 1e-12);
    EXPECT_NEAR(local.z, 2, 1e-12);
    EXPECT_NEAR(global.x, 1, 1e-12);
    // The parent adds 7 to the child's 3 along the host's z, and that sum of 10 appears as the
    // engine's y.
    EXPECT_NEAR(global.y, 10, 1e-12);
    EXPECT_NEAR(global.z, 2, 1e-12);
    // A proxy without an object still answers each question: an empty name, the identity matrix
    // and -1, the value that stands for a miss.
    C4dObjectProxy none(nullptr, static_cast<c4d::BaseDocument*>(nullptr));
    EXPECT_EQ(none.getName(), "");
    EXPECT_EQ(none.getGlobalMatrix(), sylvo::Matrix4::identity());
    EXPECT_EQ(none.rayDistance(Vector(), Vector(0, 0, 1), false), -1.0);
    c4d::BaseObject::Free(parent);
    EXPECT_TRUE(in.clean());
}

TEST_F(ProxyTest, ALineObjectWithAMatrixIsOnlyACurve) {
    c4d::LineObject* line = c4d::LineObject::Alloc(2, 1);
    // Only the second point is set, so the line runs from the origin to host (1, 0, 0).
    line->GetPointW()[1] = c4d::Vector(1, 0, 0);
    line->GetSegmentW()[0] = c4d::Segment{2, 0};
    // The second point gets the line parameter 1.0, which is the place that positionAt(0, 1.0)
    // asks for below.
    line->GetLineW()[1].u = 1.0;
    line->SetName("line");
    const c4d::Matrix move = c4d::MatrixMove(c4d::Vector(0, 4, 0));
    C4dObjectProxy proxy(line, &move);
    // The object was named "line" above, yet a proxy made with a matrix reports neither that name
    // nor the matrix; the matrix shows only in the curve's positions.
    EXPECT_EQ(proxy.getName(), "");
    EXPECT_EQ(proxy.getGlobalMatrix(), sylvo::Matrix4::identity());
    EXPECT_EQ(proxy.getLocalMatrix(), sylvo::Matrix4::identity());
    EXPECT_EQ(proxy.meshView(), nullptr);
    ASSERT_NE(proxy.splineView(), nullptr);
    // Host (1, 0, 0) moved by (0, 4, 0) is (1, 4, 0), which is (1, 0, 4) in engine axes.
    EXPECT_EQ(proxy.splineView()->positionAt(0, 1.0), Vector(1, 0, 4));  // the matrix applies
    EXPECT_EQ(proxy.rayDistance(Vector(0, 0, 1), Vector(0, 0, -2), false), -1.0);
    c4d::LineObject::Free(line);
    EXPECT_TRUE(in.clean());
}

TEST_F(ProxyTest, RaysOnASquareByHand) {
    struct Case {
        const char* name;
        Vector origin, direction;
        bool limited;
        double scale;  // of the square's own matrix
        double distance;
    };
    // When limited, the direction's length is the reach: a length of 10 covers the 5 units down to
    // the square, a length of 2 does not and gives -1. When unlimited, only the heading counts, so
    // the same length of 2 still reports 5.
    const Case cases[] = {
        {"limited, long enough", {0.5, 0.5, 5}, {0, 0, -10}, true, 1, 5},
        {"limited, too short", {0.5, 0.5, 5}, {0, 0, -2}, true, 1, -1},
        {"unlimited", {0.5, 0.5, 5}, {0, 0, -2}, false, 1, 5},
        {"beside", {2, 0.5, 5}, {0, 0, -2}, false, 1, -1},
        {"away", {0.5, 0.5, 5}, {0, 0, 2}, false, 1, -1},
        // Scaled by 2 the square spans 0 to 2; the ray start is at height 2.5
        // in its own units.
        {"doubled scale halves the distance", {0.5, 0.5, 5}, {0, 0, -2}, false, 2, 2.5},
        {"doubled scale, limited", {0.5, 0.5, 5}, {0, 0, -10}, true, 2, 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c4d::PolygonObject* mesh = square();
        // The distance comes back in the object's own units: at scale 2 the world distance 5
        // becomes 2.5. A limited ray of length 10 shrinks to 5 in those units and still reaches.
        mesh->SetMl(c4d::MatrixScale(c4d::Vector(c.scale, c.scale, c.scale)));
        C4dObjectProxy proxy(mesh, static_cast<c4d::BaseDocument*>(nullptr));
        EXPECT_NEAR(proxy.rayDistance(c.origin, c.direction, c.limited), c.distance, 1e-12);
        c4d::PolygonObject::Free(mesh);
    }
    // A polygon object is hit as it is, so none of the rays above may have run a modeling command.
    EXPECT_TRUE(in.host.recorder.modelingCommands.empty());
    EXPECT_TRUE(in.clean());
}

TEST_F(ProxyTest, AnotherObjectIsConvertedOnceForAllItsRays) {
    c4d::BaseDocument* doc = c4d::BaseDocument::Alloc();
    c4d::BaseObject* cube = c4d::BaseObject::Alloc(c4d::Ocube);  // edges 200 around the origin
    doc->InsertObject(cube, nullptr, nullptr);
    // Taken after the cube exists and before the proxy does, so the same count after the block
    // shows that the proxy released its converted mesh.
    const size_t objects = in.host.liveNodes(host::NodeKind::Object);
    {
        C4dObjectProxy proxy(cube, doc);
        // From engine height 500 down onto the top face at host y = 100.
        EXPECT_NEAR(proxy.rayDistance(Vector(0, 0, 500), Vector(0, 0, -1000), true), 400, 1e-9);
        // Another start point, another direction length and the unlimited mode, but the same face:
        // the cube reaches 100 from its centre, so (50, 50) still hits and 500 - 100 = 400.
        EXPECT_NEAR(proxy.rayDistance(Vector(50, 50, 500), Vector(0, 0, -1), false), 400, 1e-9);
        // Two rays but one command: the converted mesh is kept for as long as the proxy lives.
        EXPECT_EQ(in.host.recorder.modelingCommands.size(), 1u);
        EXPECT_TRUE(in.host.recorder.modelingCommands[0].inDocument);
        // The one document left is doc itself.
        EXPECT_EQ(in.host.liveNodes(host::NodeKind::Document), 1u);  // the temporary one is gone
    }
    EXPECT_EQ(in.host.liveNodes(host::NodeKind::Object), objects);
    EXPECT_TRUE(in.host.recorder.misuses.empty());
    c4d::BaseDocument::Free(doc);
    EXPECT_TRUE(in.clean());
}

TEST_F(ProxyTest, AFailedConversionOrAMissingColliderMisses) {
    c4d::BaseObject* cube = c4d::BaseObject::Alloc(c4d::Ocube);
    c4d::BaseObject* hierarchy = in.null("generator result");
    {
        C4dObjectProxy proxy(cube, static_cast<c4d::BaseDocument*>(nullptr));
        in.host.controls.modelingCommandsFail = true;
        EXPECT_EQ(proxy.rayDistance(Vector(0, 0, 500), Vector(0, 0, -1), false), -1.0);
        EXPECT_EQ(in.host.recorder.modelingCommands.size(), 1u);
        EXPECT_EQ(proxy.rayDistance(Vector(0, 0, 500), Vector(0, 0, -1), false), -1.0);
        // A failed conversion is not remembered, so each further ray runs the command again.
        EXPECT_EQ(in.host.recorder.modelingCommands.size(), 2u);  // tried again
        in.host.controls.modelingCommandsFail = false;
        in.host.controls.absentLibraries.insert(c4d::LIBRARY_RAYCOLLIDER);
        EXPECT_EQ(proxy.rayDistance(Vector(0, 0, 500), Vector(0, 0, -1), false), -1.0);
        // The count stays at 2, so without the collider library the ray gives up before it tries a
        // conversion.
        EXPECT_EQ(in.host.recorder.modelingCommands.size(), 2u);
        in.host.controls.absentLibraries.clear();
        // The same proxy works as soon as both obstacles are gone; the earlier misses left nothing
        // behind in it.
        EXPECT_NEAR(proxy.rayDistance(Vector(0, 0, 500), Vector(0, 0, -1), false), 400, 1e-9);
        // A conversion that gives no polygon object in first place misses.
        C4dObjectProxy nullProxy(hierarchy, static_cast<c4d::BaseDocument*>(nullptr));
        EXPECT_EQ(nullProxy.rayDistance(Vector(0, 0, 500), Vector(0, 0, -1), false), -1.0);
    }
    // The proxies have gone out of scope here, so whatever they held is released before the
    // objects are freed and clean() counts.
    c4d::BaseObject::Free(cube);
    c4d::BaseObject::Free(hierarchy);
    EXPECT_TRUE(in.clean());
}

}  // namespace
