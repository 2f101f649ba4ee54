// The current-state conversion (command 245) of a plug-in generator that is
// in no document or in a temporary one: the host evaluates it privately.
#include "GenerationHost.h"

#include "../SceneHelpers.h"

namespace {

using generation::GenerationHost;

// A Phyllotaxis made from the menu (its profile arc) with a one-quad leaf,
// cloned out of the document.
struct PhyllotaxisState : GenerationHost {
    PhyllotaxisState() {
        c4d::BaseObject* made = host.createFromMenu(PhyllotaxisObject::ID, doc);
        made->SetName("whorl");
        c4d::PolygonObject* leaf = c4d::PolygonObject::Alloc(4, 1);
        leaf->SetName("leaf");
        const c4d::Vector corners[] = {{0, 0, 0}, {2, 0, 0}, {2, 0, 1}, {0, 0, 1}};
        std::copy(std::begin(corners), std::end(corners), leaf->GetPointW());
        leaf->GetPolygonW()[0] = c4d::CPolygon(0, 1, 2, 3);
        leaf->InsertUnderLast(made);
        source = static_cast<c4d::BaseObject*>(made->GetClone(c4d::COPYFLAGS_0, nullptr));
    }
    ~PhyllotaxisState() override {
        if (source && source->GetDocument()) source->Remove();
        c4d::BaseObject::Free(source);
    }

    // Polygons and points of every polygon object in the tree.
    static void count(c4d::BaseObject* o, c4d::Long* polygons, c4d::Long* points) {
        for (; o; o = o->GetNext()) {
            if (o->GetType() == c4d::Opolygon) {
                *polygons += static_cast<c4d::PolygonObject*>(o)->GetPolygonCount();
                *points += static_cast<c4d::PolygonObject*>(o)->GetPointCount();
            } else {
                EXPECT_EQ(o->GetType(), c4d::Onull) << o->GetName().Bytes();
            }
            count(o->GetDown(), polygons, points);
        }
    }

    c4d::BaseObject* source = nullptr;
};

// The default count is 50 elements, so the leaf is copied 50 times: 50 quads
// of 4 points, merged into one polygon object or kept as 50 under a Null.
TEST_F(PhyllotaxisState, InNoDocumentOrATemporaryOneTheCopiesArePolygons) {
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->GetDocument(), nullptr);
    for (const bool separate : {false, true}) {
        source->GetDataInstance()->SetBool(1115, separate);
        for (const bool temporary : {false, true}) {
            SCOPED_TRACE(testing::Message() << (separate ? "separate" : "merged")
                                            << (temporary ? ", in a temporary document" : ", in no document"));
            c4d::BaseDocument* scratch = temporary ? c4d::BaseDocument::Alloc() : nullptr;
            if (scratch) scratch->InsertObject(source, nullptr, nullptr);
            const size_t documents = host.liveNodes(host::NodeKind::Document);
            c4d::BaseObject* root = scene::currentState(scratch, source);
            ASSERT_NE(root, nullptr);
            EXPECT_EQ(root->GetDocument(), nullptr);
            EXPECT_EQ(root->GetUp(), nullptr);
            EXPECT_EQ(root->GetCacheParent(), nullptr);
            c4d::Long polygons = 0, points = 0;
            count(root, &polygons, &points);
            EXPECT_EQ(polygons, 50);
            EXPECT_EQ(points, 200);
            if (separate) {
                EXPECT_EQ(root->GetType(), c4d::Onull);
                EXPECT_EQ(root->GetName().Bytes(), "whorl");
                ASSERT_NE(root->GetDown(), nullptr);
                EXPECT_EQ(root->GetDown()->GetName().Bytes(), "leaf.0");
            } else {
                EXPECT_EQ(root->GetType(), c4d::Opolygon);
            }
            EXPECT_EQ(source->GetCache(), nullptr);  // the private cache is gone
            EXPECT_EQ(host.liveNodes(host::NodeKind::Document), documents);  // so is the host's own document
            c4d::BaseObject::Free(root);
            if (scratch) {
                source->Remove();
                c4d::BaseDocument::Free(scratch);
            }
        }
    }
    c4d::BaseObject::Free(source);
    EXPECT_TRUE(cleanAfterFree());
}

}  // namespace
