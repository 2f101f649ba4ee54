#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "InProcessHost.h"
#include "SGrassTag/SGrassTag.h"
#include "c4d/BaseDocument.h"
#include "c4d/Hair.h"
#include "c4d/PolygonObject.h"

// The in-process plug-in with the grass tag registered, and a document
// holding a hair object that links a grass tag, a Null "lawn" that carries
// the tag, and the surface both link. `baseline` is the allocator's state
// before anything was made.
struct GrassHost : ::testing::Test {
    GrassHost() {
        in.host.controls.stringOverrides[10026] = "SGrass";
        registered = RegisterSGrassTag();
        baseline = in.host.allocator.liveByLabel();
        doc = c4d::BaseDocument::Alloc();
        tag = c4d::BaseTag::Alloc(SGrassTag::ID);
        lawn = c4d::BaseObject::Alloc(c4d::Onull);
        lawn->InsertTag(tag);
        hair = c4d::BaseObject::Alloc(c4d::Ohair);
        hair->GetDataInstance()->SetLink(c4d::HAIR_GUIDE_SOURCE, tag);
        doc->InsertObject(lawn, nullptr, nullptr);
        doc->InsertObject(hair, nullptr, nullptr);
    }
    ~GrassHost() override { c4d::BaseDocument::Free(doc); }

    // Links a new surface of these points and polygons, in the document
    // (replacing one made before).
    void surface(const std::vector<c4d::Vector>& points, const std::vector<c4d::CPolygon>& polygons) {
        dropSurface();
        ground = c4d::PolygonObject::Alloc(static_cast<c4d::Long>(points.size()),
                                           static_cast<c4d::Long>(polygons.size()));
        std::copy(points.begin(), points.end(), ground->GetPointW());
        std::copy(polygons.begin(), polygons.end(), ground->GetPolygonW());
        doc->InsertObject(ground, nullptr, nullptr);
        link(ground);
    }
    // Takes the surface out of the document and frees it; the links stay.
    void dropSurface() {
        if (!ground) return;
        ground->Remove();
        c4d::BaseObject* s = ground;
        c4d::BaseObject::Free(s);
        ground = nullptr;
    }
    void link(c4d::BaseList2D* node) {
        tag->GetDataInstance()->SetLink(SGrassTag::SURFACE, node);
        hair->GetDataInstance()->SetLink(c4d::HAIR_ROOT_SURFACE, node);
    }
    c4d::BaseContainer& settings() { return *tag->GetDataInstance(); }

    // The hook the tag hands over, null when it hands none.
    c4d::HairGuideHook* hook() {
        c4d::HairHookMessage message;
        return tag->Message(c4d::MSG_HAIR_GUIDE_HOOK, &message) ? message.hook : nullptr;
    }
    void* phase(c4d::Long p) { return hook()->generate(doc, tag, hair, nullptr, nullptr, p); }

    // One evaluation pass of the document, which runs the hair object once;
    // its record.
    const host::HairRun& pass() {
        const size_t runs = in.host.recorder.hairRuns.size();
        in.host.evaluate(doc, 1.0, nullptr);
        EXPECT_EQ(in.host.recorder.hairRuns.size(), runs + 1);
        return in.host.recorder.hairRuns.back();
    }

    // Nothing the test made is left once the document is freed.
    bool cleanAfterFreeing() {
        c4d::BaseDocument::Free(doc);
        tag = nullptr;
        lawn = hair = nullptr;
        ground = nullptr;
        return in.host.allocator.liveByLabel() == baseline && in.host.recorder.misuses.empty();
    }

    InProcessHost in;
    std::map<std::string, size_t> baseline;
    bool registered = false;
    c4d::BaseDocument* doc = nullptr;
    c4d::BaseTag* tag = nullptr;
    c4d::BaseObject* lawn = nullptr;
    c4d::BaseObject* hair = nullptr;
    c4d::PolygonObject* ground = nullptr;
};
