/*
 * Owns what plug-ins get from the host: library contexts, scene nodes and bitmaps, and keeps them
 * in libraries_, nodes_ and bitmaps_ so that they can be found and torn down. Nodes come out of
 * makeNode, which looks for a registration, builds the fitting class and initialises it, and go
 * through destroyNode, which empties a node before destroying it. Registrations are built by
 * entryFor, judged by refusal and handed to the registry with the reason. Messages reach the
 * accepted libraries through broadcast. Libraries must go before the remaining nodes, since
 * plug-in NodeData runs library code.
 */
#include "Host.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "HostBitmap.h"
#include "HostDocument.h"
#include "HostHair.h"
#include "HostObject.h"
#include "Primitives.h"
#include "ResourceFiles.h"

namespace host {

namespace {

std::string resFolder(const c4d::HostContext* library) { return library->folder + "/res"; }

// A plug-in's menu name without the host's sort prefix "#$" and two digits.
std::string displayName(const std::string& name) {
    // "#$05Loader" becomes "Loader", while "#$5Loader" stays whole because its fourth character is
    // no digit. The casts are needed because std::isdigit is undefined for negative char values.
    if (name.size() >= 4 && name[0] == '#' && name[1] == '$' && std::isdigit(static_cast<unsigned char>(name[2])) &&
        std::isdigit(static_cast<unsigned char>(name[3]))) {
        return name.substr(4);
    }
    return name;
}

// The host's own tag types.
bool builtinTag(int32_t type) {
    switch (type) {
        case c4d::Tpoint:
        case c4d::Tpolygon:
        case c4d::Tphong:
        case c4d::Tdisplay:
        case c4d::Ttexture:
        case c4d::Tuvw:
        case c4d::Tsegment:
        case c4d::Tpolygonselection:
        case c4d::Tline: return true;
        default: return false;
    }
}

bool builtinObject(int32_t type) {
    return (type >= c4d::OBJECT_BUILTIN_FIRST && type <= c4d::OBJECT_BUILTIN_LAST) || type == c4d::Ohair;
}

const char* kindLabel(NodeKind kind) {
    switch (kind) {
        case NodeKind::Object: return "BaseObject";
        case NodeKind::Tag: return "BaseTag";
        case NodeKind::Document: return "BaseDocument";
        case NodeKind::Material: return "BaseMaterial";
        case NodeKind::Plugin: return "BaseList2D";
    }
    return "";
}

const char* kindName(NodeKind kind) {
    switch (kind) {
        case NodeKind::Object: return "object";
        case NodeKind::Tag: return "tag";
        case NodeKind::Document: return "document";
        case NodeKind::Material: return "material";
        case NodeKind::Plugin: return "plug-in node";
    }
    return "";
}

}  // namespace

Host::Host() : start_(std::chrono::steady_clock::now()) {}

Host::~Host() {
    while (!libraries_.empty()) removeLibrary(libraries_.back());
    // The set gives its nodes in no useful order, so the loop climbs through parents and cache
    // parents to the top and destroys the tree from there.
    while (!nodes_.empty()) {
        HostNode* n = *nodes_.begin();
        while (n->up() || n->cacheParent()) n = n->up() ? n->up() : n->cacheParent();
        destroyNode(n);
    }
    while (!bitmaps_.empty()) {
        HostBitmap* b = *bitmaps_.begin();
        bitmaps_.erase(b);
        allocator.destroy(b);
    }
}

c4d::HostContext* Host::addLibrary(const std::string& name, const std::string& path, const std::string& folder,
                                   void* handle, c4d::HostContext::Entry entry) {
    // The host owns the context until removeLibrary deletes it. While its accepted flag is false,
    // broadcast passes it over.
    auto* library = new c4d::HostContext;
    library->host = this;
    library->name = name;
    library->path = path;
    library->folder = folder;
    library->handle = handle;
    library->entry = entry;
    library->table = makeHostTable(library, controls);
    libraries_.push_back(library);
    return library;
}

void Host::removeLibrary(c4d::HostContext* library) {
    // Plug-in nodes first: their NodeData is the library's code.
    for (;;) {
        // The search starts afresh after each node, because destroyNode also destroys what the
        // node holds and an iterator kept across the call could point at an erased entry.
        auto it = std::find_if(nodes_.begin(), nodes_.end(), [&](HostNode* n) { return n->owner() == library; });
        if (it == nodes_.end()) break;
        destroyNode(*it);
    }
    dropCustomValuesOf(library);
    registry.removeOwnedBy(library);
    // Gathered first, because freeBitmap erases from bitmaps_ and would upset a loop running over
    // it.
    std::vector<HostBitmap*> owned;
    for (HostBitmap* b : bitmaps_) {
        if (b->owner() == library) owned.push_back(b);
    }
    for (HostBitmap* b : owned) freeBitmap(b);
    allocator.destroy(library->strings);
    library->strings = nullptr;
    libraries_.erase(std::remove(libraries_.begin(), libraries_.end(), library), libraries_.end());
    delete library;
}

template <class Node>
Node* Host::newNode(const char* label, int32_t type, c4d::HostContext* owner) {
    return allocator.create<Node>(label, *this, type, owner);
}

// Picks the class that carries the type's data; types without a class of their own get the plain
// HostObject or HostTag. It does not ask whether the type is known, which makeNode settles
// beforehand, and it sets no defaults.
HostNode* Host::createNode(NodeKind kind, int32_t type, c4d::HostContext* owner) {
    const char* label = kindLabel(kind);
    switch (kind) {
        case NodeKind::Object:
            if (type == c4d::Opolygon) return newNode<HostPolygonObject>(label, type, owner);
            if (type == c4d::Ospline) return newNode<HostSplineObject>(label, type, owner);
            if (type == c4d::Oline) return newNode<HostLineObject>(label, type, owner);
            if (type == c4d::Offd) return newNode<HostLatticeObject>(label, type, owner);
            if (type == c4d::Ohair) return newNode<HostHairObject>(label, type, owner);
            return newNode<HostObject>(label, type, owner);
        case NodeKind::Tag:
            if (type == c4d::Tuvw) return newNode<HostUVWTag>(label, type, owner);
            // A nonzero record size marks a variable tag. Tuvw is tested first, so it gets its own
            // class whatever its record size.
            if (recordSize(type)) return newNode<HostVariableTag>(label, type, owner);
            if (type == c4d::Tpolygonselection) return newNode<HostSelectionTag>(label, type, owner);
            if (type == c4d::Ttexture) return newNode<HostTextureTag>(label, type, owner);
            return newNode<HostTag>(label, type, owner);
        case NodeKind::Document: return allocator.create<HostDocument>(label, *this, owner);
        case NodeKind::Material: return newNode<HostMaterial>(label, type, owner);
        case NodeKind::Plugin: return newNode<HostPluginNode>(label, type, owner);
    }
    return nullptr;
}

// Makes a ready node or nothing. A registered type belongs to its library and gets that plug-in's
// NodeData; a built-in type has no owner and gets the host's defaults. When a type is both, the
// registration wins. Other types give null, and each failure on the way destroys the half-made
// node.
HostNode* Host::makeNode(NodeKind kind, int32_t type) {
    const Registration* reg = kind == NodeKind::Object   ? registry.find(RegisterFunction::ObjectPlugin, type)
                              : kind == NodeKind::Tag    ? registry.find(RegisterFunction::TagPlugin, type)
                              : kind == NodeKind::Plugin ? registry.find(RegisterFunction::SceneLoaderPlugin, type)
                                                         : nullptr;
    const bool builtin = kind == NodeKind::Object     ? builtinObject(type)
                         : kind == NodeKind::Tag      ? builtinTag(type)
                         : kind == NodeKind::Material ? type == c4d::Mmaterial
                                                      : kind == NodeKind::Document;
    if (!reg && !builtin) return nullptr;
    HostNode* node = createNode(kind, type, reg ? reg->owner : nullptr);
    if (!node) return nullptr;
    if (!reg) {
        if (writeBuiltinDefaults(*node)) return node;
        destroyNode(node);
        return nullptr;
    }
    node->name = displayName(reg->call.name);
    c4d::NodeData* data = reg->alloc();
    if (!data) {
        // No NodeData is attached yet and nothing hangs below the node, so it can go without the
        // full teardown.
        node->destroySelf();
        return nullptr;
    }
    // Attached before Init, so that when Init fails destroyNode finds the data, calls its Free and
    // deletes it.
    node->setNodeData(data);
    if (!data->Init(node->listNode())) {
        destroyNode(node);
        return nullptr;
    }
    return node;
}

c4d::BaseObject* Host::allocObject(int32_t type) {
    HostNode* n = makeNode(NodeKind::Object, type);
    return n ? dynamic_cast<c4d::BaseObject*>(n->listNode()) : nullptr;
}

c4d::BaseTag* Host::allocTag(int32_t type) {
    HostNode* n = makeNode(NodeKind::Tag, type);
    return n ? dynamic_cast<c4d::BaseTag*>(n->listNode()) : nullptr;
}

c4d::BaseDocument* Host::allocDocument() {
    HostNode* n = makeNode(NodeKind::Document, 0);
    return n ? dynamic_cast<c4d::BaseDocument*>(n->listNode()) : nullptr;
}

c4d::BaseMaterial* Host::allocMaterial(int32_t type) {
    HostNode* n = makeNode(NodeKind::Material, type);
    return n ? dynamic_cast<c4d::BaseMaterial*>(n->listNode()) : nullptr;
}

c4d::BaseObject* Host::allocPointObject(int32_t type, int32_t points, int32_t second) {
    if (type != c4d::Opolygon && type != c4d::Ospline && type != c4d::Oline) return nullptr;
    HostNode* n = makeNode(NodeKind::Object, type);
    if (!n) return nullptr;
    // A line object needs its Tline tag in place before the resize; the tag starts with a count of
    // 0. If either step fails, the node is destroyed and the caller gets null.
    if (type == c4d::Oline && !makeVariableTag(*n, c4d::Tline, 0, nullptr)) {
        destroyNode(n);
        return nullptr;
    }
    if (!resizePointObject(*n, points, second)) {
        destroyNode(n);
        return nullptr;
    }
    return dynamic_cast<c4d::BaseObject*>(n->listNode());
}

// Without recursion, so hierarchies of any depth go: what a node holds is
// taken off and destroyed before the node, children first in their order.
void Host::destroyNode(HostNode* node) {
    // Unlinked first, so that the parent keeps no pointer to it. For a node P with children A and
    // B the stack runs P; P, A; P; P, B; P: each child is destroyed as soon as it holds nothing
    // more, and P goes last.
    node->unlink();
    std::vector<HostNode*> pending{node};
    while (!pending.empty()) {
        if (HostNode* held = detachHeld(*pending.back())) {
            pending.push_back(held);
            continue;
        }
        HostNode* n = pending.back();
        pending.pop_back();
        destroyAlone(n);
    }
}

// Takes one held node off per call and hands it to the caller, or null once the node holds
// nothing. Children go first, then tags, a document's objects and materials, the cache, the
// companion, and last the line and contour. Each pointer is cleared as its node is handed out, so
// destroyNode does not meet the same node twice.
HostNode* Host::detachHeld(HostNode& node) {
    for (NodeList l : {NodeList::Children, NodeList::Tags, NodeList::Objects, NodeList::Materials}) {
        if (HostNode* child = node.first(l)) {
            child->unlink();
            return child;
        }
    }
    if (HostNode* cache = node.takeCache()) return cache;
    if (HostNode* companion = node.companion()) {
        node.setCompanion(nullptr);
        return companion;
    }
    for (HostNode** held : {&node.state.line, &node.state.contour}) {
        if (*held) return std::exchange(*held, nullptr);
    }
    return nullptr;
}

// Expects a node that detachHeld has emptied. The active document and object are forgotten first,
// so controls does not keep a pointer to freed memory.
void Host::destroyAlone(HostNode* node) {
    c4d::GeListNode* self = node->listNode();
    if (controls.activeDocument && dynamic_cast<c4d::BaseDocument*>(self) == controls.activeDocument) {
        controls.activeDocument = nullptr;
    }
    if (controls.activeObject && dynamic_cast<c4d::BaseObject*>(self) == controls.activeObject) {
        controls.activeObject = nullptr;
    }
    if (c4d::NodeData* data = node->nodeData()) {
        // Free runs while the node is still whole, since the plug-in gets it as an argument. The
        // node then lets go of the data before the data is deleted.
        data->Free(self);
        node->setNodeData(nullptr);
        delete data;  // the plug-in's own destructor gives the block back
    }
    node->destroySelf();
}

// A node that is not in nodes_ is left alone. Freeing one that is still inserted is recorded as a
// misuse and carried out all the same.
void Host::freeAtom(c4d::C4DAtom* atom) {
    HostNode* node = HostNode::from(atom);
    if (!node || !nodes_.count(node)) return;
    if (node->inserted()) {
        recorder.misuses.push_back(std::string("free of inserted ") + kindName(node->kind()) + " " +
                                   std::to_string(node->type()) + " " + node->name);
        // The generator gives up its cache here, otherwise it would go on pointing at the
        // destroyed root.
        if (HostNode* generator = node->cacheParent()) generator->takeCache();
    }
    destroyNode(node);
}

int64_t Host::trackNode(HostNode* node) {
    // Serials only count up, so the number of a destroyed node is not given out again. A link to
    // it finds nothing in bySerial_ and resolves to null, not to a newer node.
    const int64_t serial = nextSerial_++;
    nodes_.insert(node);
    bySerial_[serial] = node;
    return serial;
}

void Host::untrackNode(HostNode* node) {
    nodes_.erase(node);
    bySerial_.erase(node->serial());
}

HostNode* Host::nodeOf(int64_t serial) const {
    auto it = bySerial_.find(serial);
    return it == bySerial_.end() ? nullptr : it->second;
}

c4d::BaseList2D* Host::resolveLink(int64_t serial) const {
    HostNode* n = nodeOf(serial);
    return n ? dynamic_cast<c4d::BaseList2D*>(n->listNode()) : nullptr;
}

// On success the generator holds the root and its former cache is destroyed. The root must be free
// of any parent, and must not contain the generator, or the two would hold each other in a ring.
// All tests come before the old cache is touched, so a refusal changes nothing and the root stays
// with the caller.
bool Host::installCache(c4d::BaseObject* generator, c4d::BaseObject* root) {
    HostNode* g = HostNode::from(generator);
    HostNode* r = HostNode::from(root);
    if (!g || !r || g->kind() != NodeKind::Object || r->kind() != NodeKind::Object) return false;
    if (r->inserted() || r->contains(g)) return false;
    if (HostNode* old = g->takeCache()) destroyNode(old);
    g->setCache(r);
    return true;
}

// The cache comes off the generator without being destroyed; from then on the caller has to free
// it or install it again.
c4d::BaseObject* Host::takeCache(c4d::BaseObject* generator) {
    HostNode* g = HostNode::from(generator);
    HostNode* r = g ? g->takeCache() : nullptr;
    return r ? dynamic_cast<c4d::BaseObject*>(r->listNode()) : nullptr;
}

c4d::BaseDocument* Host::activeDocument() const { return controls.activeDocument; }

size_t Host::liveNodes(NodeKind kind) const {
    return static_cast<size_t>(std::count_if(nodes_.begin(), nodes_.end(), [&](HostNode* n) { return n->kind() == kind; }));
}

size_t Host::liveNodes(NodeKind kind, int32_t type) const {
    return static_cast<size_t>(std::count_if(nodes_.begin(), nodes_.end(), [&](HostNode* n) {
        return n->kind() == kind && n->type() == type;
    }));
}

void Host::print(const std::string& line) {
    // Recorded before the callback runs, so onConsole already finds the line in the recorder.
    recorder.console.push_back(line);
    if (recorder.onConsole) recorder.onConsole(line);
}

void Host::debug(const std::string& line) {
    recorder.debug.push_back(line);
    if (recorder.onDebug) recorder.onDebug(line);
}

int32_t Host::timer() {
    // A set clock answers its present value and then moves on by the step: from 100 with a step of
    // 5, calls give 100, 105, 110. The sum is formed in 64 bits and clamped to 0 and the int32_t
    // maximum, so it cannot overflow or turn negative.
    if (controls.clockMs) {
        const int32_t now = *controls.clockMs;
        controls.clockMs = static_cast<int32_t>(std::clamp<int64_t>(int64_t{now} + controls.clockStepMs, 0,
                                                                     std::numeric_limits<int32_t>::max()));
        return now;
    }
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
    // Real time counts from the host's construction and stops at 2147483647 ms, a little under 25
    // days, where the cast would otherwise not fit.
    return static_cast<int32_t>(std::min<long long>(ms, std::numeric_limits<int32_t>::max()));
}

bool Host::initResources(c4d::HostContext* library, const std::string& folder) {
    // A failed read keeps the table loaded before, if any.
    std::map<int32_t, std::string> entries;
    if (!readStringTable(folder + "/res/strings.txt", entries)) return false;
    // The new table is made before the old one is destroyed, so a failed allocation also leaves
    // the library with its former strings.
    StringTable* table = allocator.create<StringTable>("StringTable");
    if (!table) return false;
    table->entries = std::move(entries);
    allocator.destroy(library->strings);
    library->strings = table;
    return true;
}

c4d::String Host::loadString(c4d::HostContext* library, int32_t id, const c4d::String* p1, const c4d::String* p2) {
    // An id missing from the table reads as "".
    std::string text;
    // An override wins over the library's own table, even when its text is empty.
    if (auto it = controls.stringOverrides.find(id); it != controls.stringOverrides.end()) {
        text = it->second;
    } else if (library->strings) {
        auto entry = library->strings->entries.find(id);
        if (entry != library->strings->entries.end()) text = entry->second;
    }
    // Each '#' takes the next given argument.
    const c4d::String* args[2] = {p1, p2};
    // Decoded from UTF-8 first, so that the text and the arguments are joined in the same form,
    // the one Bytes() gives.
    c4d::String decoded;
    decoded.SetCString(text.data(), static_cast<c4d::Long>(text.size()), c4d::STRINGENCODING_UTF8);
    std::string filled;
    int next = 0;
    for (char c : decoded.Bytes()) {
        // "# of #" with "3" and "7" gives "3 of 7". Only the table's text is scanned, so a '#'
        // inside an argument stays as it is, and so does a third '#'. When p1 is null, next never
        // moves on and p2 is not used either.
        if (c == '#' && next < 2 && args[next]) {
            filled += args[next++]->Bytes();
        } else {
            filled += c;
        }
    }
    c4d::String result;
    result.SetCString(filled.data(), static_cast<c4d::Long>(filled.size()));
    return result;
}

c4d::BaseBitmap* Host::loadBitmap(c4d::HostContext* library, const std::string& file) {
    // A missing or unreadable icon gives an empty bitmap.
    Picture picture;
    // A name with a slash is not read, which keeps icons to files directly in the icons folder.
    if (!file.empty() && file.find('/') == std::string::npos) readIcon(resFolder(library) + "/icons/" + file, picture);
    // The name is kept even when nothing was read, so a registration still records which icon was
    // asked for.
    picture.file = file;
    HostBitmap* bitmap = allocator.create<HostBitmap>("BaseBitmap", library, std::move(picture));
    if (bitmap) bitmaps_.insert(bitmap);
    return bitmap;
}

c4d::BaseBitmap* Host::allocBitmap(c4d::HostContext* library) {
    HostBitmap* bitmap = allocator.create<HostBitmap>("BaseBitmap", library, Picture());
    if (bitmap) bitmaps_.insert(bitmap);
    return bitmap;
}

// Compares addresses only and does not read through the given pointer, so null or a pointer the
// host did not hand out simply gives null.
HostBitmap* Host::findBitmap(c4d::BaseBitmap* bitmap) const {
    for (HostBitmap* b : bitmaps_) {
        if (static_cast<c4d::BaseBitmap*>(b) == bitmap) return b;
    }
    return nullptr;
}

void Host::freeBitmap(c4d::BaseBitmap* bitmap) {
    HostBitmap* b = findBitmap(bitmap);
    if (!b) return;
    bitmaps_.erase(b);
    allocator.destroy(b);
}

bool Host::broadcast(int32_t id, void* data) {
    // An index, not a reference: a receiver may broadcast another id while this one runs, and the
    // added record can move the vector's contents.
    const size_t at = recorder.broadcasts.size();
    recorder.broadcasts.push_back(Broadcast{id, data, false, {}});
    // An id that is still being delivered is refused, which stops a receiver from setting off the
    // same message without end. Other ids may nest. The refused attempt stays in the record with
    // no answers.
    if (delivering_.count(id)) {
        recorder.broadcasts[at].refused = true;
        return false;
    }
    delivering_.insert(id);
    // A copy, so that a library added during delivery does not upset the loop; it does not get
    // this message.
    const std::vector<c4d::HostContext*> receivers = libraries_;
    for (c4d::HostContext* library : receivers) {
        if (!library->accepted) continue;
        const int32_t answer =
            library->entry(c4d::C4DMAIN_MESSAGE, reinterpret_cast<void*>(static_cast<intptr_t>(id)), data, nullptr);
        recorder.broadcasts[at].answers.emplace_back(library->name, answer);
    }
    delivering_.erase(id);
    return true;
}

// Gives the first reason against a registration, or "" when there is none. The order decides which
// reason is reported: a missing class comes before a duplicate id, and the description file is
// read only when the earlier tests pass and a description is named.
std::string Host::refusal(c4d::HostContext* library, RegisterFunction function, int32_t id,
                          const std::string& description, bool haveClass) const {
    if (!haveClass) return "no class";
    if (registry.failing(function, id)) return "refused by control";
    if (registry.find(function, id)) return "id already registered";
    if (!description.empty()) {
        DescriptionFile file;
        if (!readDescription(resFolder(library) + "/description/" + description + ".desc", description, file)) {
            return "description " + description + " missing or malformed";
        }
    }
    return "";
}

// Fills in what all kinds of registration share; the callers add their own fields. The entry takes
// a copy of the picture, so the plug-in may free its bitmap afterwards.
Registration Host::entryFor(c4d::HostContext* library, RegisterFunction function, int32_t id,
                            const std::string& name, int32_t info, c4d::BaseBitmap* icon, int32_t diskLevel) const {
    Registration e;
    e.owner = library;
    e.call.function = function;
    e.call.id = id;
    e.call.name = name;
    e.call.info = info;
    e.call.diskLevel = diskLevel;
    if (icon) {
        // The host keeps its own copy of the icon; a bitmap it did not hand
        // out counts as an empty one.
        if (const HostBitmap* b = findBitmap(icon)) e.icon = b->picture();
        e.call.icon = e.icon.file;
    }
    return e;
}

bool Host::registerDescription(c4d::HostContext* library, int32_t id, const std::string& name) {
    Registration e = entryFor(library, RegisterFunction::Description, id, name, 0, nullptr, 0);
    e.call.description = name;
    // The empty name is caught here because refusal skips the file test for an empty description.
    // There is no class to hand over, hence true.
    const std::string why = name.empty() ? "no name" : refusal(library, e.call.function, id, name, true);
    return registry.add(std::move(e), why);
}

bool Host::registerNodePlugin(c4d::HostContext* library, RegisterFunction function, int32_t id,
                              const std::string& name, int32_t info, c4d::DataAllocator* alloc,
                              const std::string& description, c4d::BaseBitmap* icon, int32_t diskLevel) {
    Registration e = entryFor(library, function, id, name, info, icon, diskLevel);
    e.call.description = description;
    e.alloc = alloc;
    const std::string why = refusal(library, function, id, description, alloc != nullptr);
    // Refused entries go to the registry too, together with the reason; an empty reason lets the
    // entry in.
    return registry.add(std::move(e), why);
}

bool Host::registerClassPlugin(c4d::HostContext* library, RegisterFunction function, int32_t id,
                               const std::string& name, int32_t info, c4d::BaseData* object, c4d::BaseBitmap* icon,
                               const std::string& help, int32_t diskLevel) {
    Registration e = entryFor(library, function, id, name, info, icon, diskLevel);
    e.call.help = help;
    e.classObject = object;
    // These plug-ins name no description, so the empty string passes over the file test.
    const std::string why = refusal(library, function, id, "", object != nullptr);
    return registry.add(std::move(e), why);
}

bool Host::installLibrary(c4d::HostContext* library, int32_t id, c4d::C4DLibrary* record, int32_t version,
                          int32_t size) {
    Registration e = entryFor(library, RegisterFunction::InstallLibrary, id, "", 0, nullptr, 0);
    e.call.version = version;
    e.call.size = size;
    e.library = record;
    std::string why = refusal(library, e.call.function, id, "", record != nullptr);
    // The size is the one the caller states; it must cover at least the common C4DLibrary head. An
    // earlier reason is kept.
    if (why.empty() && size < static_cast<int32_t>(sizeof(c4d::C4DLibrary))) why = "record too small";
    return registry.add(std::move(e), why);
}

}  // namespace host
