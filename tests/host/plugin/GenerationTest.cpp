// Generation requests in host passes: the Branch road, its cache and what
// rebuilds it.
#include "GenerationHost.h"

namespace {

using generation::GenerationHost;

// The order of the children matters: the circle and the path are swept, and the third child is the
// one copied at the nodes.
struct BranchPass : GenerationHost {
    BranchPass() {
        branch = add(BranchObject::ID, "Branch");
        // The named tag lets the first test see that the generator's tags reach its result.
        auto* mark = static_cast<c4d::SelectionTag*>(branch->MakeTag(c4d::Tpolygonselection));
        mark->SetName("mark");
        profile = circle("profile", branch);
        track = path("track", branch);
        spare = add(c4d::Onull, "spare", branch);
    }
    c4d::BaseObject* branch = nullptr;
    c4d::BaseObject* profile = nullptr;
    c4d::SplineObject* track = nullptr;
    c4d::BaseObject* spare = nullptr;  // copied at the nodes
};

TEST_F(BranchPass, FirstPassSweepsSecondReturnsTheCache) {
    evaluate();
    c4d::BaseObject* cache = branch->GetCache();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->GetType(), c4d::Opolygon);
    EXPECT_EQ(cache->GetName().Bytes(), "Branch");
    EXPECT_GT(static_cast<c4d::PolygonObject*>(cache)->GetPolygonCount(), 0);
    ASSERT_NE(cache->GetTag(c4d::Tpolygonselection), nullptr);
    EXPECT_EQ(cache->GetTag(c4d::Tpolygonselection)->GetName().Bytes(), "mark");
    EXPECT_EQ(cache->GetDown(), nullptr);  // the circle and the path get no copies
    EXPECT_EQ(cache->GetTag(c4d::Tphong), nullptr);
    // Counted after the first pass, so anything the second pass builds and leaves behind would
    // show.
    const size_t objects = host.liveNodes(host::NodeKind::Object);
    const size_t status = host.recorder.status.size();
    evaluate();
    EXPECT_EQ(branch->GetCache(), cache);
    EXPECT_EQ(host.liveNodes(host::NodeKind::Object), objects);
    // No new status calls, so the second pass reported no progress, as a new sweep would.
    EXPECT_EQ(host.recorder.status.size(), status);
    // The host asked the generator in both passes, so the second request itself answered with the
    // existing cache.
    EXPECT_EQ(calls("GetVirtualObjects", "Branch"), 2u);
    EXPECT_TRUE(cleanAfterFree());
}

TEST_F(BranchPass, MovingTheRayTargetRebuilds) {
    c4d::BaseObject* target = add(c4d::Ocube, "target");
    branch->GetDataInstance()->SetLink(1120, target);
    evaluate();
    evaluate();
    c4d::BaseObject* cache = branch->GetCache();
    // Compared by serial and not by pointer, because a rebuilt cache may land at the address of
    // the freed one.
    const c4d::LLong serial = cache->GetLinkSerial();
    // The target is no child of the Branch; only the link at 1120 ties the two together.
    target->SetMl(c4d::MatrixMove(c4d::Vector(0, 0, 500)));
    evaluate();
    EXPECT_NE(branch->GetCache()->GetLinkSerial(), serial);
    const c4d::LLong rebuilt = branch->GetCache()->GetLinkSerial();
    evaluate();
    EXPECT_EQ(branch->GetCache()->GetLinkSerial(), rebuilt);  // the new count was kept
}

TEST_F(BranchPass, WhatRebuildsTheCache) {
    struct Case {
        const char* change;
        std::function<void(BranchPass&)> apply;
        bool rebuilds;
    };
    const Case cases[] = {
        {"nothing", [](BranchPass&) {}, false},
        {"document time", [](BranchPass& t) { t.host.controls.timeNumerator = 20.0; }, false},
        {"the Branch moved", [](BranchPass& t) { t.branch->SetMl(c4d::MatrixMove(c4d::Vector(9, 9, 9))); }, false},
        {"a parameter",
         [](BranchPass& t) {
             t.branch->SetParameter(c4d::DescID(sylvo::Branch::nodeCount), c4d::GeData(4.0), c4d::DESCFLAGS_SET_0);
         },
         true},
        {"the path moved", [](BranchPass& t) { t.track->SetMl(c4d::MatrixMove(c4d::Vector(0, 0, 3))); }, true},
        {"the profile moved", [](BranchPass& t) { t.profile->SetMl(c4d::MatrixMove(c4d::Vector(0, 0, 3))); }, true},
        {"a child added", [](BranchPass& t) { t.add(c4d::Ocube, "leaf", t.branch); }, true},
        {"a child removed",
         [](BranchPass& t) {
             t.spare->Remove();
             c4d::BaseObject::Free(t.spare);  // sets it null
         },
         true},
        {"new path points with message 5",
         [](BranchPass& t) {
             t.track->GetPointW()[2] = c4d::Vector(-40, 150, 0);
             // Points written directly through GetPointW do not announce themselves; the message
             // tells the object that they changed.
             t.track->Message(c4d::MSG_UPDATE);
         },
         true},
        {"a dirty modifier on the path",
         [](BranchPass& t) {
             t.add(generation::kCountingModifier, "bend", t.track)->GetDataInstance()->SetLong(7003, 0);
             t.evaluate();
             t.evaluate();
             // While 7003 holds 1, CountingModifier marks its object dirty whenever the host calls
             // CheckDirty.
             t.track->GetDown()->GetDataInstance()->SetLong(7003, 1);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Two passes let the cache settle after the clean-up of the previous row, so the serial
        // read next belongs to a cache that an unchanged scene would keep.
        evaluate();
        evaluate();
        const c4d::LLong before = branch->GetCache()->GetLinkSerial();
        c.apply(*this);
        evaluate();
        ASSERT_NE(branch->GetCache(), nullptr);
        // Comparing two truth values catches both a missing rebuild and a needless one.
        EXPECT_EQ(branch->GetCache()->GetLinkSerial() != before, c.rebuilds);
        // Undoes the document time row; the moves and the added cube stay, which is harmless since
        // each row reads its own serial first.
        host.controls.timeNumerator = 0.0;
        // The row that removes a child leaves spare null, so a new one is put back for the rows
        // after it.
        if (!spare) spare = add(c4d::Onull, "spare", branch);
        // Starts from the first child each time, because removing it makes the next one first.
        while (track->GetDown()) {
            c4d::BaseObject* m = track->GetDown();
            m->Remove();
            c4d::BaseObject::Free(m);
        }
    }
}

TEST_F(BranchPass, ASplineCopiedAtNodesKeepsTheCache) {
    // the third child takes role 4: copies at the nodes; a spline there is
    // no dependence, so the next pass finds the inputs unchanged
    spare->Remove();
    // With the third child gone, the leaf added next takes its place and its role.
    c4d::BaseObject::Free(spare);
    c4d::SplineObject* leaf = path("leaf", branch);
    // Keeps the copies as separate children under the cache, where the checks below can find them.
    branch->GetDataInstance()->SetBool(1115, true);
    evaluate();
    c4d::BaseObject* cache = branch->GetCache();
    ASSERT_NE(cache, nullptr);
    ASSERT_NE(cache->GetDown(), nullptr);
    EXPECT_EQ(cache->GetDown()->GetType(), c4d::Ospline);
    EXPECT_EQ(cache->GetDown()->GetName().Bytes(), "leaf.0");
    const c4d::LLong serial = cache->GetLinkSerial();
    evaluate();
    EXPECT_EQ(branch->GetCache()->GetLinkSerial(), serial);
    // Although the spline is no dependence, moving it still counts as a changed input and rebuilds
    // the copies.
    leaf->SetMl(c4d::MatrixMove(c4d::Vector(1, 0, 0)));
    evaluate();
    EXPECT_NE(branch->GetCache()->GetLinkSerial(), serial);
}

TEST_F(GenerationHost, ModifyObjectOnAPolygonObjectChangesNothing) {
    c4d::BaseObject* tropism = add(TropismObject::ID, "t");
    // Never inserted into the document, so the test has to free it itself.
    c4d::PolygonObject* quad = c4d::PolygonObject::Alloc(4, 1);
    // A corner away from the origin, so that a deformation would have something visible to move.
    quad->GetPointW()[2] = c4d::Vector(1, 1, 0);
    auto* data = static_cast<SylvoObjectData*>(host::HostNode::from(tropism)->nodeData());
    // Called directly on the node's data, outside a host pass. It reports success even though the
    // points stay as they were.
    EXPECT_TRUE(data->ModifyObject(tropism, doc, quad, c4d::Matrix(), c4d::Matrix(), 1.0, 0, nullptr));
    EXPECT_EQ(quad->GetPointR()[2], c4d::Vector(1, 1, 0));
    const c4d::Long types[] = {BranchObject::ID, PhyllotaxisObject::ID, VariationObject::ID, 1010598,
                               TropismObject::ID, 1015132};
    for (c4d::Long type : types) {
        c4d::BaseObject* o = add(type, "o");
        // A type that yields no object is passed over, so the contour check covers only those that
        // can be created.
        if (!o) continue;
        auto* d = static_cast<c4d::ObjectData*>(host::HostNode::from(o)->nodeData());
        EXPECT_EQ(d->GetContour(o, doc, 1.0, nullptr), nullptr) << type;
    }
    // Free takes a reference to a BaseObject pointer and sets it null, so the PolygonObject
    // pointer cannot be passed itself.
    c4d::BaseObject* q = quad;
    c4d::BaseObject::Free(q);
}

}  // namespace
