#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "Allocator.h"
#include "Controls.h"
#include "HostContext.h"
#include "HostNode.h"
#include "Recorder.h"
#include "Registry.h"
#include "c4d/BaseObject.h"
#include "c4d/BaseTag.h"

namespace c4d {
class AliasTrans;
class AtomArray;
class BaseDocument;
class BaseList2D;
class BaseThread;
class BaseMaterial;
class GeRayCollider;
class LineObject;
struct ModelingCommandData;
}  // namespace c4d

namespace host {

class HostBitmap;
class HostDialog;

// The stand-in host: allocator, object model, registries, recorders and
// controls, and the services behind the function table. One Host serves
// every plug-in library it loads.
class Host {
public:
    Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    ~Host();

    Allocator allocator;
    Recorder recorder;
    Controls controls;
    Registry registry;

    // Libraries in load order. The record's table is filled from the
    // controls when the library is added.
    c4d::HostContext* addLibrary(const std::string& name, const std::string& path, const std::string& folder,
                                 void* handle, c4d::HostContext::Entry entry);
    // Destroys everything the library's code is behind (its plug-in nodes,
    // registered class objects, bitmaps and strings) and forgets it. The
    // library itself is not closed here.
    void removeLibrary(c4d::HostContext* library);
    const std::vector<c4d::HostContext*>& libraries() const { return libraries_; }

    // Objects and tags by type id: the host's own (object types 5100 to
    // 5999, the tag types of Ids.h) or a registered plug-in type, made
    // through its allocator and initialised. Null when the type is unknown
    // or something cannot be made.
    c4d::BaseObject* allocObject(int32_t type);
    c4d::BaseTag* allocTag(int32_t type);
    c4d::BaseDocument* allocDocument();
    c4d::BaseMaterial* allocMaterial(int32_t type);
    // A polygon, spline or line object with its arrays sized (points, and
    // polygons or segments); null for other types.
    c4d::BaseObject* allocPointObject(int32_t type, int32_t points, int32_t second);
    // A node of the host's class for the kind and type, without node data;
    // null when the type is none of the host's or memory runs out.
    HostNode* createNode(NodeKind kind, int32_t type, c4d::HostContext* owner);
    // createNode for a host type, or a registered plug-in type (objects,
    // tags, scene loaders' nodes) with its node data made and initialised.
    HostNode* makeNode(NodeKind kind, int32_t type);
    // Takes the node out of its list and destroys it with everything it
    // holds. A node still inserted counts as a misuse (recorder.misuses).
    void freeAtom(c4d::C4DAtom* atom);
    // Destroys the node with its children, tags, objects, materials and
    // cache; the node is taken out of its list first.
    void destroyNode(HostNode* node);
    // A caller-owned copy of the node (HostClone.cpp): name, container,
    // what the node holds, its tags and, unless flags hold
    // COPYFLAGS_NO_HIERARCHY, its children; never its cache or its place.
    // Null when something cannot be made.
    HostNode* cloneTree(const HostNode& source, int32_t flags);
    // Appends copies of from's tags, in their order, to to's; false when one
    // cannot be made.
    bool copyTags(const HostNode& from, HostNode& to);
    // The node of a link while it lives, else null.
    c4d::BaseList2D* resolveLink(int64_t serial) const;
    HostNode* nodeOf(int64_t serial) const;
    // Makes root the generator's cache, freeing the cache it had. Refused
    // (false, nothing changed) when root is in a list, has siblings, is
    // already a cache, or holds the generator.
    bool installCache(c4d::BaseObject* generator, c4d::BaseObject* root);
    // The generator's cache, detached and handed to the caller; null when
    // there is none.
    c4d::BaseObject* takeCache(c4d::BaseObject* generator);
    // The active document from the controls, while it lives.
    c4d::BaseDocument* activeDocument() const;
    size_t liveNodes(NodeKind kind) const;
    size_t liveNodes(NodeKind kind, int32_t type) const;
    size_t liveBitmaps() const { return bitmaps_.size(); }

    // Services behind the function table.
    void print(const std::string& line);
    void debug(const std::string& line);
    // The millisecond timer; a set clock moves on by its step at each read.
    int32_t timer();
    void status(const StatusCall& call) {
        recorder.status.push_back(call);
        if (recorder.onStatus) recorder.onStatus(call);
    }
    bool initResources(c4d::HostContext* library, const std::string& folder);
    c4d::String loadString(c4d::HostContext* library, int32_t id, const c4d::String* p1, const c4d::String* p2);
    c4d::BaseBitmap* loadBitmap(c4d::HostContext* library, const std::string& file);
    // An empty bitmap of the library for BaseBitmap::Init; null when the
    // allocator refuses it (label "BaseBitmap").
    c4d::BaseBitmap* allocBitmap(c4d::HostContext* library);
    void freeBitmap(c4d::BaseBitmap* bitmap);
    // Delivers a plug-in message to every library whose action 1 succeeded,
    // in load order. While an id is being delivered a second broadcast of
    // it is refused (and recorded), so two plug-ins answering each other's
    // messages cannot loop.
    bool broadcast(int32_t id, void* data);

    bool registerDescription(c4d::HostContext* library, int32_t id, const std::string& name);
    bool registerNodePlugin(c4d::HostContext* library, RegisterFunction function, int32_t id, const std::string& name,
                            int32_t info, c4d::DataAllocator* alloc, const std::string& description,
                            c4d::BaseBitmap* icon, int32_t diskLevel);
    bool registerClassPlugin(c4d::HostContext* library, RegisterFunction function, int32_t id,
                             const std::string& name, int32_t info, c4d::BaseData* object, c4d::BaseBitmap* icon,
                             const std::string& help, int32_t diskLevel);
    bool installLibrary(c4d::HostContext* library, int32_t id, c4d::C4DLibrary* record, int32_t version,
                        int32_t size);

    // Modeling commands (ModelingCommands.cpp): recorded, then run.
    bool modelingCommand(int32_t command, c4d::ModelingCommandData& data);
    // A caller-owned object of op's current state with its children
    // converted below; null when memory runs out. Generators outside any
    // document are evaluated in doc.
    HostNode* currentState(HostNode& op, c4d::BaseDocument* doc = nullptr);
    // The current state of an Instance: its target's, named and placed as
    // the Instance; null when the link leads back into a conversion under
    // way (recorded in the modeling call's failure).
    HostNode* instanceState(HostNode& instance, c4d::BaseDocument* doc);
    c4d::AtomArray* allocAtomArray();
    void freeAtomArray(c4d::AtomArray* array);
    // Null when the controls say the ray collider library is absent.
    c4d::GeRayCollider* allocRayCollider();
    void freeRayCollider(c4d::GeRayCollider* collider);
    // A caller-owned line object of the spline (LineBuilder.cpp).
    c4d::LineObject* buildLine(HostNode& spline);

    // The evaluation pass over a document (Evaluation.cpp): expression
    // tags, then every generator's cache and every spline's line cache.
    void evaluate(c4d::BaseDocument* doc, double lod, c4d::BaseThread* thread);
    // The object's line cache (GeneratorInputs.cpp), remade when its data,
    // its modifier children or their data changed; null when the object
    // gives no spline. rebuilt is set when this call made it.
    HostNode* lineCache(HostNode& object, c4d::BaseDocument* doc, double lod, c4d::BaseThread* thread,
                        bool* rebuilt);
    // A caller-owned current state of a plug-in generator, evaluated on its
    // own with its children as inputs, in its own document, else in doc,
    // else in a document made for the call; null when it cannot be made.
    HostNode* generatorState(HostNode& op, c4d::BaseDocument* doc = nullptr);
    c4d::AliasTrans* allocAliasTrans();
    void freeAliasTrans(c4d::AliasTrans* trans);
    // The user's calls (MenuCreation.cpp). createFromMenu makes the
    // registered object as the plug-in menu does and answers it, inserted
    // and active; null when the id is no object plug-in or it cannot be
    // made. isEnabled asks the object whether parameter id is offered;
    // the handle calls go to the object's handles.
    c4d::BaseObject* createFromMenu(int32_t pluginId, c4d::BaseDocument* doc);
    bool isEnabled(c4d::BaseObject* op, int32_t id);
    int32_t handleCount(c4d::BaseObject* op);
    c4d::Vector handlePosition(c4d::BaseObject* op, int32_t i);
    void dragHandle(c4d::BaseObject* op, int32_t i, const c4d::Vector& p);

    // Custom data types (HostDataTypes.cpp): the registered class, null when
    // none is; the disk level its values are stored at; the registration
    // whose class names itself by `symbol` in description files.
    c4d::CustomDataTypeClass* dataType(int32_t type) const;
    int32_t dataTypeLevel(int32_t type) const;
    const Registration* dataTypeBySymbol(const std::string& symbol) const;

    // Dialogs and popup menus (HostDialogs.cpp): the host's side of a
    // plug-in dialog, null when it cannot be had; closing destroys it.
    HostDialog* openDialog(c4d::GeDialog* owner);
    void closeDialog(c4d::CDialog* dialog);
    // The open dialog behind a handle, null for any other pointer.
    HostDialog* dialogOf(c4d::CDialog* handle) const;
    size_t liveDialogs() const { return dialogs_.size(); }
    int32_t showPopup(c4d::CDialog* parent, int32_t x, int32_t y, const c4d::BaseContainer& menu, int32_t flags);

    // Registered commands by id, as the menu runs them (HostCommands.cpp):
    // Execute with the active document, GetState, RestoreLayout with the
    // host's layout data. False, or state 0, for an id no command has.
    bool executeCommand(int32_t id);
    int32_t commandState(int32_t id);
    bool restoreCommandLayout(int32_t id, void* layout);

    // System services (HostSystem.cpp). An address is recorded and the
    // control answers; nothing is opened.
    bool openHtml(const std::string& address);
    // The first regular file named `file` in `folder` or below it, searched
    // without following directory links; "" when there is none.
    std::string searchFile(const std::string& folder, const std::string& file) const;
    // The host's own library records: the hair library, unless the controls
    // make it absent or the caller needs a longer record.
    const c4d::C4DLibrary* findLibrary(int32_t id, int32_t size) const;
    // The texture search behind GenerateTexturePath (TextureSearch.cpp):
    // the file for `name` in `folder` or below, "" when there is none.
    std::string findTexture(const std::string& folder, const std::string& name);
    // The hair object's guides from the tag it links (HairPass.cpp), recorded
    // in recorder.hairRuns; the evaluation pass runs it for every hair object
    // it walks.
    void runHair(c4d::BaseObject* hair);

    // Scene loaders (SceneOpening.cpp). The node of the scene loader
    // registered under `id`, made through its allocator and Init on first
    // use and kept until its library goes, so what it stores persists;
    // null when no loader has the id or its node cannot be made.
    c4d::BaseList2D* sceneLoaderNode(int32_t id);
    // Opens a file into the document as the host's open command does: asks
    // the scene loaders in registration order whether the file's first
    // bytes are theirs and lets the first that says yes load it, with the
    // filter flags (controls.sceneFilter when none are given). Answers the
    // loader's code, FILEERROR_OPEN when the file cannot be read, or
    // kSceneNotIdentified when no loader takes it. Each step goes into
    // recorder.sceneOpening.
    int32_t openScene(const std::string& path, c4d::BaseDocument* doc, std::optional<int32_t> filter = std::nullopt);

    // Answers the node's serial.
    int64_t trackNode(HostNode* node);
    void untrackNode(HostNode* node);

private:
    // What destroyNode takes off a node before the node itself goes: the
    // next child, tag, object, material, cache, companion or line, detached;
    // null when nothing is left.
    static HostNode* detachHeld(HostNode& node);
    void destroyAlone(HostNode* node);
    HostBitmap* findBitmap(c4d::BaseBitmap* bitmap) const;
    template <class Node>
    Node* newNode(const char* label, int32_t type, c4d::HostContext* owner);
    // Frees the custom values of the library's data types that the
    // remaining nodes' containers hold.
    void dropCustomValuesOf(c4d::HostContext* library);
    // Why a registration must be refused, "" when it may be kept.
    std::string refusal(c4d::HostContext* library, RegisterFunction function, int32_t id,
                        const std::string& description, bool haveClass) const;
    Registration entryFor(c4d::HostContext* library, RegisterFunction function, int32_t id, const std::string& name,
                          int32_t info, c4d::BaseBitmap* icon, int32_t diskLevel) const;

    std::vector<c4d::HostContext*> libraries_;
    // The conversions under way, outermost first: each root and the object
    // of it being converted now.
    std::vector<std::pair<HostNode*, HostNode*>> converting_;
    std::string conversionFailure_;
    std::set<HostNode*> nodes_;
    std::unordered_map<int64_t, HostNode*> bySerial_;
    int64_t nextSerial_ = 1;
    std::set<HostBitmap*> bitmaps_;
    std::set<HostDialog*> dialogs_;
    std::set<int32_t> delivering_;
    std::chrono::steady_clock::time_point start_;
    uint64_t lineBuilds_ = 0;
    // Scene loader id to its node's serial.
    std::unordered_map<int32_t, int64_t> loaderNodes_;
};

// What openScene answers when no scene loader identifies the file; no
// loader answers it, as loaders answer FILEERROR_* codes.
inline constexpr int32_t kSceneNotIdentified = -1000;

// The function table for one library (HostFunctions.cpp).
c4d::HostApi makeHostTable(c4d::HostContext* library, const Controls& controls);

}  // namespace host
