// The current-state conversion of the remaining primitives, instances and
// lattices, the result's world matrix, the element cap and deep chains.
#include <algorithm>
#include <cmath>

#include "StandIn.h"

namespace {

// Runs the current-state command on small scenes and checks the type, geometry, place and name of
// what comes back, or the reason for a refusal. A test builds its source, with or without a
// document, passes it to convert and inspects the result. Source and result are separate trees, so
// both must be freed before the closing clean() check. The host's recorder is shared by all
// conversions of one test: caps lists the counts that were too large, and the last entry of
// modelingCommands tells how the latest command ended.
struct ConversionTest : StandIn {
    // The converted object (owned by the test), null when the command fails.
    c4d::BaseObject* convert(c4d::BaseObject* op, c4d::BaseDocument* doc = nullptr) {
        c4d::ModelingCommandData data;
        data.doc = doc;
        data.op = op;
        // A failed command is turned into null here, before data.result is used, so tests can
        // check a refusal by comparing with null.
        if (!c4d::SendModelingCommand(c4d::MCOMMAND_CURRENTSTATETOOBJECT, data)) return nullptr;
        return static_cast<c4d::BaseObject*>(data.result->GetIndex(0));
    }
    struct Box {
        // The limits start inside out, so the first point replaces both. An object without points
        // would keep min above max and fail a comparison of extents.
        c4d::Vector min{1e300, 1e300, 1e300}, max{-1e300, -1e300, -1e300};
    };
    static Box bounds(c4d::PointObject* p) {
        Box b;
        for (c4d::Long i = 0; i < p->GetPointCount(); ++i) {
            const c4d::Vector v = p->GetPointR()[i];
            // Each axis is taken by itself, so a corner of the box need not be a point of the
            // object.
            b.min = c4d::Vector(std::min(b.min.x, v.x), std::min(b.min.y, v.y), std::min(b.min.z, v.z));
            b.max = c4d::Vector(std::max(b.max.x, v.x), std::max(b.max.y, v.y), std::max(b.max.z, v.z));
        }
        return b;
    }
    // Ring points come from sines and cosines, which are not exact in floating point: the cosine
    // of a quarter turn comes out near 6e-17, not 0. An exact comparison would fail on that.
    static void expectNear(const c4d::Vector& a, const c4d::Vector& b) {
        EXPECT_NEAR(a.x, b.x, 1e-12);
        EXPECT_NEAR(a.y, b.y, 1e-12);
        EXPECT_NEAR(a.z, b.z, 1e-12);
    }
};

// Counts and extents by hand. Ring points go round from +x towards +z at
// equal steps: 4 segments reach (r, 0), (0, r), (-r, 0), (0, -r) in x and z;
// 3 segments (r, 0), (-r/2, r*sqrt(3)/2), (-r/2, -r*sqrt(3)/2).
TEST_F(ConversionTest, PrimitivesBecomePolygonObjectsOfTheirExtents) {
    // The sine of 120 degrees, about 0.866: the reach in z of a ring of three points with radius
    // 1. In x the same ring goes from -0.5 to 1, which is why the expected boxes are not
    // symmetric.
    const double h3 = std::sqrt(3.0) / 2;
    struct Case {
        int32_t type;
        // Reals and longs are listed apart because they are set through different calls, SetReal
        // and SetLong.
        std::vector<std::pair<c4d::Long, double>> reals;
        std::vector<std::pair<c4d::Long, c4d::Long>> longs;
        c4d::Long points, polygons;
        c4d::Vector min, max;
    };
    // Counts can be worked out as rings times segments plus 1 + segments for a cap of one ring.
    // The second cone has 2 * 3 side points and two caps of 4, so 14, with 3 quads and 6
    // triangles. The first single polygon also sets PRIM_POLY_SUB to 7 and must still come out as
    // 4 points and one polygon.
    const Case cases[] = {
        // Cone: 2 rings of 4 on the side, a bottom cap of a centre and a ring
        // of 4 (no top cap for radius 0); 4 side quads and 4 cap triangles.
        {c4d::Ocone, {{c4d::PRIM_CONE_BRAD, 2}, {c4d::PRIM_CONE_TRAD, 0}, {c4d::PRIM_CONE_HEIGHT, 4}},
         {{c4d::PRIM_CONE_SEG, 4}, {c4d::PRIM_CONE_HSUB, 1}, {c4d::PRIM_CONE_CSUB, 1}}, 13, 8, {-2, -2, -2}, {2, 2, 2}},
        // A negative segment count reads as the least, 3, and 0 cap rings as 1.
        {c4d::Ocone, {{c4d::PRIM_CONE_BRAD, 1}, {c4d::PRIM_CONE_TRAD, 1}, {c4d::PRIM_CONE_HEIGHT, 2}},
         {{c4d::PRIM_CONE_SEG, -5}, {c4d::PRIM_CONE_HSUB, 0}, {c4d::PRIM_CONE_CSUB, 0}}, 14, 9, {-0.5, -1, -h3}, {1, 1, h3}},
        // Cylinder: 3 rings of 3, two caps of 1 + 3; 6 quads and 6 triangles.
        {c4d::Ocylinder, {{c4d::PRIM_CYLINDER_RADIUS, 1}, {c4d::PRIM_CYLINDER_HEIGHT, 2}},
         {{c4d::PRIM_CYLINDER_SEG, 3}, {c4d::PRIM_CYLINDER_HSUB, 2}}, 17, 12, {-0.5, -1, -h3}, {1, 1, h3}},
        // Disc from radius 1 to 3 in 2 rings of 4 segments: 3 rings of 4 points.
        {c4d::Odisc, {{c4d::PRIM_DISC_IRAD, 1}, {c4d::PRIM_DISC_ORAD, 3}},
         {{c4d::PRIM_DISC_DSUB, 2}, {c4d::PRIM_DISC_SUB, 4}}, 12, 8, {-3, 0, -3}, {3, 0, 3}},
        // A full disc meets in its centre: 1 + 3 points, 3 triangles.
        {c4d::Odisc, {{c4d::PRIM_DISC_IRAD, 0}, {c4d::PRIM_DISC_ORAD, 1}},
         {{c4d::PRIM_DISC_DSUB, 1}, {c4d::PRIM_DISC_SUB, 3}}, 4, 3, {-0.5, 0, -h3}, {1, 0, h3}},
        // Single polygons along +y, +z, -x: width along the first other axis.
        {c4d::Osinglepoly, {{c4d::PRIM_POLY_WIDTH, 4}, {c4d::PRIM_POLY_HEIGHT, 2}, {c4d::PRIM_POLY_SUB, 7}},
         {{c4d::PRIM_AXIS, 2}}, 4, 1, {-2, 0, -1}, {2, 0, 1}},
        {c4d::Osinglepoly, {{c4d::PRIM_POLY_WIDTH, 4}, {c4d::PRIM_POLY_HEIGHT, 2}}, {{c4d::PRIM_AXIS, 4}}, 4, 1,
         {-2, -1, 0}, {2, 1, 0}},
        {c4d::Osinglepoly, {{c4d::PRIM_POLY_WIDTH, 4}, {c4d::PRIM_POLY_HEIGHT, 2}}, {{c4d::PRIM_AXIS, 1}}, 4, 1,
         {0, -2, -1}, {0, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " with " << c.points << " points");
        c4d::BaseObject* op = c4d::BaseObject::Alloc(c.type);
        for (const auto& [id, v] : c.reals) op->GetDataInstance()->SetReal(id, v);
        for (const auto& [id, v] : c.longs) op->GetDataInstance()->SetLong(id, v);
        c4d::BaseObject* result = convert(op);
        ASSERT_NE(result, nullptr);
        // The static_cast below checks nothing at run time, so the type has to be confirmed before
        // the result is used as a polygon object.
        ASSERT_EQ(result->GetType(), c4d::Opolygon);
        auto* poly = static_cast<c4d::PolygonObject*>(result);
        EXPECT_EQ(poly->GetPointCount(), c.points);
        EXPECT_EQ(poly->GetPolygonCount(), c.polygons);
        const Box b = bounds(poly);
        expectNear(b.min, c.min);
        expectNear(b.max, c.max);
        for (c4d::Long i = 0; i < poly->GetPolygonCount(); ++i) {
            const c4d::CPolygon q = poly->GetPolygonR()[i];
            // All four indices are tested for triangles as well, so the fourth must hold a valid
            // point even where a face has three corners.
            for (c4d::Long k : {q.a, q.b, q.c, q.d}) EXPECT_TRUE(k >= 0 && k < c.points);
        }
        // Neither object was put into a document, so nothing else would free them before the next
        // case.
        c4d::BaseObject::Free(result);
        c4d::BaseObject::Free(op);
    }
    // Raising a count that is too small, such as -5 segments to 3, is not recorded as a cap.
    EXPECT_TRUE(host.recorder.caps.empty());
    EXPECT_TRUE(clean());
}

TEST_F(ConversionTest, CountsBeyondTheElementCapAreCutAndOversizedFormsRefused) {
    c4d::BaseObject* cone = c4d::BaseObject::Alloc(c4d::Ocone);
    // Two limits act in turn. The 2000000 height steps are cut to 1000000 and noted, but even the
    // cut cone would need 3 * 1000001 + 4 = 3000007 points, so the point total is noted too and
    // the conversion fails.
    cone->GetDataInstance()->SetLong(c4d::PRIM_CONE_HSUB, 2000000);
    cone->GetDataInstance()->SetLong(c4d::PRIM_CONE_SEG, 3);
    EXPECT_EQ(convert(cone), nullptr);
    // 3 x (1000000 + 1) side points and a cap of 4: beyond the cap.
    EXPECT_EQ(host.recorder.caps, (std::vector<std::string>{"5162 Cone 1133 2000000", "5162 Cone points 3000007"}));
    EXPECT_FALSE(host.recorder.modelingCommands.back().succeeded);
    c4d::BaseObject::Free(cone);
    // The recorder adds to its list, so the cone's two entries must go before the spline's single
    // entry can be compared.
    host.recorder.caps.clear();
    c4d::BaseObject* nside = c4d::BaseObject::Alloc(c4d::Osplinenside);
    // One more than the cap. Here cutting the count is enough: the conversion succeeds with
    // 1000000 points, and the note keeps the number that was asked for.
    nside->GetDataInstance()->SetLong(c4d::PRIM_NSIDE_SIDES, 1000001);
    c4d::BaseObject* spline = convert(nside);
    ASSERT_NE(spline, nullptr);
    EXPECT_EQ(static_cast<c4d::SplineObject*>(spline)->GetPointCount(), 1000000);
    EXPECT_EQ(host.recorder.caps, (std::vector<std::string>{"5179 n-Side 2131 1000001"}));
    c4d::BaseObject::Free(spline);
    c4d::BaseObject::Free(nside);
    EXPECT_TRUE(clean());
}

TEST_F(ConversionTest, ResultStandsAtTheObjectsWorldMatrixWithItsChildrenLocal) {
    c4d::BaseDocument* doc = c4d::BaseDocument::Alloc();
    c4d::BaseObject* parent = c4d::BaseObject::Alloc(c4d::Onull);
    // The right factor acts first, so points below parent are scaled by 2 and then moved up by 10.
    parent->SetMl(c4d::MatrixMove(c4d::Vector(0, 10, 0)) * c4d::MatrixScale(c4d::Vector(2, 2, 2)));
    doc->InsertObject(parent, nullptr, nullptr);
    c4d::BaseObject* op = c4d::BaseObject::Alloc(c4d::Ocube);
    op->SetMl(c4d::MatrixMove(c4d::Vector(1, 0, 0)));
    op->InsertUnder(parent);
    c4d::BaseObject* child = c4d::BaseObject::Alloc(c4d::Onull);
    child->SetMl(c4d::MatrixMove(c4d::Vector(0, 0, 3)));
    child->InsertUnder(op);
    c4d::BaseObject* result = convert(op, doc);
    ASSERT_NE(result, nullptr);
    // (1, 0, 0) scaled by 2 and moved up 10.
    EXPECT_EQ(result->GetMl().off, c4d::Vector(2, 10, 0));
    // The parent's scale shows in the axes as well, so the result has taken the full world matrix
    // and not just the position.
    EXPECT_EQ(result->GetMl().v1, c4d::Vector(2, 0, 0));
    // The child keeps its matrix relative to the result. If the world matrix were worked into it
    // as well, the parent's scale and move would act on it twice.
    EXPECT_EQ(result->GetDown()->GetMl().off, c4d::Vector(0, 0, 3));
    // The result was never inserted into doc, so it needs its own call; freeing doc takes parent
    // and what hangs below it.
    c4d::BaseObject::Free(result);
    c4d::BaseDocument::Free(doc);
    EXPECT_TRUE(clean());
}

TEST_F(ConversionTest, InstanceGivesItsTargetsStateAtItsOwnPlace) {
    c4d::BaseDocument* doc = c4d::BaseDocument::Alloc();
    c4d::BaseObject* cube = c4d::BaseObject::Alloc(c4d::Ocube);
    cube->SetName("Leaf");
    // The target stands away from the origin so that a result wrongly placed by the target's
    // matrix would show x = 50 instead of the instance's (0, 7, 0).
    cube->SetMl(c4d::MatrixMove(c4d::Vector(50, 0, 0)));
    c4d::BaseObject* below = c4d::BaseObject::Alloc(c4d::Osphere);
    below->InsertUnder(cube);
    doc->InsertObject(cube, nullptr, nullptr);
    c4d::BaseObject* instance = c4d::BaseObject::Alloc(c4d::Oinstance);
    instance->SetName("Leaf_Instance");
    instance->SetMl(c4d::MatrixMove(c4d::Vector(0, 7, 0)));
    // Set on the instance alone, as the name is, so the checks below can tell that the result
    // takes both from the instance while its type and points come from the target.
    instance->SetRenderMode(c4d::MODE_OFF);
    instance->GetDataInstance()->SetLink(c4d::INSTANCEOBJECT_LINK, cube);
    doc->InsertObject(instance, nullptr, nullptr);
    c4d::BaseObject* result = convert(instance, doc);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetType(), c4d::Opolygon);
    EXPECT_EQ(result->GetName().Bytes(), "Leaf_Instance");
    EXPECT_EQ(result->GetMl().off, c4d::Vector(0, 7, 0));
    EXPECT_EQ(result->GetRenderMode(), c4d::MODE_OFF);
    EXPECT_EQ(static_cast<c4d::PolygonObject*>(result)->GetPointCount(), 24);
    // The sphere hangs below the target, not below the instance, so finding it here shows that the
    // target's children are converted along with it.
    ASSERT_NE(result->GetDown(), nullptr);
    EXPECT_EQ(result->GetDown()->GetType(), c4d::Opolygon);
    c4d::BaseObject::Free(result);
    // Without a target: a Null of the instance's name.
    instance->GetDataInstance()->SetLink(c4d::INSTANCEOBJECT_LINK, nullptr);
    result = convert(instance, doc);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetType(), c4d::Onull);
    EXPECT_EQ(result->GetName().Bytes(), "Leaf_Instance");
    c4d::BaseObject::Free(result);
    c4d::BaseDocument::Free(doc);
    EXPECT_TRUE(clean());
}

TEST_F(ConversionTest, InstanceLinkingBackIntoTheConversionFailsAndSiblingLinksDoNot) {
    c4d::BaseObject* root = c4d::BaseObject::Alloc(c4d::Onull);
    root->SetName("Root");
    c4d::BaseObject* a = c4d::BaseObject::Alloc(c4d::Ocube);
    a->SetName("A");
    a->InsertUnderLast(root);
    c4d::BaseObject* b = c4d::BaseObject::Alloc(c4d::Onull);
    b->SetName("B");
    b->InsertUnderLast(root);
    c4d::BaseObject* toA = c4d::BaseObject::Alloc(c4d::Oinstance);
    toA->SetName("ToA");
    toA->GetDataInstance()->SetLink(c4d::INSTANCEOBJECT_LINK, a);
    toA->InsertUnderLast(b);
    c4d::BaseObject* result = convert(root);
    ASSERT_NE(result, nullptr);
    // The first child comes from A, its next sibling from B, and below that stands what ToA
    // became: a polygon object, as A is a cube. Linking to an object in another branch of the same
    // conversion is therefore allowed.
    EXPECT_EQ(result->GetDown()->GetNext()->GetDown()->GetType(), c4d::Opolygon);
    c4d::BaseObject::Free(result);
    struct Case {
        c4d::BaseObject* target;
        c4d::BaseObject* converted;
    };
    // Back to its parent B, to the root, to itself; and, converting A, a
    // second instance under A links B, whose instance links A again.
    c4d::BaseObject* toB = c4d::BaseObject::Alloc(c4d::Oinstance);
    toB->SetName("ToB");
    toB->GetDataInstance()->SetLink(c4d::INSTANCEOBJECT_LINK, b);
    // This has to come after the conversion above. With ToB under A, the link from ToA to A would
    // already run in a circle: A, ToB, B, ToA, A.
    toB->InsertUnderLast(a);
    const Case cases[] = {{b, root}, {root, root}, {toA, toA}, {a, a}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target->GetName().Bytes());
        toA->GetDataInstance()->SetLink(c4d::INSTANCEOBJECT_LINK, c.target);
        EXPECT_EQ(convert(c.converted), nullptr);
        // ToA is the link that closes the circle in all four cases, whichever object the
        // conversion starts from, so one text fits them all.
        EXPECT_EQ(host.recorder.modelingCommands.back().failure, "instance cycle ToA");
    }
    c4d::BaseObject::Free(root);
    EXPECT_TRUE(clean());
}

TEST_F(ConversionTest, LatticeGivesACopyOfItselfWithItsChildrenConvertedUndeformed) {
    c4d::BaseObject* ffd = c4d::BaseObject::Alloc(c4d::Offd);
    // Point 0 gets a value of the test's own, so the result can be recognised as a copy of this
    // lattice. It also lies far outside the cube, to make a deformation of the child visible in
    // its bounds.
    static_cast<c4d::PointObject*>(ffd)->SetPoint(0, c4d::Vector(-500, -500, -500));
    c4d::BaseObject* cube = c4d::BaseObject::Alloc(c4d::Ocube);
    cube->InsertUnder(ffd);
    c4d::BaseObject* result = convert(ffd);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetType(), c4d::Offd);
    EXPECT_EQ(static_cast<c4d::PointObject*>(result)->GetPoint(0), c4d::Vector(-500, -500, -500));
    auto* child = static_cast<c4d::PolygonObject*>(result->GetDown());
    ASSERT_NE(child, nullptr);
    ASSERT_EQ(child->GetType(), c4d::Opolygon);
    const Box b = bounds(child);
    // The box is exactly that of a cube 200 wide about its centre, so the displaced lattice point
    // has had no effect on the child.
    EXPECT_EQ(b.min, c4d::Vector(-100, -100, -100));
    EXPECT_EQ(b.max, c4d::Vector(100, 100, 100));
    c4d::BaseObject::Free(result);
    c4d::BaseObject::Free(ffd);
    EXPECT_TRUE(clean());
}

// Building, converting, cloning and freeing all have to cope with this depth. Code that called
// itself once per level could run out of stack here, so changes to these operations should keep to
// loops or a list of their own.
TEST_F(ConversionTest, HundredThousandDeepChainIsBuiltConvertedCopiedAndFreed) {
    c4d::BaseDocument* doc = c4d::BaseDocument::Alloc();
    c4d::BaseObject* top = c4d::BaseObject::Alloc(c4d::Offd);
    doc->InsertObject(top, nullptr, nullptr);
    c4d::BaseObject* at = top;
    for (int i = 0; i < 100000; ++i) {
        // Even steps make an instance without a target and odd ones a Null, so the conversion
        // passes through two kinds of object in turn.
        c4d::BaseObject* o = c4d::BaseObject::Alloc(i % 2 ? c4d::Onull : c4d::Oinstance);
        o->InsertUnderLast(at);
        // Moving on to the new object puts the next one below it, which makes a chain and not a
        // row of siblings.
        at = o;
    }
    c4d::BaseObject* result = convert(top, doc);
    ASSERT_NE(result, nullptr);
    c4d::BaseObject* copy = static_cast<c4d::BaseObject*>(top->GetClone(c4d::COPYFLAGS_0, nullptr));
    ASSERT_NE(copy, nullptr);
    int depth = 0;
    // Counts the steps down from the converted lattice, which is itself level 0. An instance
    // without a target becomes a Null and keeps its level, so none of the 100000 may be missing.
    for (c4d::BaseObject* o = result; o->GetDown(); o = o->GetDown()) ++depth;
    EXPECT_EQ(depth, 100000);
    // Copy, result and source are three separate chains of the same depth, and each is freed on
    // its own.
    c4d::BaseObject::Free(copy);
    c4d::BaseObject::Free(result);
    c4d::BaseDocument::Free(doc);
    EXPECT_TRUE(clean());
}

}  // namespace
