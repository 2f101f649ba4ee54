// The functions behind the table a plug-in receives with action 1. Each one
// finds the host and the calling library through the context.
#include <cstdarg>
#include <cstdio>

#include "Host.h"
#include "HostDialog.h"
#include "HostNoise.h"
#include "c4d/BaseData.h"
#include "c4d/CommandData.h"
#include "c4d/CustomDataTypeClass.h"
#include "c4d/CustomGuiData.h"

namespace host {

namespace {

// The context must already have its host set; nearly every function below starts here.
Host& hostOf(c4d::HostContext* c) { return *c->host; }

// The label travels with the request to the host's allocator. Blocks must come back through
// release, which uses the same allocator.
void* alloc(c4d::HostContext* c, size_t bytes, const char* label) { return hostOf(c).allocator.allocate(bytes, label); }
void release(c4d::HostContext* c, void* block) { hostOf(c).allocator.release(block); }

void print(c4d::HostContext* c, const c4d::String& line) { hostOf(c).print(line.Bytes()); }

// Formats in two passes: the first measures the text, the second writes it. A null format is
// dropped without a call to debug.
void debugOut(c4d::HostContext* c, const char* format, ...) {
    if (!format) return;
    va_list args;
    va_start(args, format);
    va_list copy;
    // vsnprintf uses up the argument list it is given, so the measuring pass works on a copy and
    // the writing pass still has the original.
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        // The measured length leaves out the closing zero, which vsnprintf writes too. For "%d"
        // with 42, n is 2, the buffer grows to 3, and the resize below cuts it back to 2.
        line.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(line.data(), line.size(), format, args);
        line.resize(static_cast<size_t>(n));
    }
    va_end(args);
    // An empty or failed format still arrives here, as an empty line.
    hostOf(c).debug(line);
}

c4d::Long getTimer(c4d::HostContext* c) { return hostOf(c).timer(); }

// The status functions all go through one call with a record of kind, percent and text; a field
// that the kind does not use is 0 or empty.
void statusClear(c4d::HostContext* c) { hostOf(c).status({StatusCall::Clear, 0, ""}); }
void statusSetSpin(c4d::HostContext* c) { hostOf(c).status({StatusCall::Spin, 0, ""}); }
// The percentage is passed on as given, with no range check here.
void statusSetBar(c4d::HostContext* c, c4d::Long percent) { hostOf(c).status({StatusCall::Bar, percent, ""}); }
void statusSetText(c4d::HostContext* c, const c4d::String& text) {
    hostOf(c).status({StatusCall::Text, 0, text.Bytes()});
}

// The folder is the calling library's own, so two plug-ins asking the same question can get
// different answers.
c4d::Filename pluginPath(c4d::HostContext* c) { return c4d::Filename(c->folder.c_str()); }
c4d::Bool resourceInit(c4d::HostContext* c, const c4d::Filename& folder) {
    return hostOf(c).initResources(c, folder.GetString().Bytes());
}
// The library is passed along with the id, since string tables belong to one plug-in each and ids
// may repeat between them.
c4d::String loadString(c4d::HostContext* c, c4d::Long id, const c4d::String* p1, const c4d::String* p2) {
    return hostOf(c).loadString(c, id, p1, p2);
}
c4d::BaseBitmap* bitmapLoad(c4d::HostContext* c, const c4d::String& file) {
    return hostOf(c).loadBitmap(c, file.Bytes());
}
void bitmapFree(c4d::HostContext* c, c4d::BaseBitmap* bitmap) { hostOf(c).freeBitmap(bitmap); }

// The sender is not passed on: the broadcast gets just the id and the data pointer.
c4d::Bool pluginMessage(c4d::HostContext* c, c4d::Long id, void* data) { return hostOf(c).broadcast(id, data); }

c4d::Bool registerDescription(c4d::HostContext* c, c4d::Long id, const c4d::String& name) {
    return hostOf(c).registerDescription(c, id, name.Bytes());
}

// Objects and tags share one registration path and differ in the RegisterFunction value. Cloning
// looks a node's allocator up by that value together with the id, so both must match what the node
// was made with.
c4d::Bool registerObjectPlugin(c4d::HostContext* c, c4d::Long id, const c4d::String& name, c4d::Long info,
                               c4d::DataAllocator* a, const c4d::String& description, c4d::BaseBitmap* icon,
                               c4d::Long diskLevel) {
    return hostOf(c).registerNodePlugin(c, RegisterFunction::ObjectPlugin, id, name.Bytes(), info, a,
                                        description.Bytes(), icon, diskLevel);
}

c4d::Bool registerTagPlugin(c4d::HostContext* c, c4d::Long id, const c4d::String& name, c4d::Long info,
                            c4d::DataAllocator* a, const c4d::String& description, c4d::BaseBitmap* icon,
                            c4d::Long diskLevel) {
    return hostOf(c).registerNodePlugin(c, RegisterFunction::TagPlugin, id, name.Bytes(), info, a,
                                        description.Bytes(), icon, diskLevel);
}

// A scene loader has no icon and no disk level to give, so null and 0 fill those places.
c4d::Bool registerSceneLoaderPlugin(c4d::HostContext* c, c4d::Long id, const c4d::String& name, c4d::Long info,
                                    c4d::DataAllocator* a, const c4d::String& description) {
    return hostOf(c).registerNodePlugin(c, RegisterFunction::SceneLoaderPlugin, id, name.Bytes(), info, a,
                                        description.Bytes(), nullptr, 0);
}

// The order changes on the way: the command goes before the icon, and the help text follows.
// Running a command casts the registered object back to CommandData without a check, so nothing of
// another class may be registered under CommandPlugin.
c4d::Bool registerCommandPlugin(c4d::HostContext* c, c4d::Long id, const c4d::String& name, c4d::Long info,
                                c4d::BaseBitmap* icon, const c4d::String& help, c4d::CommandData* command) {
    return hostOf(c).registerClassPlugin(c, RegisterFunction::CommandPlugin, id, name.Bytes(), info, command, icon,
                                         help.Bytes(), 0);
}

c4d::Bool registerCustomDataTypePlugin(c4d::HostContext* c, const c4d::String& name, c4d::Long info,
                                       c4d::CustomDataTypeClass* type, c4d::Long diskLevel) {
    // The id comes from the type object itself, not from the caller. A null type is not
    // dereferenced; it goes on with id 0, and registerClassPlugin gives the answer.
    const c4d::Long id = type ? type->GetId() : 0;
    return hostOf(c).registerClassPlugin(c, RegisterFunction::CustomDataTypePlugin, id, name.Bytes(), info, type,
                                         nullptr, "", diskLevel);
}

c4d::Bool registerCustomGuiPlugin(c4d::HostContext* c, const c4d::String& name, c4d::Long info,
                                  c4d::CustomGuiData* gui) {
    // As with data types, the GUI object supplies its own id, and null goes on with id 0. The disk
    // level is fixed at 0.
    const c4d::Long id = gui ? gui->GetId() : 0;
    return hostOf(c).registerClassPlugin(c, RegisterFunction::CustomGuiPlugin, id, name.Bytes(), info, gui, nullptr,
                                         "", 0);
}

c4d::Bool installLibrary(c4d::HostContext* c, c4d::Long id, c4d::C4DLibrary* record, c4d::Long version,
                         c4d::Long size) {
    return hostOf(c).installLibrary(c, id, record, version, size);
}

// The allocation functions return host objects as their plug-in side base types. Here the context
// serves just to find the host; the calling library is not handed on.
c4d::BaseObject* objectAlloc(c4d::HostContext* c, c4d::Long type) { return hostOf(c).allocObject(type); }
c4d::BaseTag* tagAlloc(c4d::HostContext* c, c4d::Long type) { return hostOf(c).allocTag(type); }
void atomFree(c4d::HostContext* c, c4d::C4DAtom* atom) { hostOf(c).freeAtom(atom); }

// Null when no registered data type has this id.
c4d::CustomDataTypeClass* findCustomDataType(c4d::HostContext* c, c4d::Long type) {
    return hostOf(c).dataType(type);
}

// A link is given as a serial number rather than a pointer, and the host turns it into a node on
// request.
c4d::BaseList2D* resolveLink(c4d::HostContext* c, c4d::LLong serial) { return hostOf(c).resolveLink(serial); }
c4d::BaseDocument* documentAlloc(c4d::HostContext* c) { return hostOf(c).allocDocument(); }
c4d::BaseDocument* activeDocument(c4d::HostContext* c) { return hostOf(c).activeDocument(); }
c4d::BaseMaterial* materialAlloc(c4d::HostContext* c, c4d::Long type) { return hostOf(c).allocMaterial(type); }
c4d::BaseObject* pointObjectAlloc(c4d::HostContext* c, c4d::Long type, c4d::Long points, c4d::Long second) {
    return hostOf(c).allocPointObject(type, points, second);
}
c4d::AtomArray* atomArrayAlloc(c4d::HostContext* c) { return hostOf(c).allocAtomArray(); }
void atomArrayFree(c4d::HostContext* c, c4d::AtomArray* array) { hostOf(c).freeAtomArray(array); }
c4d::Bool sendModelingCommand(c4d::HostContext* c, c4d::Long command, c4d::ModelingCommandData* data) {
    // The null check must come first, because modelingCommand takes the data by reference.
    return data && hostOf(c).modelingCommand(command, *data);
}
c4d::GeRayCollider* rayColliderAlloc(c4d::HostContext* c) { return hostOf(c).allocRayCollider(); }
void rayColliderFree(c4d::HostContext* c, c4d::GeRayCollider* collider) { hostOf(c).freeRayCollider(collider); }
// Null when the dialog could not be allocated. The returned pointer is the handle for all later
// calls.
c4d::CDialog* dialogOpen(c4d::HostContext* c, c4d::GeDialog* dialog) { return hostOf(c).openDialog(dialog); }
// The host looks the handle up among its open dialogs first, so closing one a second time does
// nothing.
void dialogClose(c4d::HostContext* c, c4d::CDialog* dialog) { hostOf(c).closeDialog(dialog); }
// Returns at once with the choice set in the controls; the parent may be null, which the record
// notes.
c4d::Long showPopupMenu(c4d::HostContext* c, c4d::CDialog* parent, c4d::Long x, c4d::Long y,
                        const c4d::BaseContainer& menu, c4d::Long flags) {
    return hostOf(c).showPopup(parent, x, y, menu, flags);
}
// The one function that ignores its context: the value is computed from the point alone.
c4d::Real noise(c4d::HostContext*, const c4d::Vector& p) { return gradientNoise(p); }
c4d::Bool openHtml(c4d::HostContext* c, const c4d::String& address) { return hostOf(c).openHtml(address.Bytes()); }
// Comes from the controls, not from the system the host runs on, so it can be changed for a run.
c4d::Long currentOs(c4d::HostContext* c) { return hostOf(c).controls.currentOs; }
c4d::Filename searchFile(c4d::HostContext* c, const c4d::Filename& folder, const c4d::Filename& file) {
    // Kept in a local so that the characters stay alive while the Filename is built from them.
    const std::string found = hostOf(c).searchFile(folder.GetString().Bytes(), file.GetString().Bytes());
    return c4d::Filename(found.c_str());
}
const c4d::C4DLibrary* findLibrary(c4d::HostContext* c, c4d::Long id, c4d::Long size) {
    return hostOf(c).findLibrary(id, size);
}
c4d::AliasTrans* aliasTransAlloc(c4d::HostContext* c) { return hostOf(c).allocAliasTrans(); }
void aliasTransFree(c4d::HostContext* c, c4d::AliasTrans* trans) { hostOf(c).freeAliasTrans(trans); }
// Unlike the object and tag allocators, this one passes the library on as well as using it to find
// the host.
c4d::BaseBitmap* bitmapAlloc(c4d::HostContext* c) { return hostOf(c).allocBitmap(c); }
// The suggested folder is not searched.
c4d::Bool generateTexturePath(c4d::HostContext* c, const c4d::Filename& folder, const c4d::Filename& name,
                              const c4d::Filename&, c4d::Filename* found) {
    const std::string path = hostOf(c).findTexture(folder.GetString().Bytes(), name.GetString().Bytes());
    // Written even when nothing was found, so the caller's old value is replaced by an empty name.
    // A caller who just wants the yes or no may pass null.
    if (found) *found = c4d::Filename(path.c_str());
    return !path.empty();
}

}  // namespace

// Builds the table for one library, which is why it is made per context and not shared. Entries
// are assigned by name, so their order here need not follow the order in HostApi.
c4d::HostApi makeHostTable(c4d::HostContext* library, const Controls& controls) {
    // Value initialisation zeroes the table first, so an entry added to HostApi but not assigned
    // below is null rather than random.
    c4d::HostApi t{};
    t.apiVersion = controls.apiVersion;
    // The controls can announce another size; without one it is the real size of HostApi. This
    // changes the number reported and nothing else: all the assignments below are still made.
    t.size = controls.tableSize.value_or(static_cast<uint32_t>(sizeof(c4d::HostApi)));
    // The functions get this pointer back as their first argument and find the host through it, so
    // the context must outlive every use of the table.
    t.context = library;
    t.alloc = alloc;
    // Pairs with alloc above; both must lead to the same allocator.
    t.free = release;
    t.print = print;
    t.debugOut = debugOut;
    t.getTimer = getTimer;
    t.statusClear = statusClear;
    t.statusSetSpin = statusSetSpin;
    t.statusSetBar = statusSetBar;
    t.statusSetText = statusSetText;
    t.pluginPath = pluginPath;
    t.resourceInit = resourceInit;
    t.loadString = loadString;
    t.bitmapLoad = bitmapLoad;
    t.bitmapFree = bitmapFree;
    t.pluginMessage = pluginMessage;
    t.registerDescription = registerDescription;
    // Each registration entry has its own signature, so a function assigned to the wrong one is
    // refused by the compiler except where signatures agree, as they do for objects and tags.
    t.registerObjectPlugin = registerObjectPlugin;
    t.registerTagPlugin = registerTagPlugin;
    t.registerCommandPlugin = registerCommandPlugin;
    t.registerSceneLoaderPlugin = registerSceneLoaderPlugin;
    t.registerCustomDataTypePlugin = registerCustomDataTypePlugin;
    t.registerCustomGuiPlugin = registerCustomGuiPlugin;
    t.installLibrary = installLibrary;
    t.objectAlloc = objectAlloc;
    t.tagAlloc = tagAlloc;
    t.atomFree = atomFree;
    t.findCustomDataType = findCustomDataType;
    t.resolveLink = resolveLink;
    t.documentAlloc = documentAlloc;
    t.activeDocument = activeDocument;
    t.materialAlloc = materialAlloc;
    t.pointObjectAlloc = pointObjectAlloc;
    t.atomArrayAlloc = atomArrayAlloc;
    t.atomArrayFree = atomArrayFree;
    t.sendModelingCommand = sendModelingCommand;
    t.rayColliderAlloc = rayColliderAlloc;
    t.rayColliderFree = rayColliderFree;
    t.dialogOpen = dialogOpen;
    t.dialogClose = dialogClose;
    t.showPopupMenu = showPopupMenu;
    t.noise = noise;
    t.openHtml = openHtml;
    t.currentOs = currentOs;
    t.searchFile = searchFile;
    t.findLibrary = findLibrary;
    t.aliasTransAlloc = aliasTransAlloc;
    t.aliasTransFree = aliasTransFree;
    t.bitmapAlloc = bitmapAlloc;
    t.generateTexturePath = generateTexturePath;
    // Returned by value; the caller's copy works the same, since it holds plain function pointers
    // and the context pointer.
    return t;
}

}  // namespace host
