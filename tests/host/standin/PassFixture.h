#pragma once

#include <new>
#include <string>
#include <vector>

#include "HostThread.h"
#include "../SceneHelpers.h"
#include "StandIn.h"
#include "c4d/HierarchyHelp.h"
#include "c4d/ObjectData.h"
#include "c4d/TagData.h"

// Small plug-in classes the evaluation tests register with the stand-in.
namespace pass {

constexpr c4d::Long kGenerator = 900001;
constexpr c4d::Long kModifier = 900002;
constexpr c4d::Long kSplineGenerator = 900003;
constexpr c4d::Long kExpression = 900004;
constexpr c4d::Long kFlag = 7001;  // a parameter the tests set

// A generator that keeps to the cache protocol: it returns its cache unless
// the cache test, its data or an input says otherwise, then builds a Null
// named "<op> cache" that holds hierarchy clones of its children that are
// no splines (a spline child is read through its line object).
class CachingGenerator : public c4d::ObjectData {
public:
    static c4d::NodeData* Alloc() { return new (std::nothrow, "CachingGenerator") CachingGenerator; }
    c4d::BaseObject* GetVirtualObjects(c4d::BaseObject* op, c4d::HierarchyHelp* hh) override {
        c4d::Bool dirty = op->CheckCache(hh) || op->IsDirty(c4d::DIRTYFLAGS_DATA);
        op->NewDependenceList();
        for (c4d::BaseObject* c = op->GetDown(); c; c = c->GetNext()) {
            if (c->GetInfo() & c4d::OBJECT_ISSPLINE) {
                c4d::Matrix m;
                if (c4d::LineObject* line = op->GetVirtualLineObject(c, hh, c->GetMl(), false, false, &m, &dirty)) {
                    op->AddDependence(hh, line);
                }
            } else {
                c4d::BaseObject* unused = op->GetHierarchyClone(hh, c, c4d::HIERARCHYCLONEFLAGS_ASIS, &dirty, nullptr);
                c4d::BaseObject::Free(unused);
            }
        }
        if (!dirty && op->CompareDependenceList()) {
            op->TouchDependenceList();
            return op->GetCache(hh);
        }
        c4d::BaseObject* root = c4d::BaseObject::Alloc(c4d::Onull);
        if (!root) return nullptr;
        root->SetName((op->GetName().Bytes() + " cache").c_str());
        for (c4d::BaseObject* c = op->GetDown(); c; c = c->GetNext()) {
            if (c->GetInfo() & c4d::OBJECT_ISSPLINE) continue;
            if (c4d::BaseObject* copy = op->GetHierarchyClone(hh, c, c4d::HIERARCHYCLONEFLAGS_ASIS, nullptr, nullptr)) {
                copy->InsertUnderLast(root);
            }
        }
        return root;
    }
};

// A modifier that moves every point of a line by its parameter kFlag along
// x; CheckDirty marks it data-dirty while its container holds 7002 = 1.
class ShiftModifier : public c4d::ObjectData {
public:
    static c4d::NodeData* Alloc() { return new (std::nothrow, "ShiftModifier") ShiftModifier; }
    void CheckDirty(c4d::BaseObject* op, c4d::BaseDocument* doc) override {
        (void)doc;
        if (op->GetDataInstance()->GetLong(7002) == 1) op->SetDirty(c4d::DIRTYFLAGS_DATA);
    }
    c4d::Bool ModifyObject(c4d::BaseObject* mod, c4d::BaseDocument* doc, c4d::BaseObject* op, const c4d::Matrix& opMg,
                           const c4d::Matrix& modMg, c4d::Real lod, c4d::Long flags, c4d::BaseThread* thread) override {
        (void)doc, (void)opMg, (void)modMg, (void)lod, (void)flags, (void)thread;
        auto* line = static_cast<c4d::PointObject*>(op);
        const c4d::Real shift = mod->GetDataInstance()->GetReal(kFlag);
        c4d::Vector* p = line->GetPointW();
        for (c4d::Long i = 0; p && i < line->GetPointCount(); ++i) p[i].x += shift;
        return true;
    }
};

// A spline generator whose contour is two points from the origin to
// (length, 0, 0), length being its parameter kFlag.
class SegmentGenerator : public c4d::ObjectData {
public:
    static c4d::NodeData* Alloc() { return new (std::nothrow, "SegmentGenerator") SegmentGenerator; }
    c4d::SplineObject* GetContour(c4d::BaseObject* op, c4d::BaseDocument* doc, c4d::Real lod,
                                  c4d::BaseThread* thread) override {
        (void)doc, (void)lod, (void)thread;
        c4d::SplineObject* s = c4d::SplineObject::Alloc(2, 0);
        if (!s) return nullptr;
        s->GetPointW()[1] = c4d::Vector(op->GetDataInstance()->GetReal(kFlag), 0, 0);
        return s;
    }
};

// An expression tag that writes the name of its object into the log.
class LoggingExpression : public c4d::TagData {
public:
    static c4d::NodeData* Alloc() { return new (std::nothrow, "LoggingExpression") LoggingExpression; }
    c4d::Long Execute(c4d::BaseTag* tag, c4d::BaseDocument* doc, c4d::BaseObject* op, c4d::BaseThread* thread,
                      c4d::Long priority, c4d::Long flags) override {
        (void)tag, (void)doc, (void)thread, (void)priority, (void)flags;
        log().push_back(op->GetName().Bytes());
        return 0;
    }
    static std::vector<std::string>& log() {
        static std::vector<std::string> entries;
        return entries;
    }
};

struct PassTest : StandIn {
    PassTest() {
        using host::RegisterFunction;
        host.registerNodePlugin(library, RegisterFunction::ObjectPlugin, kGenerator, "Generator",
                                c4d::OBJECT_GENERATOR | c4d::OBJECT_INPUT, &CachingGenerator::Alloc, "", nullptr, 0);
        host.registerNodePlugin(library, RegisterFunction::ObjectPlugin, kModifier, "Modifier", c4d::OBJECT_MODIFIER,
                                &ShiftModifier::Alloc, "", nullptr, 0);
        host.registerNodePlugin(library, RegisterFunction::ObjectPlugin, kSplineGenerator, "Segment",
                                c4d::OBJECT_GENERATOR | c4d::OBJECT_ISSPLINE, &SegmentGenerator::Alloc, "", nullptr, 0);
        host.registerNodePlugin(library, RegisterFunction::TagPlugin, kExpression, "Expression",
                                c4d::TAG_EXPRESSION, &LoggingExpression::Alloc, "", nullptr, 0);
        LoggingExpression::log().clear();
        doc = c4d::BaseDocument::Alloc();
    }
    ~PassTest() override { c4d::BaseDocument::Free(doc); }

    c4d::BaseObject* add(c4d::Long type, const char* name, c4d::BaseObject* parent = nullptr) {
        return scene::place(doc, c4d::BaseObject::Alloc(type), name, parent);
    }
    c4d::SplineObject* addSpline(const char* name, c4d::BaseObject* parent) {
        c4d::SplineObject* s = c4d::SplineObject::Alloc(3, 0);
        s->SetName(name);
        s->GetPointW()[1] = c4d::Vector(1, 0, 0);
        s->GetPointW()[2] = c4d::Vector(1, 1, 0);
        s->InsertUnderLast(parent);
        return s;
    }
    void evaluate(c4d::BaseThread* thread = nullptr) { host.evaluate(doc, 1.0, thread); }
    // The calls of the kind the passes made on the object, by its name.
    size_t calls(const std::string& call, const std::string& object) const {
        return scene::passCalls(host.recorder, call, object);
    }

    c4d::BaseDocument* doc = nullptr;
};

}  // namespace pass
