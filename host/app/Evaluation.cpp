// The host's evaluation pass and the private evaluation behind the
// current-state conversion of plug-in generators. The stand-in's choices:
//
// - A pass first runs Execute of every expression tag (TAG_EXPRESSION), in
//   hierarchy order and tag order, on the document's objects.
// - It then walks the objects depth-first. A plug-in generator
//   (OBJECT_GENERATOR) gets GetVirtualObjects with a HierarchyHelp of the
//   document, the level of detail and the thread. An answer other than the
//   cache it has replaces that cache (the old one is freed, a null answer
//   leaves none), and the generator's pending dependence list becomes the
//   cache's. An answer the host cannot take (one still in a tree) is
//   recorded as a misuse and freed when it is free.
// - The cache tree is walked in the same way on every pass, so generators
//   among the copies are evaluated once per pass each; the children of an
//   OBJECT_INPUT generator are its inputs and are not walked.
// - Splines and OBJECT_ISSPLINE objects that are walked get their line
//   cache.
// - A hair object (Ohair) that is walked gets its hair run there, so the
//   guide tag it links has already run as an expression in this pass.
// - At the end every object walked (with its inputs) keeps its counters as
//   the baseline of IsDirty.
// - A private evaluation takes the generator's cache and input knowledge
//   aside, asks for its virtual objects at level of detail 1 without a
//   thread, converts the answer and frees it, and puts the cache and the
//   knowledge back; a document pass afterwards sees what it saw before. The
//   generator is evaluated in its own document, else in the command's, else
//   in an empty document the host makes for the call. An empty answer
//   converts to a Null named like the generator.
#include "HostObject.h"
#include "c4d/AliasTrans.h"
#include "c4d/Hair.h"
#include "c4d/ObjectData.h"
#include "c4d/TagData.h"

namespace host {

c4d::ObjectData* generatorData(HostNode& n) {
    return objectInfo(n) & c4d::OBJECT_GENERATOR ? dynamic_cast<c4d::ObjectData*>(n.nodeData()) : nullptr;
}

namespace {

c4d::BaseObject* asObject(HostNode* n) { return n ? dynamic_cast<c4d::BaseObject*>(n->listNode()) : nullptr; }

// The generator's answer to GetVirtualObjects. An answer still in a tree,
// other than the cache the generator has, is recorded as a misuse and taken
// as none.
HostNode* virtualObjects(Host& host, HostNode& op, c4d::ObjectData& data, c4d::HierarchyHelp& hh) {
    host.recorder.passCalls.push_back(PassCall{"GetVirtualObjects", op.name, "", {}, {}});
    HostNode* answer = HostNode::from(data.GetVirtualObjects(asObject(&op), &hh));
    if (answer && answer != op.cache() && answer->inserted()) {
        host.recorder.misuses.push_back("cache answer inserted " + op.name);
        return nullptr;
    }
    return answer;
}

void runExpressions(HostNode* first, c4d::BaseDocument* doc, c4d::BaseThread* thread) {
    for (HostNode* o = first; o; o = o->next()) {
        for (HostNode* t = o->first(NodeList::Tags); t; t = t->next()) {
            auto* data = dynamic_cast<c4d::TagData*>(t->nodeData());
            if (data && (tagInfo(*t) & c4d::TAG_EXPRESSION)) {
                data->Execute(dynamic_cast<c4d::BaseTag*>(t->listNode()), doc, asObject(o), thread, 0, 0);
            }
        }
        runExpressions(o->down(), doc, thread);
    }
}

void setBaselines(HostNode& n) {
    n.state.baseline = n.state.dirty;
    n.state.hasBaseline = true;
    for (HostNode* c = n.down(); c; c = c->next()) setBaselines(*c);
}

struct Pass {
    Host& host;
    c4d::BaseDocument* doc;
    double lod;
    c4d::BaseThread* thread;

    void rebuild(HostNode& op, c4d::ObjectData& data) {
        c4d::HierarchyHelp hh(doc, lod, thread);
        HostNode* root = virtualObjects(host, op, data, hh);
        if (root && root == op.cache()) return;
        if (HostNode* old = op.takeCache()) host.destroyNode(old);
        if (root) op.setCache(root);
        GeneratorState& g = op.state.generator;
        g.built = true;
        g.lod = lod;
        g.children = op.state.dirty.children;
        g.tags = op.state.dirty.tags;
        g.committed = g.pending;
    }

    void visit(HostNode& op) {
        const c4d::Long info = objectInfo(op);
        if (c4d::ObjectData* data = generatorData(op)) {
            rebuild(op, *data);
            if (HostNode* cache = op.cache()) visit(*cache);
        }
        if (op.type() == c4d::Ospline || (info & c4d::OBJECT_ISSPLINE)) {
            host.lineCache(op, doc, lod, thread, nullptr);
        }
        if (op.type() == c4d::Ohair) host.runHair(asObject(&op));
        if (!(info & c4d::OBJECT_INPUT)) {
            for (HostNode* c = op.down(); c; c = c->next()) visit(*c);
        } else {
            for (HostNode* c = op.down(); c; c = c->next()) setBaselines(*c);
        }
        op.state.baseline = op.state.dirty;
        op.state.hasBaseline = true;
    }
};

// The converted tree keeps the source's matrix, and copies of the source's
// tags take the place of the tags of their types.
bool keepSourceLook(HostNode& source, HostNode& root) {
    root.ml = source.ml;
    for (HostNode* t = source.first(NodeList::Tags); t; t = t->next()) {
        while (HostNode* old = findTag(root, t->type(), 0)) root.host().destroyNode(old);
    }
    return root.host().copyTags(source, root);
}

}  // namespace

void Host::evaluate(c4d::BaseDocument* doc, double lod, c4d::BaseThread* thread) {
    HostNode* d = HostNode::from(doc);
    if (!d || d->kind() != NodeKind::Document) return;
    runExpressions(d->first(NodeList::Objects), doc, thread);
    Pass pass{*this, doc, lod, thread};
    for (HostNode* o = d->first(NodeList::Objects); o; o = o->next()) pass.visit(*o);
}

HostNode* Host::generatorState(HostNode& op, c4d::BaseDocument* doc) {
    c4d::ObjectData* data = generatorData(op);
    if (!data) return nullptr;
    if (c4d::BaseDocument* own = asObject(&op)->GetDocument()) doc = own;
    c4d::BaseDocument* scratch = doc ? nullptr : allocDocument();
    if (!doc && !scratch) return nullptr;
    if (scratch) doc = scratch;
    HostNode* keptCache = op.takeCache();
    const GeneratorState keptState = op.state.generator;
    op.state.generator = GeneratorState();
    c4d::HierarchyHelp hh(doc, 1.0, nullptr);
    HostNode* answer = virtualObjects(*this, op, *data, hh);
    HostNode* result = answer ? currentState(*answer, doc) : makeNode(NodeKind::Object, c4d::Onull);
    if (answer) destroyNode(answer);
    if (HostNode* stray = op.takeCache()) destroyNode(stray);
    if (keptCache) op.setCache(keptCache);
    op.state.generator = keptState;
    if (scratch) destroyNode(HostNode::from(scratch));
    if (result && !answer) result->name = op.name;
    if (result && !keepSourceLook(op, *result)) {
        destroyNode(result);
        return nullptr;
    }
    return result;
}

namespace {

class HostAliasTrans final : public c4d::AliasTrans {
public:
    explicit HostAliasTrans(Host& host) : host_(host) {}
    c4d::Bool Init(c4d::BaseDocument* doc) override {
        (void)doc;
        host_.recorder.aliasTrans.push_back("Init");
        return !host_.controls.aliasTransInitFails;
    }
    void Translate(c4d::Bool connectOldLinks) override {
        (void)connectOldLinks;
        host_.recorder.aliasTrans.push_back("Translate");
    }

private:
    Host& host_;
};

}  // namespace

// Links in clones already point where their originals did, so translating
// changes nothing; the calls are recorded.
c4d::AliasTrans* Host::allocAliasTrans() {
    recorder.aliasTrans.push_back("Alloc");
    return allocator.create<HostAliasTrans>("AliasTrans", *this);
}

void Host::freeAliasTrans(c4d::AliasTrans* trans) {
    if (auto* t = dynamic_cast<HostAliasTrans*>(trans)) {
        recorder.aliasTrans.push_back("Free");
        allocator.destroy(t);
    }
}

}  // namespace host
