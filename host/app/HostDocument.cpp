#include "HostDocument.h"

namespace host {

void HostDocument::InsertObject(c4d::BaseObject* op, c4d::BaseObject* parent, c4d::BaseObject* pred) {
    HostNode* n = HostNode::from(op);
    if (!n) return;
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

void HostDocument::InsertMaterial(c4d::BaseMaterial* material, c4d::BaseMaterial* pred) {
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
    return n && documentOf(*n) == this ? active : nullptr;
}

}  // namespace host
