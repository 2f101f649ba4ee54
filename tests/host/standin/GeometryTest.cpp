// Point objects: their arrays in data tags, and resizing.
#include <algorithm>
#include <vector>

#include "StandIn.h"

namespace {

using c4d::CPolygon;
using c4d::Vector;

struct GeometryTest : StandIn {};

TEST_F(GeometryTest, AllocatedArraysAreZeroAndSized) {
    c4d::PolygonObject* p = c4d::PolygonObject::Alloc(3, 2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetType(), c4d::Opolygon);
    EXPECT_EQ(p->GetPointCount(), 3);
    EXPECT_EQ(p->GetPolygonCount(), 2);
    EXPECT_EQ(p->GetPointR()[2], Vector());
    EXPECT_EQ(p->GetPolygonR()[1], CPolygon());
    // Points and polygons each sit in a data tag of their own, so a new mesh already has two tags.
    EXPECT_EQ(tagTypes(p), "5600 5604");
    c4d::SplineObject* s = c4d::SplineObject::Alloc(0, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetPointCount(), 0);
    // With no points there is no array, and the pointer is null. Check the count before reading.
    EXPECT_EQ(s->GetPointR(), nullptr);
    EXPECT_EQ(s->GetSegmentCount(), 0);
    EXPECT_EQ(s->GetInterpolationType(), 1);
    c4d::LineObject* l = c4d::LineObject::Alloc(5, 2);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->GetLineCount(), 5);
    EXPECT_EQ(l->GetSegmentCount(), 2);
    c4d::PolygonObject::Free(p);
    c4d::SplineObject::Free(s);
    c4d::LineObject::Free(l);
    EXPECT_EQ(p, nullptr);
    EXPECT_TRUE(clean());
}

TEST_F(GeometryTest, ResizeKeepsDataZeroFillsAndCarriesUvwsAndSelections) {
    struct Case {
        int points, polygons, newPoints, newPolygons;
    };
    // Growing both, shrinking both, starting from nothing, dropping all polygons but no points,
    // and dropping all points while the polygons grow.
    const Case cases[] = {{4, 3, 6, 5}, {4, 3, 2, 1}, {0, 0, 3, 2}, {5, 4, 5, 0}, {2, 2, 0, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << "x" << c.polygons << " -> " << c.newPoints << "x" << c.newPolygons);
        c4d::PolygonObject* p = c4d::PolygonObject::Alloc(c.points, c.polygons);
        auto* uvw = static_cast<c4d::UVWTag*>(p->MakeVariableTag(c4d::Tuvw, c.polygons));
        auto* sel = static_cast<c4d::SelectionTag*>(p->MakeTag(c4d::Tpolygonselection));
        ASSERT_TRUE(uvw && sel);
        for (int i = 0; i < c.points; ++i) p->GetPointW()[i] = Vector(i + 1, 0, 0);
        for (int i = 0; i < c.polygons; ++i) {
            // The last index is i + 1, so that even polygon 0 differs from the zero polygon that
            // fills new places. The points and UVWs start at 1 for the same reason.
            p->GetPolygonW()[i] = CPolygon(i, i, i, i + 1);
            uvw->Set(i, c4d::UVWStruct{Vector(i + 1, 0, 0), {}, {}, {}});
            sel->GetBaseSelect()->Select(i);
        }
        ASSERT_TRUE(p->ResizeObject(c.newPoints, c.newPolygons));
        ASSERT_EQ(p->GetPointCount(), c.newPoints);
        ASSERT_EQ(p->GetPolygonCount(), c.newPolygons);
        // The tag pointers fetched before the resize are still used here: the tags stay and only
        // their contents change size.
        ASSERT_EQ(uvw->GetDataCount(), c.newPolygons);
        for (int i = 0; i < c.newPoints; ++i) EXPECT_EQ(p->GetPointR()[i].x, i < c.points ? i + 1 : 0) << i;
        for (int i = 0; i < c.newPolygons; ++i) {
            EXPECT_EQ(p->GetPolygonR()[i], i < c.polygons ? CPolygon(i, i, i, i + 1) : CPolygon()) << i;
            EXPECT_EQ(uvw->Get(i).a.x, i < c.polygons ? i + 1 : 0) << i;
        }
        // Shrinking from 3 to 1 leaves one selected polygon, growing from 3 to 5 keeps the three
        // and selects none of the new ones.
        EXPECT_EQ(sel->GetBaseSelect()->GetCount(), std::min(c.polygons, c.newPolygons));
        // The first index past the end. Going from 3 to 1 this is polygon 1, which was selected
        // before and must have been dropped.
        EXPECT_FALSE(sel->GetBaseSelect()->IsSelected(c.newPolygons));
        c4d::PolygonObject::Free(p);
    }
    EXPECT_TRUE(clean());
}

TEST_F(GeometryTest, AResizeWithoutMemoryChangesNothing) {
    c4d::PolygonObject* p = quadMesh();
    c4d::UVWTag* uvw = static_cast<c4d::UVWTag*>(p->MakeVariableTag(c4d::Tuvw, 1));
    // The failure comes midway, after other blocks of the resize were made. The points and
    // polygons must still have their old sizes, since counts that no longer match the UVW tag
    // would be worse than a refused resize.
    host.allocator.failLabel("VariableTagData", 2);  // the UVW tag's new block
    EXPECT_FALSE(p->ResizeObject(8, 4));
    EXPECT_EQ(p->GetPointCount(), 4);
    EXPECT_EQ(p->GetPolygonCount(), 1);
    EXPECT_EQ(uvw->GetDataCount(), 1);
    EXPECT_EQ(p->GetPointR()[2], Vector(1, 1, 0));
    host.allocator.failLabel("BaseObject");
    EXPECT_EQ(c4d::PolygonObject::Alloc(3, 1), nullptr);
    c4d::PolygonObject::Free(p);
    EXPECT_TRUE(clean());
}

TEST_F(GeometryTest, UvwReadsOutsideAreZeroAndWritesOutsideChangeNothingAsRecordedMisuse) {
    c4d::PolygonObject* p = c4d::PolygonObject::Alloc(3, 2);
    auto* a = static_cast<c4d::UVWTag*>(p->MakeVariableTag(c4d::Tuvw, 2));
    const c4d::UVWStruct one{Vector(1, 2, 3), Vector(4, 5, 6), Vector(7, 8, 9), Vector(1, 1, 1)};
    a->Set(1, one);
    // With two entries 1 is the last valid index, so 2 and -1 lie just outside at either end.
    a->Set(2, one);
    a->Set(-1, one);
    EXPECT_EQ(a->Get(1).b, Vector(4, 5, 6));
    EXPECT_EQ(a->Get(0).a, Vector());
    EXPECT_EQ(a->Get(2).a, Vector());
    EXPECT_EQ(a->Get(-1).a, Vector());
    c4d::PolygonObject* q = c4d::PolygonObject::Alloc(3, 1);
    auto* b = static_cast<c4d::UVWTag*>(q->MakeVariableTag(c4d::Tuvw, 1));
    c4d::UVWTag::Copy(b, 0, a, 1);
    c4d::UVWTag::Copy(b, 0, a, 5);  // outside the source: nothing
    c4d::UVWTag::Copy(b, 1, a, 1);  // outside the target: nothing
    // Still the value of the first copy: the two that were out of range did not overwrite it.
    EXPECT_EQ(b->Get(0).c, Vector(7, 8, 9));
    // In call order: the two bad Set calls, the two bad Get calls, the copy from source 5 as a
    // read, and the copy to target 1 as a write.
    EXPECT_EQ(host.recorder.misuses,
              (std::vector<std::string>{"UVW write out of range 5671 UVW", "UVW write out of range 5671 UVW",
                                        "UVW read out of range 5671 UVW", "UVW read out of range 5671 UVW",
                                        "UVW read out of range 5671 UVW", "UVW write out of range 5671 UVW"}));
    host.recorder.misuses.clear();
    c4d::PolygonObject::Free(p);
    c4d::PolygonObject::Free(q);
    EXPECT_TRUE(clean());
}

TEST_F(GeometryTest, MatricesComposeThroughParents) {
    c4d::BaseObject* parent = c4d::BaseObject::Alloc(c4d::Onull);
    c4d::BaseObject* child = c4d::BaseObject::Alloc(c4d::Onull);
    child->InsertUnder(parent);
    // The scale applies first and the move second. The child's (0, 1, 0) becomes (0, 2, 0) and
    // then (10, 2, 0).
    parent->SetMl(c4d::MatrixMove(Vector(10, 0, 0)) * c4d::MatrixScale(Vector(2, 2, 2)));
    child->SetMl(c4d::MatrixMove(Vector(0, 1, 0)));
    EXPECT_EQ(child->GetMg().off, Vector(10, 2, 0));
    // SetMg goes the other way and stores a local matrix: (12 - 10) / 2 = 1 in x.
    child->SetMg(c4d::MatrixMove(Vector(12, 0, 0)));
    EXPECT_EQ(child->GetMl().off, Vector(1, 0, 0));
    EXPECT_EQ(child->GetRelPos(), Vector(1, 0, 0));
    EXPECT_EQ(parent->GetRelScale(), Vector(2, 2, 2));
    c4d::BaseObject::Free(parent);
    EXPECT_TRUE(clean());
}

}  // namespace
