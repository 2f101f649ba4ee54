// The host polygon mesh: growth, trimming, bounds, groups, selections and
// who frees the object.
#include <gtest/gtest.h>

#include "AdapterHost.h"
#include "C4dPolygonMesh.h"

namespace {

using sylvo::CPolygon;
using sylvo::Vector;

// Drives a C4dPolygonMesh against a test host and checks both what the mesh answers and what the
// host object holds afterwards. A test reserves room with appendSize, which hands back the first
// new point and polygon index, writes through the setters, and then trims with finish or takes the
// object with releaseObject. The order matters: the setters refuse indices that were not appended,
// and a released mesh is invalid again. The shared AdapterHost records console lines and node
// messages, and clean() is asked only once the objects have been freed.
struct MeshTest : ::testing::Test {
    // Returns a copy, so clearing the recorder later does not change a list already taken.
    std::vector<std::string> console() const { return in.host.recorder.console; }
    AdapterHost in;
};

TEST_F(MeshTest, GrowsByDoublingAndFinishTrimsBothArrays) {
    C4dPolygonMesh mesh;
    EXPECT_TRUE(mesh.isInvalid());
    // Neither start value is a correct answer, so the checks for 0 prove that appendSize writes
    // both outputs.
    uint32_t p = 9, q = 9;
    ASSERT_TRUE(mesh.appendSize(4, 1, &p, &q));
    EXPECT_EQ(p, 0u);
    EXPECT_EQ(q, 0u);
    EXPECT_TRUE(mesh.isValid());
    EXPECT_EQ(mesh.pointCount(), 4u);
    EXPECT_EQ(mesh.polygonCount(), 1u);
    ASSERT_TRUE(mesh.appendSize(4, 1, &p, &q));
    EXPECT_EQ(p, 4u);
    EXPECT_EQ(q, 1u);
    EXPECT_EQ(mesh.pointCount(), 8u);
    EXPECT_EQ(mesh.polygonCount(), 2u);
    // Nine points do not fit the capacity of 8, which doubles to 16; three polygons do not fit 2,
    // which doubles to 4. The indices handed back follow the used counts, 8 and 2.
    ASSERT_TRUE(mesh.appendSize(1, 1, &p, &q));
    EXPECT_EQ(p, 8u);
    EXPECT_EQ(q, 2u);
    EXPECT_EQ(mesh.pointCount(), 16u);  // the capacity, not the 9 used
    EXPECT_EQ(mesh.polygonCount(), 4u);
    // Index 8 is the last used point. setPoint exchanges y and z on the way into the host object
    // and getPoint exchanges them back, so the round trip gives the same vector.
    EXPECT_TRUE(mesh.setPoint(8, Vector(1, 2, 3)));
    EXPECT_EQ(mesh.getPoint(8), Vector(1, 2, 3));
    // Dropped here so that the count below holds what finish sends and nothing from the growth.
    in.host.recorder.messages.clear();
    ASSERT_TRUE(mesh.finish());
    EXPECT_EQ(mesh.pointCount(), 9u);
    EXPECT_EQ(mesh.polygonCount(), 3u);
    EXPECT_EQ(in.host.recorder.messages.size(), 1u);
    EXPECT_EQ(in.host.recorder.messages[0].id, 5);
    ASSERT_TRUE(mesh.finish());  // nothing to trim: no message
    EXPECT_EQ(in.host.recorder.messages.size(), 1u);
    c4d::PolygonObject* o = mesh.releaseObject();
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(mesh.isInvalid());
    auto* uvw = static_cast<c4d::UVWTag*>(o->GetTag(c4d::Tuvw));
    ASSERT_NE(uvw, nullptr);
    // The UVW data is cut together with the polygons: three entries for three used polygons, not
    // the four of the capacity.
    EXPECT_EQ(uvw->GetDataCount(), 3);
    EXPECT_EQ(o->GetPointR()[8], c4d::Vector(1, 3, 2));  // host axes
    c4d::PolygonObject::Free(o);
    EXPECT_TRUE(in.clean());
}

TEST_F(MeshTest, FinishTrimsWhenOnlyOneArrayIsLong) {
    C4dPolygonMesh mesh;
    uint32_t p, q;
    mesh.appendSize(3, 2, &p, &q);
    // Used counts are now 4 and 2. Doubling took the points from 3 to 6 while the polygon array is
    // exactly full, so finish has to act on the points alone.
    mesh.appendSize(1, 0, &p, &q);  // points to 6, polygons stay at 2
    EXPECT_EQ(mesh.pointCount(), 6u);
    EXPECT_EQ(mesh.polygonCount(), 2u);
    ASSERT_TRUE(mesh.finish());
    EXPECT_EQ(mesh.pointCount(), 4u);
    EXPECT_EQ(mesh.polygonCount(), 2u);
}

TEST_F(MeshTest, WritesOutsideTheUsedRangeAreRefusedWithAnAlarm) {
    C4dPolygonMesh mesh;
    uint32_t p, q;
    mesh.appendSize(4, 2, &p, &q);
    mesh.appendSize(1, 1, &p, &q);  // capacity 8 and 4, used 5 and 3
    in.host.recorder.console.clear();
    // Index 5 fits the host array of 8 but is past the 5 points appended: the limit is the used
    // count, not the capacity.
    EXPECT_FALSE(mesh.setPoint(5, Vector()));
    EXPECT_FALSE(mesh.setPoint(0xffffffffu, Vector()));
    EXPECT_FALSE(mesh.setPolygon(3, CPolygon{0, 1, 2, 2, -1}));
    EXPECT_FALSE(mesh.setTexturePolygon(3, sylvo::TexturePolygon()));
    // A point index at or above the points written, though inside the host
    // array: refused, nothing stored.
    EXPECT_FALSE(mesh.setPolygon(0, CPolygon{0, 1, 5, 2, -1}));
    EXPECT_FALSE(mesh.setPolygon(0, CPolygon{0, 1, 2, 0xffffffffu, -1}));
    // Polygon 0 still has the zero corners of fresh room, so neither refusal stored a part of its
    // polygon.
    EXPECT_EQ(mesh.getPolygon(0), (CPolygon{0, 0, 0, 0, -1}));
    const std::vector<std::string> expected = {
        "Alarm Point 5",
        "Alarm Point -1",
        "Alarm CPolygon[3] (0, 1, 2, 2)",
        "TexturePolygon out of Bounds: 3",
        "Alarm CPolygon[0] (0, 1, 5, 2)",
        "Alarm CPolygon[0] (0, 1, 2, -1)",
    };
    // Compared whole and in order, so each refused call must print exactly one line. The unsigned
    // index 0xffffffff appears as -1.
    EXPECT_EQ(console(), expected);
    // The highest values still allowed: polygon 2 of 3 used, and point 4 of 5 used.
    EXPECT_TRUE(mesh.setPolygon(2, CPolygon{4, 3, 2, 1, -1}));
    EXPECT_EQ(mesh.getPolygon(2), (CPolygon{4, 3, 2, 1, -1}));
    // Reads past the end answer with a default value instead of failing; 7 and 100 are beyond even
    // the capacities of 4 and 8.
    EXPECT_EQ(mesh.getPolygon(7), (CPolygon{0, 0, 0, 0, -1}));
    EXPECT_EQ(mesh.getPoint(100), Vector());
}

// Polygons 0 and 2 share group 3 and so one selection tag named "3", while group -1 on polygon 1
// makes none. Both setSelection calls fill the single tag "stem".
TEST_F(MeshTest, GroupsBecomeOneSelectionEachAndSelectionsAddToTheirNamesake) {
    C4dPolygonMesh mesh;
    uint32_t p, q;
    mesh.appendSize(4, 4, &p, &q);
    EXPECT_TRUE(mesh.setPolygon(0, CPolygon{0, 1, 2, 3, 3}));
    EXPECT_TRUE(mesh.setPolygon(2, CPolygon{0, 1, 2, 3, 3}));
    EXPECT_TRUE(mesh.setPolygon(1, CPolygon{0, 1, 2, 3, -1}));
    EXPECT_EQ(mesh.getPolygon(0).group, -1);  // groups are not read back
    EXPECT_TRUE(mesh.setSelection("stem", {0}));
    // Adds 3 to the 0 of the first call. The index that does not fit is dropped and the call still
    // answers true.
    EXPECT_TRUE(mesh.setSelection("stem", {3, 9}));  // 9 is beyond the polygons
    c4d::PolygonObject* o = mesh.releaseObject();
    int selections = 0;
    for (c4d::BaseTag* t = o->GetFirstTag(); t; t = t->GetNext()) {
        if (t->GetType() != c4d::Tpolygonselection) continue;
        ++selections;
        const c4d::BaseSelect* s = static_cast<c4d::SelectionTag*>(t)->GetBaseSelect();
        if (t->GetName().Bytes() == "3") EXPECT_EQ(s->Indices(), (std::set<c4d::Long>{0, 2}));
        if (t->GetName().Bytes() == "stem") EXPECT_EQ(s->Indices(), (std::set<c4d::Long>{0, 3}));
    }
    // A second tag for either name would raise this count even if the indices inside were right.
    EXPECT_EQ(selections, 2);
    c4d::PolygonObject::Free(o);
    EXPECT_TRUE(in.clean());
}

TEST_F(MeshTest, AWrappedObjectHasNoUvwsAndStaysTheCallers) {
    c4d::PolygonObject* o = in.mesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {c4d::CPolygon(0, 1, 2)});
    {
        // With false the mesh only borrows the object, so the caller must free it after the mesh
        // is gone.
        C4dPolygonMesh mesh(o, false);
        EXPECT_EQ(mesh.pointCount(), 3u);
        EXPECT_EQ(mesh.getPoint(2), Vector(0, 1, 0));
        // A host triangle repeats its third corner as the fourth, hence 0, 1, 2, 2.
        EXPECT_EQ(mesh.getPolygon(0), (CPolygon{0, 1, 2, 2, -1}));
        sylvo::TexturePolygon t;
        t.a = Vector(1, 1, 1);
        // Answers true although there is no UVW tag to write to: the value is dropped, reads give
        // the default and no tag is created.
        EXPECT_TRUE(mesh.setTexturePolygon(0, t));
        EXPECT_EQ(mesh.getTexturePolygon(0), sylvo::TexturePolygon());
        EXPECT_EQ(o->GetTag(c4d::Tuvw), nullptr);
        sylvo::Vector lo, hi;
        ASSERT_TRUE(mesh.getBoundingBox(&lo, &hi));
        // The box is in engine axes: the host maximum (1, 0, 1) becomes (1, 1, 0).
        EXPECT_EQ(hi, Vector(1, 1, 0));
    }
    EXPECT_EQ(in.host.liveNodes(host::NodeKind::Object), 1u);
    c4d::PolygonObject::Free(o);
    EXPECT_TRUE(in.clean());
}

TEST_F(MeshTest, TextureCoordinatesGoIntoTheUvwTagUnconverted) {
    C4dPolygonMesh mesh;
    uint32_t p, q;
    mesh.appendSize(3, 2, &p, &q);
    // Twelve different numbers, so an exchange of axes or corners would show in the comparison.
    sylvo::TexturePolygon t{Vector(0, 1, 2), Vector(3, 4, 5), Vector(6, 7, 8), Vector(9, 10, 11)};
    EXPECT_TRUE(mesh.setTexturePolygon(1, t));
    EXPECT_EQ(mesh.getTexturePolygon(1), t);
    EXPECT_EQ(mesh.getTexturePolygon(0), sylvo::TexturePolygon());
    EXPECT_EQ(mesh.getTexturePolygon(2), sylvo::TexturePolygon());
}

TEST_F(MeshTest, AnUnreleasedMeshFreesItsObjectOnceAndAReleasedOneNothing) {
    {
        C4dPolygonMesh mesh;
        uint32_t p, q;
        mesh.appendSize(4, 2, &p, &q);
        mesh.setPolygon(0, CPolygon{0, 1, 2, 3, 5});  // a group tag as well
    }
    EXPECT_TRUE(in.clean());
    c4d::PolygonObject* kept = nullptr;
    {
        C4dPolygonMesh mesh;
        EXPECT_EQ(mesh.releaseObject(), nullptr);  // empty
        uint32_t p, q;
        mesh.appendSize(4, 2, &p, &q);
        kept = mesh.releaseObject();
        // The first release cleared the pointer, so a second one has nothing to give and the
        // destructor leaves `kept` alone.
        EXPECT_EQ(mesh.releaseObject(), nullptr);
    }
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(in.host.liveNodes(host::NodeKind::Object), 1u);
    c4d::PolygonObject::Free(kept);
    {
        // With true the mesh also frees an object that it did not create itself.
        C4dPolygonMesh owning(in.mesh({{0, 0, 0}}, {}), true);
    }
    EXPECT_TRUE(in.clean());
}

TEST_F(MeshTest, RequestsBeyondThirtyTwoBitsAndFailedAllocationsChangeNothing) {
    C4dPolygonMesh mesh;
    uint32_t p = 7, q = 7;
    // One more than the largest signed 32-bit number, 0x7fffffff.
    EXPECT_FALSE(mesh.appendSize(0x80000000u, 1, &p, &q));
    EXPECT_TRUE(mesh.isInvalid());
    ASSERT_TRUE(mesh.appendSize(4, 1, &p, &q));
    // The totals would be 4 + 0x7fffffff = 0x80000003 points here and 1 + 0xfffffffc = 0xfffffffd
    // polygons below. Neither wraps in 32 bits, but both exceed the signed range.
    EXPECT_FALSE(mesh.appendSize(0x7fffffffu, 0, &p, &q));
    EXPECT_FALSE(mesh.appendSize(0, 0xfffffffcu, &p, &q));
    EXPECT_EQ(mesh.pointCount(), 4u);
    ASSERT_TRUE(mesh.appendSize(1, 0, &p, &q));
    EXPECT_EQ(p, 4u);  // the refused requests moved nothing
    C4dPolygonMesh starved;
    // Set after `mesh` has got its own object, so the failure meets `starved`.
    in.host.allocator.failLabel("BaseObject");
    in.host.recorder.console.clear();
    EXPECT_FALSE(starved.appendSize(4, 1, &p, &q));
    EXPECT_TRUE(starved.isInvalid());
    EXPECT_EQ(console(), std::vector<std::string>{"Sylvo 5 ERROR: C4dPolygonMesh Memory Allocation failed!"});
    // A growth that cannot be had answers false; the counts still advance.
    in.host.allocator.failLabel("VariableTagData");
    EXPECT_FALSE(mesh.appendSize(100, 0, &p, &q));
    // With the count at 4 + 1 + 100 = 105, index 104 is the last one counted. The write must still
    // be refused, because the array behind it did not grow.
    EXPECT_FALSE(mesh.setPoint(104, Vector()));
}

}  // namespace
