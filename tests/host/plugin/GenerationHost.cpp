/*
 * Runs the plug-in inside a test host with a document of its own, and supplies a component whose
 * results come from the shared script(). Tests fill the script, build a hierarchy with add, path
 * and circle, evaluate the document and then look at caches, counts and recorded calls. The
 * constructor counts live allocations and objects before it makes the document, and cleanAfterFree
 * compares against those counts once the document is freed.
 */
#include "GenerationHost.h"

#include "../SceneHelpers.h"

#include "foundation/GeometryStream.h"

namespace generation {

// Hands over each scripted output that shares a bit with the mask, and returns the union of their
// full types. With mask 4 an output of type 12 passes, and the result is 12, not 4.
int32_t PlacerComponent::evaluate(sylvo::ParameterSource*, sylvo::GeometryStream* geometry, int32_t mask,
                                  std::vector<sylvo::ComponentOutput>* outputs, double) {
    ++script().evaluations;
    int32_t produced = 0;
    for (const sylvo::ComponentOutput& o : script().outputs) {
        if (!(o.type & mask)) continue;
        outputs->push_back(o);
        produced |= o.type;
    }
    if (script().mesh) {
        geometry->begin(sylvo::PolygonBlock);
        geometry->putInt(1).putMarker('[').putInt(4).putMarker(']');
        geometry->setSubtype(sylvo::PointList).putMarker('[');
        for (const sylvo::Vector& p : {sylvo::Vector{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}) geometry->putPoint3(p);
        geometry->putMarker(']');
    }
    return produced;
}

GenerationHost::GenerationHost() {
    for (int32_t id = 10000; id <= 10200; ++id) host.controls.stringOverrides[id] = "S" + std::to_string(id);
    PluginMessage(1, nullptr);
    PluginStart();
    host.registerNodePlugin(library, host::RegisterFunction::ObjectPlugin, kPlacer, "Placer",
                            c4d::OBJECT_GENERATOR | c4d::OBJECT_INPUT, &PlacerObject::Alloc, "", nullptr, 0);
    host.registerNodePlugin(library, host::RegisterFunction::ObjectPlugin, kCountingModifier, "Counting",
                            c4d::OBJECT_MODIFIER, &CountingModifier::Alloc, "", nullptr, 0);
    // The script is one static object for the whole process, so without this reset a test would
    // inherit the previous one's outputs and evaluation count.
    script() = PlacerScript();
    // Taken after the registrations and before the document exists, so that neither counts as a
    // leak later.
    baseline = host.allocator.liveByLabel();
    objectsBefore = host.liveNodes(host::NodeKind::Object);
    doc = c4d::BaseDocument::Alloc();
}

GenerationHost::~GenerationHost() {
    // The document goes before PluginEnd, while the plug-in behind its objects is still running.
    c4d::BaseDocument::Free(doc);
    PluginEnd();
}

bool GenerationHost::cleanAfterFree() {
    // This frees the objects in the document too, so a test must not use its pointers to them
    // afterwards.
    c4d::BaseDocument::Free(doc);
    const bool clean = host.allocator.liveByLabel() == baseline && host.liveNodes(host::NodeKind::Object) == objectsBefore &&
                       host.recorder.misuses.empty();
    // Only after the comparison, as the baseline holds no document. The destructor and further
    // calls then have one to free.
    doc = c4d::BaseDocument::Alloc();
    return clean;
}

c4d::BaseObject* GenerationHost::add(c4d::Long type, const char* name, c4d::BaseObject* parent) {
    return scene::place(doc, c4d::BaseObject::Alloc(type), name, parent);
}

c4d::SplineObject* GenerationHost::path(const char* name, c4d::BaseObject* parent) {
    c4d::SplineObject* s = c4d::SplineObject::Alloc(3, 0);
    s->SetName(name);
    s->GetPointW()[1] = c4d::Vector(0, 100, 0);
    s->GetPointW()[2] = c4d::Vector(20, 200, 0);
    // Appended last because a generator gives its children their roles by order.
    s->InsertUnderLast(parent);
    return s;
}

c4d::BaseObject* GenerationHost::circle(const char* name, c4d::BaseObject* parent) {
    c4d::BaseObject* c = add(c4d::Osplinecircle, name, parent);
    c->GetDataInstance()->SetReal(c4d::PRIM_CIRCLE_RADIUS, 5.0);
    return c;
}

size_t GenerationHost::calls(const std::string& call, const std::string& object) const {
    return scene::passCalls(host.recorder, call, object);
}

std::vector<std::string> GenerationHost::childNames(c4d::BaseObject* o) {
    std::vector<std::string> out;
    for (c4d::BaseObject* c = o->GetDown(); c; c = c->GetNext()) out.push_back(c->GetName().Bytes());
    return out;
}

size_t GenerationHost::tagsOf(c4d::BaseObject* o, c4d::Long type) {
    size_t n = 0;
    for (c4d::BaseTag* t = o->GetFirstTag(); t; t = t->GetNext()) n += t->GetType() == type;
    return n;
}

sylvo::ComponentOutput GenerationHost::output(int32_t type, int32_t links) {
    sylvo::ComponentOutput o;
    o.type = type;
    for (int32_t i = 0; i < links; ++i) {
        sylvo::Link l;
        l.transform(3, 0) = i;
        l.index = i;
        l.hasInstanceData = true;
        o.links.push_back(l);
    }
    return o;
}

}  // namespace generation
