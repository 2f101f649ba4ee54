/*
 * Gives placement tests an in-process host with the plug-in types registered, and small builders
 * for the engine and host values they feed in. Construction registers the types, points the global
 * status progress at a local one and only then records the live blocks per label. A test makes
 * links, outputs and quads, drops the host objects it still owns, and then compares the host with
 * that record. Destruction puts the earlier progress pointer back.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Branch.h"
#include "CopyPlacement.h"
#include "CurveDataType.h"
#include "HostThread.h"
#include "InProcessHost.h"
#include "Main.h"
#include "SylvoTag.h"
#include "Tropism.h"
#include "c4d/c4d.h"

// The in-process plug-in layer with the curve type, SylvoTag, Branch and
// Tropism registered (the objects' curve defaults need the curve type) and
// a status-bar progress object of its own.
struct PlacementHost : InProcessHost, ::testing::Test {
    PlacementHost() {
        // Each id reads as its own number behind an S, so 10005 gives S10005 and a text can be
        // traced to its id.
        for (int32_t id = 10000; id <= 10200; ++id) host.controls.stringOverrides[id] = "S" + std::to_string(id);
        RegisterCurveDataType();
        RegisterSylvoTag();
        RegisterBranchObject();
        RegisterTropismObject();
        kept = statusProgress;
        statusProgress = &progress;
        // Taken after the registrations, so blocks they keep alive count as the starting state.
        baseline = host.allocator.liveByLabel();
    }
    ~PlacementHost() override { statusProgress = kept; }

    // Blocks are compared with the baseline, but objects and tags must be down to zero, so drop
    // every object first.
    bool clean() const {
        return host.allocator.liveByLabel() == baseline && host.liveNodes(host::NodeKind::Object) == 0 &&
               host.liveNodes(host::NodeKind::Tag) == 0 && host.recorder.misuses.empty();
    }

    // An engine transform: axes in rows 0 to 2, the offset in row 3.
    static sylvo::Matrix4 transform(const double (&rows)[4][3]) {
        sylvo::Matrix4 m;
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 3; ++c) m(r, c) = rows[r][c];
        }
        return m;
    }
    // A transform of zeros: a Link that places nothing.
    static sylvo::Matrix4 zero() {
        sylvo::Matrix4 m;
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) m(r, c) = 0.0;
        }
        return m;
    }
    // The index is also the x offset: link(3) sits at x = 3, which lets a position tell which link
    // was placed.
    static sylvo::Link link(int32_t index, bool instance = true) {
        sylvo::Link l;
        l.transform = sylvo::Matrix4::identity();
        l.transform(3, 0) = index;
        l.hasInstanceData = instance;
        l.index = index;
        l.count = 99;
        l.growth = 0.5;
        return l;
    }
    // Links count up from 0, so three links lie at x = 0, 1 and 2.
    static sylvo::ComponentOutput output(int32_t type, int32_t links, bool instance = true) {
        sylvo::ComponentOutput o;
        o.type = type;
        for (int32_t i = 0; i < links; ++i) o.links.push_back(link(i, instance));
        return o;
    }
    static c4d::PolygonObject* quad(const char* name) {
        c4d::PolygonObject* p = c4d::PolygonObject::Alloc(4, 1);
        const c4d::Vector points[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        std::copy(std::begin(points), std::end(points), p->GetPointW());
        p->GetPolygonW()[0] = c4d::CPolygon(0, 1, 2, 3);
        p->SetName(name);
        return p;
    }
    static void drop(c4d::BaseObject* o) { c4d::BaseObject::Free(o); }
    static std::vector<std::string> childNames(c4d::BaseObject* o) {
        std::vector<std::string> out;
        for (c4d::BaseObject* c = o->GetDown(); c; c = c->GetNext()) out.push_back(c->GetName().Bytes());
        return out;
    }
    static size_t tagsOf(c4d::BaseObject* o, c4d::Long type) {
        size_t n = 0;
        for (c4d::BaseTag* t = o->GetFirstTag(); t; t = t->GetNext()) n += t->GetType() == type;
        return n;
    }

    StatusProgress progress;
    // The progress pointer found at construction, restored by the destructor.
    StatusProgress* kept = nullptr;
    std::map<std::string, size_t> baseline;
};
