// The modifier road's target link 7002: a spline target is handed to the
// component as its line with identity matrices, an object of another kind as
// itself.
#include "GenerationHost.h"

#include "../SceneHelpers.h"

namespace {

using generation::GenerationHost;

struct ModifierTarget : GenerationHost {
    // A straight path at x = 500 running up y, top-level.
    c4d::SplineObject* track(const char* name) {
        c4d::SplineObject* s = c4d::SplineObject::Alloc(3, 0);
        const c4d::Vector points[] = {{500, 0, 0}, {500, 100, 0}, {500, 200, 0}};
        std::copy(std::begin(points), std::end(points), s->GetPointW());
        scene::place(doc, s, name, nullptr);
        return s;
    }
    // A Tropism in mode 1 (towards the target's position) under the path.
    c4d::BaseObject* tropism(c4d::BaseObject* parent, c4d::BaseObject* target) {
        c4d::BaseObject* t = add(TropismObject::ID, "tropism", parent);
        t->GetDataInstance()->SetLong(1101, 1);
        if (target) t->GetDataInstance()->SetLink(7002, target);
        return t;
    }
    // Both targets sit at (1000, 100, 0), off to +x of the path.
    c4d::BaseObject* splineTarget() {
        c4d::SplineObject* s = c4d::SplineObject::Alloc(2, 0);
        s->GetPointW()[1] = c4d::Vector(0, 50, 0);
        scene::place(doc, s, "spline target", nullptr);
        s->SetMl(c4d::MatrixMove(c4d::Vector(1000, 100, 0)));
        return s;
    }
    c4d::BaseObject* nullTarget() {
        c4d::BaseObject* n = add(c4d::Onull, "null target");
        n->SetMl(c4d::MatrixMove(c4d::Vector(1000, 100, 0)));
        return n;
    }
    static std::vector<c4d::Vector> points(c4d::PointObject* o) {
        return std::vector<c4d::Vector>(o->GetPointR(), o->GetPointR() + o->GetPointCount());
    }
    static std::vector<c4d::Vector> lineOf(c4d::BaseObject* spline) {
        host::HostNode* line = host::HostNode::from(spline)->state.line;
        return line ? points(static_cast<c4d::PointObject*>(dynamic_cast<c4d::BaseObject*>(line->listNode())))
                    : std::vector<c4d::Vector>();
    }
    uint64_t proxiesMade() const {
        auto it = host.allocator.stats().find("C4dObjectProxy");
        return it == host.allocator.stats().end() ? 0 : it->second.allocations;
    }
};

// Kept as it stands: a spline target's line proxy answers identity
// matrices, so mode 1 aims at the world origin, as without a target, and
// the path at x = 500 leans to -x. A Null at the same place pulls it to +x.
TEST_F(ModifierTarget, ASplineTargetIsSeenAtTheOrigin) {
    c4d::SplineObject* none = track("no target");
    c4d::SplineObject* bySpline = track("by spline");
    c4d::SplineObject* byNull = track("by null");
    tropism(none, nullptr);
    tropism(bySpline, splineTarget());
    tropism(byNull, nullTarget());
    evaluate();
    const std::vector<c4d::Vector> free = lineOf(none);
    ASSERT_GE(free.size(), 3u);
    EXPECT_LT(free.back().x, 499.0);
    EXPECT_EQ(lineOf(bySpline), free);
    const std::vector<c4d::Vector> pulled = lineOf(byNull);
    ASSERT_EQ(pulled.size(), free.size());
    EXPECT_GT(pulled.back().x, 501.0);
    EXPECT_TRUE(cleanAfterFree());
}

// A spline target whose line cannot be had is no target: no proxy is made
// over nothing, the path bends as without a link and the answer is true.
TEST_F(ModifierTarget, ASplineTargetWithoutALineIsNoTarget) {
    c4d::BaseObject* spline = splineTarget();
    c4d::SplineObject* path = track("path");
    c4d::BaseObject* mod = tropism(nullptr, nullptr);
    auto* data = static_cast<SylvoObjectData*>(host::HostNode::from(mod)->nodeData());
    struct Case {
        const char* name;
        c4d::BaseObject* target;
        bool lineFails;
        uint64_t proxies;
    };
    std::vector<c4d::Vector> reference;
    for (const Case& c : {Case{"no target", nullptr, false, 0}, Case{"a spline target", spline, false, 1},
                          Case{"a spline without a line", spline, true, 0}}) {
        SCOPED_TRACE(c.name);
        mod->GetDataInstance()->SetLink(7002, c.target);
        c4d::LineObject* line = path->GetLineObject(doc, 1.0, nullptr);
        ASSERT_NE(line, nullptr);
        const uint64_t before = proxiesMade();
        const uint64_t failures = host.allocator.failures();
        if (c.lineFails) host.allocator.failLabel("BaseObject");
        EXPECT_TRUE(data->ModifyObject(mod, doc, line, c4d::Matrix(), c4d::Matrix(), 1.0, 0, nullptr));
        host.allocator.clearFailures();
        EXPECT_EQ(host.allocator.failures() - failures, c.lineFails ? 1u : 0u);
        EXPECT_EQ(proxiesMade() - before, c.proxies);
        if (reference.empty()) reference = points(line);
        EXPECT_EQ(points(line), reference);
        EXPECT_LT(reference.back().x, 499.0);
        c4d::LineObject::Free(line);
    }
    EXPECT_TRUE(cleanAfterFree());
}

}  // namespace
