/*
 * Starts the plug-in in the test's host, keeps one document with a scene builder over it, and
 * measures what a test leaves behind. The baseline is taken after the plug-in starts and before
 * the first document, so a comparison holds only once builder and document are gone. The builder
 * therefore goes first, then its document, and a new pair follows so the test can carry on.
 * Objects are looked up by their unique key in the builder, while the name lists show node names,
 * which may repeat.
 */
#include "SceneBuilderHost.h"

namespace scenebuilder {

SceneBuilderHost::SceneBuilderHost() {
    for (int32_t id = 10000; id <= 10200; ++id) host.controls.stringOverrides[id] = "S" + std::to_string(id);
    PluginMessage(1, nullptr);
    PluginStart();
    baseline = host.allocator.liveByLabel();
    objectsBefore = host.liveNodes(host::NodeKind::Object);
    rebuild(c4d::BaseDocument::Alloc());
}

SceneBuilderHost::~SceneBuilderHost() {
    builder.reset();
    c4d::BaseDocument::Free(doc);
    PluginEnd();
}

void SceneBuilderHost::rebuild(c4d::BaseDocument* document, uint32_t filter) {
    builder.reset();
    // Passing the current document keeps it with its contents, so a test can change only the
    // filter.
    if (document != doc) c4d::BaseDocument::Free(doc);
    doc = document;
    builder = std::make_unique<C4dSceneBuilder>(doc, &settings, c4d::Filename("/scenes/plant.syv"), filter);
}

bool SceneBuilderHost::cleanAfterFree() {
    builder.reset();
    c4d::BaseDocument::Free(doc);
    // Worked out before the new document is allocated below, as that one would add live blocks.
    const bool clean = host.allocator.liveByLabel() == baseline &&
                       host.liveNodes(host::NodeKind::Object) == objectsBefore && host.recorder.misuses.empty();
    for (const std::string& m : host.recorder.misuses) ADD_FAILURE() << m;
    rebuild(c4d::BaseDocument::Alloc());
    return clean;
}

c4d::BaseObject* SceneBuilderHost::object(const std::string& unique) const {
    const auto it = builder->objects().find(unique);
    return it == builder->objects().end() ? nullptr : it->second;
}

std::vector<std::string> SceneBuilderHost::childNames(c4d::BaseObject* o) {
    std::vector<std::string> out;
    // A null parent gives an empty list, so a failed lookup shows up as a mismatch.
    for (c4d::BaseObject* c = o ? o->GetDown() : nullptr; c; c = c->GetNext()) out.push_back(nameOf(c));
    return out;
}

std::vector<std::string> SceneBuilderHost::topNames(c4d::BaseDocument* document) {
    std::vector<std::string> out;
    for (c4d::BaseObject* c = document->GetFirstObject(); c; c = c->GetNext()) out.push_back(nameOf(c));
    return out;
}

bool SceneBuilderHost::storedCurveIs(c4d::BaseObject* o, c4d::Long id, const sylvo::CurveParam& curve) {
    c4d::CustomDataType* stored = o->GetDataInstance()->GetCustomDataType(id, CurveDataTypeClass::ID);
    c4d::CustomDataTypeClass* type = c4d::FindCustomDataTypeClass(CurveDataTypeClass::ID);
    const CurveData expected(curve);
    // Compare returns 0 for equal curves; a missing value or an unregistered type counts as
    // different.
    return stored && type && type->Compare(stored, &expected) == 0;
}

uint64_t SceneBuilderHost::allocations() const {
    uint64_t n = 0;
    // Sums allocations made, not blocks still alive, so memory taken and freed again still counts.
    for (const auto& [label, stats] : host.allocator.stats()) n += stats.allocations;
    return n;
}

sylvo::ComponentInfo record(const std::string& name) { return sylvo::placeholderInfo(name); }

sylvo::Matrix4 rows(const sylvo::Vector& x, const sylvo::Vector& y, const sylvo::Vector& z, const sylvo::Vector& t) {
    sylvo::Matrix4 m;
    m.setRow(0, x);
    m.setRow(1, y);
    m.setRow(2, z);
    m.setRow(3, t);
    return m;
}

}  // namespace scenebuilder
