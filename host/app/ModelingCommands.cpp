// The current-state conversion and the atom arrays that carry its results.
#include <vector>

#include "HostObject.h"
#include "PrimitiveMeshes.h"
#include "Primitives.h"
#include "c4d/AtomArray.h"
#include "c4d/ModelingCommand.h"

namespace host {

namespace {

class HostAtomArray final : public c4d::AtomArray {
public:
    ~HostAtomArray() override = default;
    c4d::Long GetCount() const override { return static_cast<c4d::Long>(atoms_.size()); }
    c4d::C4DAtom* GetIndex(c4d::Long i) const override {
        return i >= 0 && static_cast<size_t>(i) < atoms_.size() ? atoms_[static_cast<size_t>(i)] : nullptr;
    }
    c4d::Bool Append(c4d::C4DAtom* atom) override {
        atoms_.push_back(atom);
        return true;
    }
    void Flush() override { atoms_.clear(); }

private:
    std::vector<c4d::C4DAtom*> atoms_;
};

// The object itself, as its current state: cubes and spheres become polygon
// objects, circles and arcs splines, plug-in generators the converted state
// of their own evaluation; every other object (polygon objects, splines,
// Nulls, plain and plug-in objects) is copied without its children.
HostNode* convertSelf(HostNode& op, c4d::BaseDocument* doc) {
    if (generatorData(op)) return op.host().generatorState(op, doc);
    if (isPolygonPrimitive(op.type())) return polygonForm(op);
    if (hasSplineForm(op.type())) return splineForm(op);
    return op.host().cloneTree(op, c4d::COPYFLAGS_NO_HIERARCHY);
}

}  // namespace

c4d::AtomArray* Host::allocAtomArray() { return allocator.create<HostAtomArray>("AtomArray"); }

void Host::freeAtomArray(c4d::AtomArray* array) {
    if (auto* a = dynamic_cast<HostAtomArray*>(array)) allocator.destroy(a);
}

HostNode* Host::currentState(HostNode& op, c4d::BaseDocument* doc) {
    HostNode* self = convertSelf(op, doc);
    if (!self) return nullptr;
    // A plug-in generator's children are its inputs: its own answer holds
    // what it makes of them.
    if (generatorData(op)) return self;
    for (HostNode* c = op.down(); c; c = c->next()) {
        HostNode* child = currentState(*c, doc);
        if (!child || !child->insertUnder(self, true)) {
            if (child) destroyNode(child);
            destroyNode(self);
            return nullptr;
        }
    }
    return self;
}

// Only MCOMMAND_CURRENTSTATETOOBJECT is known. It works on an object in a
// document or in none alike (generators in none are evaluated in the data's
// document), and appends one caller-owned object to the data's result array.
bool Host::modelingCommand(int32_t command, c4d::ModelingCommandData& data) {
    HostNode* op = HostNode::from(data.op);
    ModelingCall call;
    call.command = command;
    call.type = op ? op->type() : 0;
    call.name = op ? op->name : "";
    call.inDocument = data.doc != nullptr;
    HostNode* result = nullptr;
    if (!controls.modelingCommandsFail && command == c4d::MCOMMAND_CURRENTSTATETOOBJECT && op &&
        op->kind() == NodeKind::Object) {
        result = currentState(*op, data.doc);
    }
    if (result && !data.result) data.result = allocAtomArray();
    if (result && !data.result) {
        destroyNode(result);
        result = nullptr;
    }
    if (result) data.result->Append(result->listNode());
    call.succeeded = result != nullptr;
    recorder.modelingCommands.push_back(call);
    return call.succeeded;
}

}  // namespace host
