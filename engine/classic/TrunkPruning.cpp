/*
 * Shortens a trunk's frame list in place at the first frame found outside a solid child of the
 * pruning node. It picks the volume first, then walks the frames from the base and stops at the
 * first exit, so a trunk that would re-enter stays cut.
 */
#include "classic/TrunkPruning.h"

#include <cstddef>
#include <string>

#include "components/SceneNode.h"
#include "components/Simple.h"

namespace sylvo {

namespace {

bool isSolid(const Simple* shape) {
    if (!shape) return false;
    const std::string name = shape->getName();
    return name == "Sphere" || name == "Cylinder" || name == "Cone" || name == "Box";
}

}  // namespace

void pruneTrunk(std::vector<PathFrame>& frames, ObjectProxy* pruningNode,
                const Matrix4& worldMatrix) {
    auto* node = dynamic_cast<SceneNode*>(pruningNode);
    if (!node) return;
    SceneNode* volume = nullptr;
    for (uint32_t i = 0; i < node->childCount() && !volume; ++i) {
        SceneNode* child = node->childAt(i);
        if (child && isSolid(child->getShape())) volume = child;
    }
    if (!volume) return;

    Simple* shape = volume->getShape();
    ParameterSource* sizes = volume->ownParams();
    const Matrix4 toTree = Matrix4::inverse(worldMatrix);
    const Matrix4 toVolume = volume->getLocalMatrix();
    for (size_t i = 1; i < frames.size(); ++i) {
        // Row 3 is the frame's origin; the containment test needs it in the volume's own space.
        const Vector w = toVolume.transformPoint(toTree.transformPoint(frames[i].matrix.row(3)));
        if (!shape->contains(sizes, w)) {
            // The + 1 keeps the frame outside: if frame 4 of 10 is the first out, frames 0 to 4
            // remain.
            frames.erase(frames.begin() + static_cast<std::ptrdiff_t>(i) + 1, frames.end());
            return;
        }
    }
}

}  // namespace sylvo
