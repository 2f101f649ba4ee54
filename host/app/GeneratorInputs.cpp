// What a generator asks the host about its cache and its inputs: dirty
// answers, the dependence list, hierarchy clones and the line caches of
// spline inputs. The stand-in's choices:
//
// - IsDirty compares the counters the flags select with the baseline the
//   last evaluation pass left; an object no pass has seen is dirty.
// - CheckCache answers true without a cache, when the level of detail
//   differs from the one the cache was made at, or when the generator's
//   children or tags changed since then. Document time and the
//   generator's own matrix play no part.
// - A dependence entry is the object's serial with the sum of all its
//   counters.
// - GetHierarchyClone keeps, for each generator and input, a checksum of
//   the input's subtree (serials, types and counters of the objects and
//   their tags) and updates it on every call. With a dirty flag it sets the
//   flag and hands out a clone only when the checksum changed (a first
//   call counts as a change); the flag is never cleared. Without one it
//   always hands out a clone. A cache is never cloned.
// - GetVirtualLineObject reports dirty when this call remade the line cache,
//   or when the line cache or the input's matrix changed since this
//   generator last asked. A generator's first ask for the line of an input
//   it has cloned before compares with that clone's checksum instead: it
//   built from the clone, so a line made only now is no change.
// - A line cache is remade when the spline's data counter, its modifier
//   children (in order) or their data counters changed; each modifier gets
//   CheckDirty first. A plug-in spline generator's GetContour is asked again
//   only when its data counter changed; the host keeps the spline. The
//   modifiers' ModifyObject runs on each new line, in child order, with the
//   world matrices through cache parents.
#include "HostObject.h"
#include "c4d/ObjectData.h"

namespace host {

namespace {

uint64_t mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

uint64_t mixCounters(uint64_t h, const DirtyCounters& d) {
    return mix(mix(mix(mix(h, d.matrix), d.data), d.children), d.tags);
}

uint64_t subtreeChecksum(const HostNode& n, uint64_t h) {
    h = mixCounters(mix(mix(h, static_cast<uint64_t>(n.serial())), static_cast<uint64_t>(n.type())), n.state.dirty);
    for (const HostNode* t = n.first(NodeList::Tags); t; t = t->next()) {
        h = mixCounters(mix(mix(h, 0x7461ull), static_cast<uint64_t>(t->serial())), t->state.dirty);
    }
    for (const HostNode* c = n.down(); c; c = c->next()) h = subtreeChecksum(*c, mix(h, 0x636869ull));
    return mix(h, 0x656e64ull);
}

c4d::BaseObject* asObject(HostNode* n) { return n ? dynamic_cast<c4d::BaseObject*>(n->listNode()) : nullptr; }

c4d::ObjectData* objectData(HostNode& n) { return dynamic_cast<c4d::ObjectData*>(n.nodeData()); }

void recordCall(Host& host, const char* call, const HostNode& object, const HostNode* target = nullptr,
                const c4d::Matrix& opMg = c4d::Matrix(), const c4d::Matrix& modMg = c4d::Matrix()) {
    host.recorder.passCalls.push_back(PassCall{call, object.name, target ? target->name : "", opMg, modMg});
}

std::vector<HostNode*> modifierChildren(HostNode& object) {
    std::vector<HostNode*> out;
    for (HostNode* c = object.down(); c; c = c->next()) {
        if (objectInfo(*c) & c4d::OBJECT_MODIFIER) out.push_back(c);
    }
    return out;
}

}  // namespace

bool isDirty(const HostNode& object, int32_t flags) {
    return !object.state.hasBaseline || object.state.dirty.sum(flags) != object.state.baseline.sum(flags);
}

bool checkCache(const HostNode& generator, const c4d::HierarchyHelp* hh) {
    const GeneratorState& g = generator.state.generator;
    if (!generator.cache() || !g.built) return true;
    if (hh && hh->GetLOD() != g.lod) return true;
    return generator.state.dirty.children != g.children || generator.state.dirty.tags != g.tags;
}

void addDependence(HostNode& generator, HostNode* object) {
    if (!object) return;
    generator.state.generator.pending.emplace_back(object->serial(), object->state.dirty.sum(c4d::DIRTYFLAGS_ALL));
}

void touchDependences(HostNode& generator) {
    generator.host().recorder.touches.push_back("list " + generator.name);
}

void touch(HostNode& object) { object.host().recorder.touches.push_back(object.name); }

c4d::BaseObject* hierarchyClone(HostNode& generator, HostNode* child, bool* dirty) {
    if (!child || child->kind() != NodeKind::Object) return nullptr;
    InputAsk& ask = generator.state.generator.inputs[child->serial()];
    const uint64_t sum = subtreeChecksum(*child, 0);
    const bool changed = !ask.hasChecksum || ask.checksum != sum;
    ask.hasChecksum = true;
    ask.checksum = sum;
    if (dirty && !changed) return nullptr;
    if (dirty) *dirty = true;
    return asObject(generator.host().cloneTree(*child, 0));
}

c4d::LineObject* virtualLine(HostNode& generator, HostNode* child, const c4d::HierarchyHelp* hh, bool* dirty) {
    if (!child || child->kind() != NodeKind::Object) return nullptr;
    bool rebuilt = false;
    HostNode* line = generator.host().lineCache(*child, hh ? hh->GetDocument() : nullptr, hh ? hh->GetLOD() : 1.0,
                                                 hh ? hh->GetThread() : nullptr, &rebuilt);
    InputAsk& ask = generator.state.generator.inputs[child->serial()];
    bool changed = rebuilt;
    if (ask.askedLine) {
        changed = changed || ask.lineBuild != child->state.lineBuild || ask.matrix != child->state.dirty.matrix;
    } else if (ask.hasChecksum) {
        changed = ask.checksum != subtreeChecksum(*child, 0);
    }
    ask.askedLine = true;
    ask.lineBuild = child->state.lineBuild;
    ask.matrix = child->state.dirty.matrix;
    if (dirty && changed) *dirty = true;
    return line ? dynamic_cast<c4d::LineObject*>(line->listNode()) : nullptr;
}

c4d::Matrix worldMatrixThroughCaches(const HostNode& object) {
    c4d::Matrix m = object.ml;
    for (const HostNode* n = &object;;) {
        const HostNode* p = n->parent() ? n->parent() : n->cacheParent();
        if (!p) return m;
        m = p->ml * m;
        n = p;
    }
}

// The spline the line is made from: a plug-in spline generator's contour,
// kept until its data changes, or the object's real spline.
static c4d::SplineObject* lineSource(Host& host, HostNode& object, c4d::BaseDocument* doc, double lod,
                                     c4d::BaseThread* thread) {
    ObjectState& s = object.state;
    c4d::ObjectData* data = objectData(object);
    if (!data || !(objectInfo(object) & c4d::OBJECT_ISSPLINE)) return realSpline(object);
    if (!s.contour || s.contourData != s.dirty.data) {
        if (HostNode* old = std::exchange(s.contour, nullptr)) host.destroyNode(old);
        recordCall(host, "GetContour", object);
        c4d::SplineObject* contour = data->GetContour(asObject(&object), doc, lod, thread);
        HostNode* node = HostNode::from(contour);
        if (node && node->inserted()) {
            host.recorder.misuses.push_back("contour inserted " + object.name);
            node = nullptr;
        }
        s.contour = node;
        s.contourData = s.dirty.data;
    }
    return s.contour ? dynamic_cast<c4d::SplineObject*>(s.contour->listNode()) : nullptr;
}

HostNode* Host::lineCache(HostNode& object, c4d::BaseDocument* doc, double lod, c4d::BaseThread* thread,
                          bool* rebuilt) {
    const std::vector<HostNode*> modifiers = modifierChildren(object);
    for (HostNode* m : modifiers) {
        if (c4d::ObjectData* data = objectData(*m)) {
            recordCall(*this, "CheckDirty", *m);
            data->CheckDirty(asObject(m), doc);
        }
    }
    c4d::SplineObject* source = lineSource(*this, object, doc, lod, thread);
    ObjectState& s = object.state;
    if (!source) {
        if (HostNode* old = std::exchange(s.line, nullptr)) destroyNode(old);
        return nullptr;
    }
    LineSignature signature;
    signature.data = s.dirty.data;
    signature.contour = s.contour ? s.contour->serial() : 0;
    for (HostNode* m : modifiers) signature.modifiers.emplace_back(m->serial(), m->state.dirty.data);
    if (s.line && signature == s.lineSignature) return s.line;
    if (HostNode* old = std::exchange(s.line, nullptr)) destroyNode(old);
    HostNode* line = HostNode::from(source->GetLineObject(doc, lod, thread));
    if (!line) return nullptr;
    s.line = line;
    s.lineSignature = signature;
    s.lineBuild = ++lineBuilds_;
    if (rebuilt) *rebuilt = true;
    const c4d::Matrix opMg = worldMatrixThroughCaches(object);
    for (HostNode* m : modifiers) {
        c4d::ObjectData* data = objectData(*m);
        if (!data) continue;
        const c4d::Matrix modMg = worldMatrixThroughCaches(*m);
        recordCall(*this, "ModifyObject", *m, line, opMg, modMg);
        data->ModifyObject(asObject(m), doc, asObject(line), opMg, modMg, lod, 0, thread);
    }
    return line;
}

}  // namespace host
