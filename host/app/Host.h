#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Allocator.h"
#include "Controls.h"
#include "HostContext.h"
#include "HostNode.h"
#include "Recorder.h"
#include "Registry.h"
#include "c4d/BaseObject.h"
#include "c4d/BaseTag.h"

namespace host {

class HostBitmap;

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

    // Objects and tags by type id: the host's own (Onull) or a registered
    // plug-in type, made through its allocator and initialised. Null when
    // the type is unknown or something cannot be made.
    c4d::BaseObject* allocObject(int32_t type);
    c4d::BaseTag* allocTag(int32_t type);
    // Takes the node out of its tree and destroys it with everything below.
    void freeAtom(c4d::C4DAtom* atom);
    size_t liveNodes(NodeKind kind) const;
    size_t liveNodes(NodeKind kind, int32_t type) const;
    size_t liveBitmaps() const { return bitmaps_.size(); }

    // Services behind the function table.
    void print(const std::string& line);
    void debug(const std::string& line);
    int32_t timer() const;
    void status(const StatusCall& call) { recorder.status.push_back(call); }
    bool initResources(c4d::HostContext* library, const std::string& folder);
    c4d::String loadString(c4d::HostContext* library, int32_t id, const c4d::String* p1, const c4d::String* p2);
    c4d::BaseBitmap* loadBitmap(c4d::HostContext* library, const std::string& file);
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

    // Custom data types (HostDataTypes.cpp): the registered class, null when
    // none is; the disk level its values are stored at; the registration
    // whose class names itself by `symbol` in description files.
    c4d::CustomDataTypeClass* dataType(int32_t type) const;
    int32_t dataTypeLevel(int32_t type) const;
    const Registration* dataTypeBySymbol(const std::string& symbol) const;

    void trackNode(HostNode* node) { nodes_.insert(node); }
    void untrackNode(HostNode* node) { nodes_.erase(node); }

private:
    HostBitmap* findBitmap(c4d::BaseBitmap* bitmap) const;
    template <class Node>
    Node* allocNode(NodeKind kind, RegisterFunction function, int32_t type, const char* label);
    void destroyNode(HostNode* node);
    // Frees the custom values of the library's data types that the
    // remaining nodes' containers hold.
    void dropCustomValuesOf(c4d::HostContext* library);
    // Why a registration must be refused, "" when it may be kept.
    std::string refusal(c4d::HostContext* library, RegisterFunction function, int32_t id,
                        const std::string& description, bool haveClass) const;
    Registration entryFor(c4d::HostContext* library, RegisterFunction function, int32_t id, const std::string& name,
                          int32_t info, c4d::BaseBitmap* icon, int32_t diskLevel) const;

    std::vector<c4d::HostContext*> libraries_;
    std::set<HostNode*> nodes_;
    std::set<HostBitmap*> bitmaps_;
    std::set<int32_t> delivering_;
    std::chrono::steady_clock::time_point start_;
};

// The function table for one library (HostFunctions.cpp).
c4d::HostApi makeHostTable(c4d::HostContext* library, const Controls& controls);

}  // namespace host
