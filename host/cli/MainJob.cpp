/*
 * Makes, converts and frees the documents the jobs work on. A new document becomes the host's
 * active one and belongs to the caller until freeDocument; in between, convertDocument evaluates
 * it and appends its objects as OBJ text. Two small tables turn names into ids, with 0 for no
 * match.
 */
#include "MainJob.h"

#include "Host.h"
#include "HostNode.h"
#include "c4d/BaseDocument.h"
#include "c4d/BaseObject.h"
#include "c4d/Ids.h"

namespace host {

namespace {

struct NamedId {
    const char* name;
    int32_t id;
};

constexpr NamedId kGenerators[] = {
    {"branch", 1009761}, {"phyllotaxis", 1009762}, {"hydra", 1010598}, {"variation", 1011514}};
constexpr NamedId kChildren[] = {{"cube", c4d::Ocube}, {"sphere", c4d::Osphere}};

template <size_t N>
int32_t lookUp(const NamedId (&table)[N], const std::string& name) {
    for (const NamedId& e : table) {
        if (name == e.name) return e.id;
    }
    return 0;
}

}  // namespace

int32_t generatorId(const std::string& name) { return lookUp(kGenerators, name); }
int32_t childType(const std::string& name) { return lookUp(kChildren, name); }

c4d::BaseDocument* newActiveDocument(Host& host) {
    c4d::BaseDocument* doc = host.allocDocument();
    if (!doc) return nullptr;
    host.controls.activeDocument = doc;
    host.controls.timeNumerator = 0.0;
    host.controls.timeDenominator = 1.0;
    return doc;
}

c4d::BaseDocument* buildJobScene(Host& host, int32_t generator, const std::vector<int32_t>& children) {
    c4d::BaseDocument* doc = newActiveDocument(host);
    if (!doc) return nullptr;
    c4d::BaseObject* op = host.createFromMenu(generator, doc);
    if (!op) {
        freeDocument(host, doc);
        return nullptr;
    }
    for (int32_t type : children) {
        // One child that cannot be made gives up the whole scene: the document is freed and the
        // caller gets null, not a partial scene.
        c4d::BaseObject* child = host.allocObject(type);
        if (!child) {
            freeDocument(host, doc);
            return nullptr;
        }
        child->InsertUnderLast(op);
    }
    return doc;
}

bool convertDocument(Host& host, c4d::BaseDocument* doc, std::string& out, ObjCounts& counts,
                     ObjMaterials& materials) {
    // The pass runs once over the whole document and must come before the loop, which takes each
    // object's state from its result.
    host.evaluate(doc, 1.0, nullptr);
    bool converted = true;
    for (c4d::BaseObject* op = doc->GetFirstObject(); op; op = static_cast<c4d::BaseObject*>(op->GetNext())) {
        // What the current-state command makes of op, taken here without
        // the command's result array.
        HostNode* state = host.currentState(*HostNode::from(op));
        // A failure is remembered but does not stop the loop, so out can hold the other objects
        // although the answer is false.
        if (!state) {
            converted = false;
            continue;
        }
        // A state that is no object casts to null, for which appendObj writes nothing. The state
        // is needed only until its text is appended, and is destroyed right after.
        appendObj(host, dynamic_cast<c4d::BaseObject*>(state->listNode()), out, counts, materials);
        host.destroyNode(state);
    }
    return converted;
}

bool convertDocument(Host& host, c4d::BaseDocument* doc, std::string& out, ObjCounts& counts) {
    ObjMaterials materials;
    return convertDocument(host, doc, out, counts, materials);
}

void freeDocument(Host& host, c4d::BaseDocument* doc) {
    // Cleared before the document goes, so the host does not keep a pointer to a freed one.
    if (host.controls.activeDocument == doc) host.controls.activeDocument = nullptr;
    host.freeAtom(doc);
}

}  // namespace host
