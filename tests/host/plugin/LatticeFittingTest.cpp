// Lattices fitted around their children, and the bounds of a hierarchy.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "InProcessHost.h"
#include "LatticeFitting.h"
#include "c4d/c4d.h"

namespace {

struct LatticeFittingTest : InProcessHost, ::testing::Test {
    LatticeFittingTest() {
        baseline = host.allocator.liveByLabel();
        doc = c4d::BaseDocument::Alloc();
    }
    bool freedAndClean() {
        c4d::BaseDocument::Free(doc);
        return host.allocator.liveByLabel() == baseline && host.liveNodes(host::NodeKind::Object) == 0 &&
               host.liveNodes(host::NodeKind::Tag) == 0 && host.recorder.misuses.empty();
    }
    c4d::PointObject* lattice(const char* name, c4d::BaseObject* parent = nullptr) {
        auto* ffd = static_cast<c4d::PointObject*>(c4d::BaseObject::Alloc(c4d::Offd));
        ffd->SetName(name);
        if (parent) {
            ffd->InsertUnderLast(parent);
        } else {
            doc->InsertObject(ffd, nullptr, nullptr);
        }
        return ffd;
    }
    // A cube of edge 2 * half at the offset.
    c4d::BaseObject* cube(c4d::BaseObject* parent, double half, const c4d::Vector& at = c4d::Vector()) {
        c4d::BaseObject* o = c4d::BaseObject::Alloc(c4d::Ocube);
        o->GetDataInstance()->SetVector(c4d::PRIM_CUBE_LEN, c4d::Vector(2 * half, 2 * half, 2 * half));
        o->SetMl(c4d::MatrixMove(at));
        o->InsertUnderLast(parent);
        return o;
    }
    // A polygon object of the eight corners of that cube, which bounds
    // read directly (a cube primitive has no points of its own).
    c4d::BaseObject* corners(c4d::BaseObject* parent, double half, const c4d::Vector& at = c4d::Vector()) {
        c4d::PolygonObject* p = c4d::PolygonObject::Alloc(8, 0);
        for (int i = 0; i < 8; ++i) {
            p->GetPointW()[i] = c4d::Vector(i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half);
        }
        p->SetMl(c4d::MatrixMove(at));
        p->InsertUnderLast(parent);
        return p;
    }
    std::vector<std::string> fittedInOrder() const {
        std::vector<std::string> out;
        for (const host::NodeMessage& m : host.recorder.messages) {
            if (m.type == c4d::Offd && m.id == c4d::MSG_UPDATE) out.push_back(m.name);
        }
        return out;
    }

    std::map<std::string, size_t> baseline;
    c4d::BaseDocument* doc = nullptr;
};

// The classic import's own case: a cube from -1 to 1 below a lattice at the
// origin. Bounds -(1 + 1e-4) to 1 + 1e-4, size 2 + 2e-4, the lattice stays
// at the origin and its point (1, 1, 1) goes to m - m/2 = 1 + 1e-4.
TEST_F(LatticeFittingTest, CubeBelowALatticeAtTheOrigin) {
    c4d::PointObject* ffd = lattice("FFD");
    cube(ffd, 1.0);
    corners(ffd, 1.0);
    ffd->SetPoint(0, c4d::Vector(1, 1, 1));
    ffd->SetPoint(1, c4d::Vector(-0.5, 0, 0.5));
    c4d::Vector min(1e38, 1e38, 1e38), max(-1e38, -1e38, -1e38);
    EXPECT_TRUE(boundsOfHierarchy(ffd, ffd, min, max));
    EXPECT_EQ(min, c4d::Vector(-1, -1, -1));
    EXPECT_EQ(max, c4d::Vector(1, 1, 1));
    ASSERT_TRUE(fitLattices(doc, ffd));
    const double m = (1.0 + 0.0001) - (-1.0 - 0.0001);
    EXPECT_EQ(ffd->GetDataInstance()->GetVector(c4d::FFDOBJECT_SIZE), c4d::Vector(m, m, m));
    EXPECT_NEAR(m, 2.0002, 1e-15);
    EXPECT_EQ(ffd->GetMl().off, c4d::Vector(0, 0, 0));
    const c4d::Vector p = ffd->GetPoint(0);
    EXPECT_NEAR(p.x, 1.0001, 1e-15);
    EXPECT_NEAR(p.y, 1.0001, 1e-15);
    EXPECT_NEAR(p.z, 1.0001, 1e-15);
    EXPECT_EQ(ffd->GetPoint(1), c4d::Vector(-0.5 * m - m / 2, -m / 2, 0.5 * m - m / 2));
    EXPECT_EQ(fittedInOrder(), std::vector<std::string>{"FFD"});
    EXPECT_TRUE(freedAndClean());
}

// Bounds in the lattice's own coordinates, whatever its place and scale:
// corners of half 1 at (4, 0, 0) below a lattice at (10, 0, 0) scaled by 2
// lie from 3 to 5 on x and -1 to 1 on y and z. The lattice's position
// becomes their middle taken as a position, (4, 0, 0), its children moving
// with it: the corners then lie from 4 + 2 * 3 = 10 to 14 on the world's x.
TEST_F(LatticeFittingTest, BoundsAreTakenInTheLatticesCoordinates) {
    c4d::PointObject* ffd = lattice("FFD");
    ffd->SetMl(c4d::MatrixMove(c4d::Vector(10, 0, 0)) * c4d::MatrixScale(c4d::Vector(2, 2, 2)));
    c4d::BaseObject* c = corners(ffd, 1.0, c4d::Vector(4, 0, 0));
    c4d::Vector min(1e38, 1e38, 1e38), max(-1e38, -1e38, -1e38);
    EXPECT_TRUE(boundsOfHierarchy(ffd, ffd, min, max));
    EXPECT_EQ(min, c4d::Vector(3, -1, -1));
    EXPECT_EQ(max, c4d::Vector(5, 1, 1));
    ASSERT_TRUE(fitLattices(doc, ffd));
    EXPECT_NEAR(ffd->GetMl().off.x, 4.0, 1e-12);
    EXPECT_NEAR(ffd->GetMl().off.y, 0.0, 1e-12);
    EXPECT_EQ(ffd->GetMl().v1, c4d::Vector(2, 0, 0));
    EXPECT_EQ(c->GetMl().off, c4d::Vector(4, 0, 0));
    // Without a reference: world coordinates; a null object: false.
    min = c4d::Vector(1e38, 1e38, 1e38);
    max = -min;
    EXPECT_TRUE(boundsOfHierarchy(c, nullptr, min, max));
    EXPECT_NEAR(min.x, 10.0, 1e-12);
    EXPECT_NEAR(max.x, 14.0, 1e-12);
    EXPECT_FALSE(boundsOfHierarchy(nullptr, ffd, min, max));
    EXPECT_TRUE(freedAndClean());
}

TEST_F(LatticeFittingTest, NotANumberLeavesTheBounds) {
    c4d::PolygonObject* p = c4d::PolygonObject::Alloc(2, 0);
    p->GetPointW()[0] = c4d::Vector(std::numeric_limits<double>::quiet_NaN(), 1, 1);
    p->GetPointW()[1] = c4d::Vector(2, 2, 2);
    doc->InsertObject(p, nullptr, nullptr);
    c4d::Vector min(1e38, 1e38, 1e38), max(-1e38, -1e38, -1e38);
    EXPECT_TRUE(boundsOfHierarchy(p, nullptr, min, max));
    // A NaN coordinate makes the whole point NaN through the matrix.
    EXPECT_EQ(min, c4d::Vector(2, 2, 2));
    EXPECT_EQ(max, c4d::Vector(2, 2, 2));
    EXPECT_TRUE(freedAndClean());
}

TEST_F(LatticeFittingTest, LatticeOverSplinesAndNullsIsLeftAsItWas) {
    c4d::PointObject* ffd = lattice("FFD");
    c4d::BaseObject* circle = c4d::BaseObject::Alloc(c4d::Osplinecircle);
    circle->InsertUnderLast(ffd);
    c4d::BaseObject* null = c4d::BaseObject::Alloc(c4d::Onull);
    null->InsertUnderLast(ffd);
    c4d::SplineObject* spline = c4d::SplineObject::Alloc(3, 0);
    spline->InsertUnderLast(null);
    ffd->SetMl(c4d::MatrixMove(c4d::Vector(1, 2, 3)));
    const std::vector<c4d::Vector> before(ffd->GetPointR(), ffd->GetPointR() + ffd->GetPointCount());
    EXPECT_TRUE(fitLattices(doc, ffd));
    EXPECT_EQ(std::vector<c4d::Vector>(ffd->GetPointR(), ffd->GetPointR() + ffd->GetPointCount()), before);
    EXPECT_EQ(ffd->GetDataInstance()->GetVector(c4d::FFDOBJECT_SIZE), c4d::Vector(300, 300, 300));
    EXPECT_EQ(ffd->GetMl().off, c4d::Vector(1, 2, 3));
    EXPECT_TRUE(fittedInOrder().empty());
    EXPECT_TRUE(freedAndClean());
}

TEST_F(LatticeFittingTest, NestedLatticesAreFittedInnerFirst) {
    c4d::BaseObject* group = c4d::BaseObject::Alloc(c4d::Onull);
    doc->InsertObject(group, nullptr, nullptr);
    c4d::PointObject* outer = lattice("Outer", group);
    c4d::PointObject* inner = lattice("Inner", outer);
    cube(inner, 1.0);
    c4d::PointObject* innermost = lattice("Innermost", inner);
    cube(innermost, 0.5);
    c4d::PointObject* beside = lattice("Beside", group);
    cube(beside, 3.0);
    EXPECT_TRUE(fitLattices(doc, group));
    EXPECT_EQ(fittedInOrder(), (std::vector<std::string>{"Innermost", "Inner", "Outer", "Beside"}));
    EXPECT_NEAR(inner->GetDataInstance()->GetVector(c4d::FFDOBJECT_SIZE).x, 2.0002, 1e-12);
    EXPECT_NEAR(beside->GetDataInstance()->GetVector(c4d::FFDOBJECT_SIZE).x, 6.0002, 1e-12);
    EXPECT_TRUE(freedAndClean());
}

TEST_F(LatticeFittingTest, AFailingConversionStopsWithFalseAndKeepsWhatWasFitted) {
    c4d::PointObject* outer = lattice("Outer");
    c4d::PointObject* inner = lattice("Inner", outer);
    cube(inner, 1.0);
    // An Instance of the lattice it lies in: its conversion never ends.
    c4d::BaseObject* instance = c4d::BaseObject::Alloc(c4d::Oinstance);
    instance->GetDataInstance()->SetLink(c4d::INSTANCEOBJECT_LINK, outer);
    instance->InsertUnderLast(outer);
    const std::vector<c4d::Vector> before(outer->GetPointR(), outer->GetPointR() + outer->GetPointCount());
    EXPECT_FALSE(fitLattices(doc, outer));
    EXPECT_EQ(fittedInOrder(), std::vector<std::string>{"Inner"});
    EXPECT_EQ(std::vector<c4d::Vector>(outer->GetPointR(), outer->GetPointR() + outer->GetPointCount()), before);
    EXPECT_EQ(outer->GetDataInstance()->GetVector(c4d::FFDOBJECT_SIZE), c4d::Vector(300, 300, 300));
    // With every command failing, and without a document.
    host.controls.modelingCommandsFail = true;
    EXPECT_FALSE(fitLattices(doc, inner));
    EXPECT_FALSE(fitLattices(nullptr, inner));
    EXPECT_TRUE(fitLattices(doc, instance));  // no lattice there
    host.controls.modelingCommandsFail = false;
    EXPECT_TRUE(freedAndClean());
}

// A lattice that was in the document before, with counts 2, 3 and 4: all of
// its 24 points are fitted and none beyond.
TEST_F(LatticeFittingTest, ForeignCountsAreFittedPointByPointWithoutMisuse) {
    c4d::PointObject* ffd = lattice("Old");
    c4d::BaseContainer* bc = ffd->GetDataInstance();
    bc->SetLong(c4d::FFDOBJECT_SUBX, 2);
    bc->SetLong(c4d::FFDOBJECT_SUBY, 3);
    bc->SetLong(c4d::FFDOBJECT_SUBZ, 4);
    ASSERT_TRUE(ffd->ResizeObject(24));
    for (c4d::Long i = 0; i < 24; ++i) ffd->SetPoint(i, c4d::Vector(i % 2, (i / 2) % 3 * 0.5, (i / 6) / 3.0));
    cube(ffd, 2.0);
    ASSERT_TRUE(fitLattices(doc, ffd));
    const double m = 4.0002;
    for (c4d::Long i = 0; i < 24; ++i) {
        const c4d::Vector p = ffd->GetPoint(i);
        EXPECT_NEAR(p.x, (i % 2) * m - m / 2, 1e-12) << i;
        EXPECT_NEAR(p.y, (i / 2) % 3 * 0.5 * m - m / 2, 1e-12) << i;
        EXPECT_NEAR(p.z, (i / 6) / 3.0 * m - m / 2, 1e-12) << i;
    }
    EXPECT_EQ(ffd->GetPointCount(), 24);
    EXPECT_TRUE(freedAndClean());
}

TEST_F(LatticeFittingTest, HundredThousandDeepChainIsFittedAndFreed) {
    c4d::PointObject* ffd = lattice("FFD");
    c4d::BaseObject* at = ffd;
    for (int i = 0; i < 100000; ++i) {
        c4d::BaseObject* o = c4d::BaseObject::Alloc(c4d::Onull);
        o->InsertUnderLast(at);
        at = o;
    }
    cube(at, 1.0, c4d::Vector(0, 5, 0));
    corners(at, 1.0, c4d::Vector(0, 5, 0));
    c4d::Vector min(1e38, 1e38, 1e38), max(-1e38, -1e38, -1e38);
    EXPECT_TRUE(boundsOfHierarchy(ffd, ffd, min, max));
    EXPECT_EQ(min, c4d::Vector(-1, 4, -1));
    ASSERT_TRUE(fitLattices(doc, ffd));
    EXPECT_NEAR(ffd->GetMl().off.y, 5.0, 1e-12);
    EXPECT_TRUE(freedAndClean());
}

}  // namespace
