// The current-state conversion (modeling command 245).
#include "../SceneHelpers.h"
#include "StandIn.h"

namespace {

// Converts seven object types, outside a document and inside one, and checks that each result is a
// separate object that keeps the name, matrix and phong tag and has a converted child. A second
// test makes the command fail in four ways. make supplies the source object, and the host's
// recorder gains an entry for every call, failed ones included, which the tests read back and
// count. The result belongs to no document, so the test frees it apart from its source.
struct ModelingCommandTest : StandIn {
    // Polygon objects and splines are built with the points their rows expect, 4 and 3; the other
    // types need nothing beyond their type.
    c4d::BaseObject* make(int32_t type) {
        if (type == c4d::Opolygon) return quadMesh();
        if (type == c4d::Ospline) return c4d::SplineObject::Alloc(3, 0);
        return c4d::BaseObject::Alloc(type);
    }
};

TEST_F(ModelingCommandTest, EachTypeGivesItsCurrentStateInADocumentOrInNone) {
    struct Case {
        int32_t type;
        int32_t resultType;
        c4d::Long points;    // -1: not a point object
        c4d::Long polygons;  // or segments of a spline
    };
    // A cube of one segment per edge: 6 faces of 4 points each. A sphere of
    // 24 segments: 2 poles and 11 rings of 24 points; 24 + 10 x 24 + 24
    // polygons.
    const Case cases[] = {
        {c4d::Opolygon, c4d::Opolygon, 4, 1},   {c4d::Ocube, c4d::Opolygon, 24, 6},
        {c4d::Osphere, c4d::Opolygon, 266, 288}, {c4d::Onull, c4d::Onull, -1, 0},
        {c4d::Ospline, c4d::Ospline, 3, 0},     {c4d::Osplinecircle, c4d::Ospline, 4, 1},
        {c4d::Osplinearc, c4d::Ospline, 3, 1},
    };
    for (const bool inDocument : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.type << (inDocument ? " in a document" : " in none"));
            c4d::BaseObject* op = make(c.type);
            op->SetName("source");
            op->SetMl(c4d::MatrixMove(c4d::Vector(0, 5, 0)));
            op->SetPhong(true, false, 0.0);
            // The child is a cube under every source, so finding a polygon object below the result
            // shows that children are converted too, even under a Null.
            c4d::BaseObject* child = c4d::BaseObject::Alloc(c4d::Ocube);
            child->InsertUnder(op);
            c4d::BaseDocument* doc = inDocument ? c4d::BaseDocument::Alloc() : nullptr;
            // From here the document owns op and its child, so at the end freeing the document
            // replaces freeing op.
            if (doc) doc->InsertObject(op, nullptr, nullptr);
            c4d::BaseObject* result = scene::currentState(doc, op);
            ASSERT_NE(result, nullptr);
            EXPECT_NE(result, op);
            EXPECT_EQ(result->GetType(), c.resultType);
            EXPECT_EQ(result->GetDocument(), nullptr);
            EXPECT_EQ(result->GetUp(), nullptr);
            EXPECT_EQ(result->GetName().Bytes(), "source");
            EXPECT_EQ(result->GetMl().off, c4d::Vector(0, 5, 0));
            EXPECT_NE(result->GetTag(c4d::Tphong), nullptr);
            // The Null's row has -1 here, which keeps it away from a cast to a type it is not.
            if (c.points >= 0) {
                EXPECT_EQ(static_cast<c4d::PointObject*>(result)->GetPointCount(), c.points);
            }
            if (c.resultType == c4d::Opolygon) {
                EXPECT_EQ(static_cast<c4d::PolygonObject*>(result)->GetPolygonCount(), c.polygons);
            }
            // For splines the polygons column holds segments: 0 for the plain spline, 1 for the
            // circle and the arc.
            if (c.resultType == c4d::Ospline) {
                EXPECT_EQ(static_cast<c4d::SplineObject*>(result)->GetSegmentCount(), c.polygons);
            }
            ASSERT_NE(result->GetDown(), nullptr);
            EXPECT_EQ(result->GetDown()->GetType(), c4d::Opolygon);
            // The entry of the call just made is the last one.
            const host::ModelingCall& call = host.recorder.modelingCommands.back();
            EXPECT_EQ(call.command, 245);
            EXPECT_EQ(call.type, c.type);
            EXPECT_EQ(call.inDocument, inDocument);
            EXPECT_TRUE(call.succeeded);
            c4d::BaseObject::Free(result);
            if (doc) {
                c4d::BaseDocument::Free(doc);
            } else {
                c4d::BaseObject::Free(op);
            }
        }
    }
    // Seven types in two rounds, with one entry for each conversion; the child adds none.
    EXPECT_EQ(host.recorder.modelingCommands.size(), 14u);
    EXPECT_TRUE(clean());
}

TEST_F(ModelingCommandTest, AFailingCommandIsRecordedAndMakesNothing) {
    c4d::BaseObject* op = c4d::BaseObject::Alloc(c4d::Ocube);
    host.controls.modelingCommandsFail = true;
    {
        c4d::ModelingCommandData data;
        data.op = op;
        EXPECT_FALSE(c4d::SendModelingCommand(c4d::MCOMMAND_CURRENTSTATETOOBJECT, data));
        EXPECT_EQ(data.result, nullptr);
    }
    // Switched off so that the failures below come from their own causes.
    host.controls.modelingCommandsFail = false;
    {
        c4d::ModelingCommandData data;
        EXPECT_FALSE(c4d::SendModelingCommand(c4d::MCOMMAND_CURRENTSTATETOOBJECT, data));  // no object
        data.op = op;
        EXPECT_FALSE(c4d::SendModelingCommand(12, data));  // unknown command
        // Set after op exists, so it is an allocation of the command itself that fails.
        host.allocator.failLabel("BaseObject");
        EXPECT_FALSE(c4d::SendModelingCommand(c4d::MCOMMAND_CURRENTSTATETOOBJECT, data));
    }
    // One call with the switch on and three after it.
    EXPECT_EQ(host.recorder.modelingCommands.size(), 4u);
    for (const host::ModelingCall& call : host.recorder.modelingCommands) EXPECT_FALSE(call.succeeded);
    c4d::BaseObject::Free(op);
    EXPECT_TRUE(clean());
}

}  // namespace
