// The current-state conversion and the atom arrays that carry its results.
#include <vector>

#include "HostObject.h"
#include "PrimitiveMeshes.h"
#include "Primitives.h"
#include "TreeCopy.h"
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

// The object itself, as its current state: polygon primitives become
// polygon objects, spline primitives splines, plug-in generators the
// converted state of their own evaluation, an Instance the converted state
// of the object it links (a Null when it links none); every other object
// (polygon objects, splines, Nulls, lattices, plain and plug-in objects) is
// copied without its children. The lattice deforms nothing here.
HostNode* convertSelf(HostNode& op, c4d::BaseDocument* doc) {
    if (generatorData(op)) return op.host().generatorState(op, doc);
    if (isPolygonPrimitive(op.type())) return polygonForm(op);
    if (hasSplineForm(op.type())) return splineForm(op);
    if (op.type() == c4d::Oinstance) return op.host().instanceState(op, doc);
    return op.host().cloneTree(op, c4d::COPYFLAGS_NO_HIERARCHY);
}

// Whether target is the object or one of its ancestors up to root.
bool onPath(const HostNode* object, const HostNode* root, const HostNode* target) {
    for (const HostNode* n = object; n; n = n->parent()) {
        if (n == target) return true;
        if (n == root) break;
    }
    return false;
}

}  // namespace

c4d::AtomArray* Host::allocAtomArray() { return allocator.create<HostAtomArray>("AtomArray"); }

void Host::freeAtomArray(c4d::AtomArray* array) {
    if (auto* a = dynamic_cast<HostAtomArray*>(array)) allocator.destroy(a);
}

// A link back to an object whose conversion is under way would never end:
// such an Instance fails the conversion, which is recorded.
HostNode* Host::instanceState(HostNode& instance, c4d::BaseDocument* doc) {
    HostNode* target = nodeOf(instance.data.GetData(c4d::INSTANCEOBJECT_LINK).GetLinkValue().serial);
    if (!target || target->kind() != NodeKind::Object) {
        HostNode* null = makeNode(NodeKind::Object, c4d::Onull);
        if (null) {
            null->name = instance.name;
            copyObjectState(instance, *null);
        }
        return null;
    }
    for (const auto& [root, at] : converting_) {
        if (onPath(at, root, target)) {
            conversionFailure_ = "instance cycle " + instance.name;
            return nullptr;
        }
    }
    HostNode* copy = currentState(*target, doc);
    if (!copy) return nullptr;
    copy->name = instance.name;
    copyObjectState(instance, *copy);
    return copy;
}

// A plug-in generator's children are its inputs: its own answer holds what
// it makes of them.
HostNode* Host::currentState(HostNode& op, c4d::BaseDocument* doc) {
    converting_.emplace_back(&op, &op);
    HostNode* self = convertSelf(op, doc);
    auto convert = [&](HostNode& source) {
        converting_.back().second = &source;
        return convertSelf(source, doc);
    };
    if (self && !copyDescendants(op, self, convert, [](HostNode& source) { return !generatorData(source); })) {
        destroyNode(self);
        self = nullptr;
    }
    converting_.pop_back();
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
        conversionFailure_.clear();
        result = currentState(*op, data.doc);
        // The result stands where the object stood in the world.
        if (result) result->ml = worldMatrix(*op);
        call.failure = conversionFailure_;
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
