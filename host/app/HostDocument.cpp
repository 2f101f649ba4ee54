/*
 * Places objects and materials in a document's lists and answers its questions about time and the
 * active object from the host's controls. Arguments arrive as plug-in side pointers, are turned
 * into HostNode for the list work, and go back out through listNode(). Materials hold a fixed
 * array of channels, and every lookup by id goes through channel(), which hides the absent ones.
 */
#include "HostDocument.h"

namespace host {

// The name check renames nothing: the stand-in host keeps every name as
// the plug-in gave it, so tests see the names the plug-in chose.
void HostDocument::InsertObject(c4d::BaseObject* op, c4d::BaseObject* parent, c4d::BaseObject* pred,
                                c4d::Bool checknames) {
    (void)checknames;
    HostNode* n = HostNode::from(op);
    if (!n) return;
    // A predecessor wins over a parent; with neither, the object goes into the document's own
    // top-level list.
    if (HostNode* p = HostNode::from(pred)) {
        n->insertAfter(p);
    } else if (HostNode* up = HostNode::from(parent)) {
        n->insertUnder(up, false);
    } else {
        n->insertInto(this, NodeList::Objects, nullptr, false);
    }
}

c4d::BaseObject* HostDocument::GetFirstObject() {
    HostNode* n = first(NodeList::Objects);
    return n ? dynamic_cast<c4d::BaseObject*>(n->listNode()) : nullptr;
}

void HostDocument::InsertMaterial(c4d::BaseMaterial* material, c4d::BaseMaterial* pred, c4d::Bool checknames) {
    (void)checknames;
    HostNode* n = HostNode::from(material);
    if (n) n->insertInto(this, NodeList::Materials, HostNode::from(pred), false);
}

c4d::BaseMaterial* HostDocument::GetFirstMaterial() {
    HostNode* n = first(NodeList::Materials);
    return n ? dynamic_cast<c4d::BaseMaterial*>(n->listNode()) : nullptr;
}

c4d::BaseTime HostDocument::GetTime() {
    return c4d::BaseTime(host_.controls.timeNumerator, host_.controls.timeDenominator);
}

c4d::Long HostDocument::GetFps() { return host_.controls.fps; }

c4d::BaseObject* HostDocument::GetActiveObject() {
    c4d::BaseObject* active = host_.controls.activeObject;
    HostNode* n = HostNode::from(active);
    // The controls hold one active object for the whole host, so a document reports it only when
    // the object belongs to that document.
    return n && documentOf(*n) == this ? active : nullptr;
}

HostMaterial::HostMaterial(Host& host, int32_t type, c4d::HostContext* owner)
    : HostListNode(host, NodeKind::Material, type, owner) {
    const c4d::Long ids[kChannels] = {c4d::CHANNEL_COLOR, c4d::CHANNEL_LUMINANCE, c4d::CHANNEL_ALPHA,
                                      c4d::CHANNEL_SPECULARCOLOR};
    for (int i = 0; i < kChannels; ++i) {
        channels_[i].id = ids[i];
        channels_[i].present = !host.controls.missingChannels.count(ids[i]);
        channels_[i].on = ids[i] == c4d::CHANNEL_COLOR;
    }
}

HostChannel* HostMaterial::channel(c4d::Long id) {
    for (HostChannel& c : channels_) {
        // An absent channel looks the same as an unknown id, so SetChannelState and
        // GetChannelState answer false for both.
        if (c.id == id && c.present) return &c;
    }
    return nullptr;
}

c4d::Bool HostMaterial::SetChannelState(c4d::Long id, c4d::Bool on) {
    HostChannel* c = channel(id);
    if (!c) return false;
    c->on = on;
    return true;
}

bool HostMaterial::copyStateTo(HostNode& to) const {
    auto* m = dynamic_cast<HostMaterial*>(&to);
    if (!m) return false;
    for (int i = 0; i < kChannels; ++i) {
        // Presence is copied as well, so the copy has the source's channels even if the controls
        // changed in between. The ids need no copying: the constructor gives each index the same
        // id in every material.
        m->channels_[i].present = channels_[i].present;
        m->channels_[i].on = channels_[i].on;
        m->channels_[i].data = channels_[i].data;
    }
    return true;
}

}  // namespace host
