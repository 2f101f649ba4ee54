// Creating an object the way a user does from the plug-in menu, and the
// attribute manager's enabling and handle calls.
#include "Host.h"
#include "HostNode.h"
#include "c4d/BaseDocument.h"
#include "c4d/Ids.h"
#include "c4d/ObjectData.h"

namespace host {

namespace {

// The menu name of a registration: the "#$NN" sorting prefix dropped.
std::string menuName(const std::string& registered) {
    if (registered.size() >= 4 && registered.compare(0, 2, "#$") == 0) return registered.substr(4);
    return registered;
}

c4d::ObjectData* objectDataOf(c4d::BaseObject* op) {
    HostNode* n = HostNode::from(op);
    return n ? dynamic_cast<c4d::ObjectData*>(n->nodeData()) : nullptr;
}

}  // namespace

// The order is the host's: made and initialised, named, told it was made
// from the menu (before it is inserted or active, so an object that looks
// at the active object sees the user's selection, not itself), inserted as
// the first object and made active. The object stays inserted whatever the
// message answers; the answer is recorded.
c4d::BaseObject* Host::createFromMenu(int32_t pluginId, c4d::BaseDocument* doc) {
    const Registration* entry = registry.find(RegisterFunction::ObjectPlugin, pluginId);
    if (!entry || !doc) return nullptr;
    c4d::BaseObject* op = allocObject(pluginId);
    if (!op) return nullptr;
    HostNode::from(op)->name = menuName(entry->call.name);
    const bool answer = op->Message(c4d::MSG_MENUPREPARE, nullptr);
    recorder.menuCreations.push_back({pluginId, answer});
    doc->InsertObject(op, nullptr, nullptr);
    controls.activeObject = op;
    return op;
}

bool Host::isEnabled(c4d::BaseObject* op, int32_t id) {
    HostNode* n = HostNode::from(op);
    if (!n || !n->nodeData()) return true;
    const c4d::DescID did{c4d::DescLevel(id)};
    return n->nodeData()->GetDEnabling(op, did, c4d::GeData(), c4d::DESCFLAGS_ENABLE_0, nullptr);
}

int32_t Host::handleCount(c4d::BaseObject* op) {
    c4d::ObjectData* data = objectDataOf(op);
    return data ? data->GetHandleCount(op) : 0;
}

c4d::Vector Host::handlePosition(c4d::BaseObject* op, int32_t i) {
    c4d::HandleInfo info;
    if (c4d::ObjectData* data = objectDataOf(op)) data->GetHandle(op, i, info);
    return info.position;
}

void Host::dragHandle(c4d::BaseObject* op, int32_t i, const c4d::Vector& p) {
    c4d::ObjectData* data = objectDataOf(op);
    if (!data) return;
    c4d::HandleInfo info;
    data->GetHandle(op, i, info);
    data->SetHandle(op, i, p, info);
    op->SetDirty(c4d::DIRTYFLAGS_DATA);
}

}  // namespace host
