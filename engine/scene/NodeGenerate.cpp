// Generation: each node evaluates its shape with a per-evaluation view of
// its parameters, writes what the shape draws inside a group placed by the
// state's matrix, and generates each child once per placement that the
// shape produced for the child's output type. A deformer collects its
// children's geometry in a mesh of its own, in its own coordinates, and
// writes that mesh once deformed.

#include <cstdint>
#include <memory>
#include <new>

#include "components/ComponentOutput.h"
#include "components/Simple.h"
#include "foundation/GeometryStream.h"
#include "foundation/Log.h"
#include "foundation/MemoryMesh.h"
#include "foundation/NullGeometrySink.h"
#include "foundation/PolygonStream.h"
#include "foundation/ProgressHolder.h"
#include "scene/GenerateState.h"
#include "scene/NameCodes.h"
#include "scene/Node.h"
#include "scene/ParamOverlay.h"
#include "scene/WriteMesh.h"

namespace sylvo {

namespace {

// The group blocks of the classic stream; the stream takes 2 and 3 as
// PushGroup and PopGroup.
constexpr uint32_t kOpenGroup = 2;
constexpr uint32_t kCloseGroup = 3;
// Patches whose rows end where they start are closed around.
constexpr uint32_t kStreamFlags = 1;
const char* const kPruneShapeName = "ClassicPrune";

// The output type the shape listed for child i; a child past the list has
// none.
int32_t listedType(const std::vector<int32_t>& types, size_t i) {
    return i < types.size() ? types[i] : OutputType::None;
}

int32_t addNameCode(GeometryStream* out, const std::string& name) {
    const uint32_t code = out->addName(name);
    return code > INT32_MAX ? INT32_MAX : static_cast<int32_t>(code);
}

// Calls visit(link) for every placement of child i: each Link that places a
// copy, of each output of the child's type, in order. Stops when visit
// answers false.
template <class Visit>
void forEachPlacement(const std::vector<int32_t>& types,
                      const std::vector<ComponentOutput>& outputs, size_t i, Visit visit) {
    const int32_t type = listedType(types, i);
    if (type == OutputType::None) return;
    for (const ComponentOutput& output : outputs) {
        if (output.type != type) continue;
        for (const Link& link : output.links) {
            if (linkPlacesCopy(link) && !visit(link)) return;
        }
    }
}

}  // namespace

// What a deformer keeps of the last child generated into its mesh.
struct Node::Remembered {
    int32_t nameCode = -1;
    int32_t materialIndex = -1;
};

bool Node::generate(GenerateState& state, GeometryStream* out) {
    if (!out) return false;
    if (state.traversal) return generateNode(state, out);
    Traversal traversal;
    state.traversal = &traversal;
    const bool done = generateNode(state, out);
    state.traversal = nullptr;
    return done && !traversal.cancelled;
}

bool Node::generateNode(GenerateState& state, GeometryStream* out) {
    Traversal& traversal = *state.traversal;
    if (traversal.cancelled) return false;
    if (state.depth >= kMaxDepth) {
        if (!traversal.depthWarned) {
            logWarning("Node::generate: nodes deeper than 512 levels are left out");
        }
        traversal.depthWarned = true;
        return false;
    }

    Matrix4::multiply(state.matrix, state.matrix, localMatrix_);
    if (materialIndex_ >= 0) state.materialIndex = materialIndex_;
    if (hidden_) {
        state.hidden = true;
        return true;
    }

    int32_t kind = DeformerKind::None;
    std::unique_ptr<MemoryMesh> localMesh;
    std::vector<int32_t> types;
    std::vector<ComponentOutput> outputs;
    if (shape_) {
        if (shape_->getName() == kPruneShapeName) state.pruneNode = this;
        kind = shape_->deformerKind();
        if (kind & (DeformerKind::CollectedGeometry | DeformerKind::ChildPoints)) {
            localMesh.reset(new (std::nothrow) MemoryMesh());
            if (!localMesh) {
                logDebug("no localMesh!");
                return false;
            }
        }
        if (state.progress && state.progress->cancelled()) {
            traversal.cancelled = true;
            return false;
        }
        evaluateShape(state, out, localMesh != nullptr, &types, &outputs);
    }

    // Progress: this node's share starts at its depth's fraction of the
    // range; each placement below gets an equal part of what follows.
    const double d = state.depth / 512.0;
    uint32_t placements = 0;
    for (size_t i = 0; i < children_.size(); ++i) {
        forEachPlacement(types, outputs, i, [&](const Link&) {
            ++placements;
            return true;
        });
    }
    double position = state.progressBase + state.progressRange * d;
    if (state.progress) state.progress->set(position);
    const double step = state.progressRange / (d + placements);

    Remembered remembered;
    for (size_t i = 0; i < children_.size() && !traversal.cancelled; ++i) {
        Node* child = children_[i];
        forEachPlacement(types, outputs, i, [&](const Link& link) {
            GenerateState childState(state);
            childState.depth = state.depth + 1;
            Matrix4 inverseLink;
            Matrix4::inverse(inverseLink, link.transform);
            Matrix4::multiply(childState.matrix, state.matrix, inverseLink);
            if (link.hasInstanceData) {
                childState.growth = link.growth;
                childState.thickness = link.thickness;
                childState.density = link.density;
                childState.index = link.index;
                childState.count = link.count;
            }
            childState.progressBase = position;
            childState.progressRange = step;
            if (localMesh) {
                generateIntoMesh(child, childState, localMesh.get(), state, out, &remembered);
            } else {
                child->generateNode(childState, out);
            }
            position += step;
            return !traversal.cancelled;
        });
    }
    if (traversal.cancelled) return false;
    if (localMesh) writeDeformed(kind, state, localMesh.get(), &outputs, out, remembered);
    return true;
}

// The shape's evaluation, with its own frame so that the parameter view and
// the stream over the null sink are gone before the children recurse.
[[gnu::noinline]] void Node::evaluateShape(const GenerateState& state, GeometryStream* out,
                                           bool collecting, std::vector<int32_t>* types,
                                           std::vector<ComponentOutput>* outputs) {
    ParamOverlay evaluation(params_);
    evaluation.globalMatrix = state.matrix;
    evaluation.localMatrix = localMatrix_;
    evaluation.growth = state.growth;
    evaluation.thickness = state.thickness;
    evaluation.density = state.density;
    evaluation.instanceIndex = state.index;
    evaluation.instanceCount = state.count;
    shape_->listOutputTypes(&evaluation, types, childCount());

    int32_t mask = 0;
    for (int32_t type : *types) {
        if (type != OutputType::Geometry) mask |= type;
    }
    Node* geometryChild = nullptr;
    for (size_t i = 0; i < children_.size() && i < types->size(); ++i) {
        if ((*types)[i] == OutputType::Geometry) geometryChild = children_[i];
    }
    evaluation.geometryLink = geometryChild;
    evaluation.rayTarget = state.pruneNode;

    if (collecting) {
        NullGeometrySink discarded;
        PolygonStream stream(&discarded, kStreamFlags);
        shape_->evaluate(&evaluation, &stream, mask, outputs, 1.0);
        return;
    }
    out->begin(kOpenGroup);
    out->begin(TransformBlock);
    out->putMatrix(Matrix4::inverse(state.matrix));
    if (state.nameCodes) {
        int code = 0;
        if (!state.nameCodes->find(name_, &code)) {
            code = addNameCode(out, name_);
            state.nameCodes->enterNew(name_, code);
        }
        out->begin(AttributeBlock);
        out->setSubtype(NameList);
        out->putInt(code);
    }
    if (state.materialIndex >= 0) {
        out->begin(MaterialBlock);
        out->putInt(state.materialIndex);
    }
    shape_->evaluate(&evaluation, out, mask, outputs, 1.0);
    out->begin(kCloseGroup);
}

// A deformer's child is generated in the deformer's own frame into its
// mesh; the deformer keeps the child's material and the code of its name
// in the outer stream. Its own frame keeps the stream off the recursion's
// frames when no deformer is met.
[[gnu::noinline]] void Node::generateIntoMesh(Node* child, GenerateState& childState, MemoryMesh* mesh,
                            const GenerateState& state, GeometryStream* out,
                            Remembered* remembered) {
    childState.matrix = Matrix4();
    PolygonStream stream(mesh, kStreamFlags);
    child->generateNode(childState, &stream);
    remembered->materialIndex = childState.materialIndex;
    remembered->nameCode = -1;
    if (!state.nameCodes) return;
    const std::string name = child->getName();
    if (!state.nameCodes->find(name, &remembered->nameCode)) {
        remembered->nameCode = addNameCode(out, name);
        state.nameCodes->enter(name, remembered->nameCode);
    }
}

[[gnu::noinline]] void Node::writeDeformed(int32_t kind, const GenerateState& state, MemoryMesh* mesh,
                         std::vector<ComponentOutput>* outputs, GeometryStream* out,
                         const Remembered& remembered) {
    if (kind & DeformerKind::CollectedGeometry) {
        out->begin(kOpenGroup);
        out->begin(TransformBlock);
        out->putMatrix(Matrix4::inverse(state.matrix));
        out->begin(AttributeBlock);
        out->setSubtype(NameList);
        out->putInt(remembered.nameCode);
        out->begin(MaterialBlock);
        out->putInt(remembered.materialIndex);
        shape_->deformGeometry(ownParams(), mesh);
        writeMesh(out, mesh);
        out->begin(kCloseGroup);
    }
    if (kind & DeformerKind::ChildPoints) {
        shape_->deformPoints(ownParams(), mesh, outputs, this);
        writeMesh(out, mesh);
    }
}

}  // namespace sylvo
