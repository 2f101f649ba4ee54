#include "classic/Attractor.h"

#include <cmath>
#include <limits>
#include <string>

#include "components/SceneNode.h"
#include "foundation/Angles.h"
#include "foundation/Log.h"
#include "foundation/MemoryMesh.h"
#include "foundation/ParameterSource.h"

namespace sylvo {

namespace {

constexpr double kReach = 50.0;

// Moves the mesh's first n points as one child with the factor k = 100·s
// acts on them. The child's local matrix is the inverse of its placement:
// it takes a point into the child's coordinates, its inverse back out.
void attract(MemoryMesh& mesh, uint32_t n, const Matrix4& toChild, float k, const Vector& reference) {
    const Matrix4 fromChild = Matrix4::inverse(toChild);
    for (uint32_t j = 0; j < n; ++j) {
        const Vector q = toChild.transformPoint(mesh.getPoint(j));
        const Vector offset = q - reference;
        // A point out of reach has no weight, one on the reference point no
        // direction to move in; neither is written back. The reach is
        // tested before the distance is rounded to a float, which holds it.
        const double distance = length(offset);
        if (!(distance < kReach)) continue;
        const float d = static_cast<float>(distance);
        if (!(d < kReach) || d == 0.0f) continue;
        const float ratio = d / static_cast<float>(kReach);
        const float w = static_cast<float>((std::cos(kPi * ratio) + 1.0) / 2.0);
        const Vector moved = q + offset / d * w * k;
        mesh.setPoint(j, fromChild.transformPoint(moved));
    }
}

}  // namespace

Vector attractorReferencePoint(int32_t mode) {
    switch (mode) {
        case 1: return {1, 0, 0};
        case 2: return {0, 1, 0};
        case 3: return {0, 0, 1};
        case 4: return {1, 1, 1};
        default: return {0, 0, 0};
    }
}

bool Attractor::initParams(ParameterSource*, double) { return true; }

std::string Attractor::getName() const { return "Attractor"; }

int32_t Attractor::deformerKind() const { return DeformerKind::ChildPoints; }

bool Attractor::deformPoints(ParameterSource*, MemoryMesh* mesh, std::vector<ComponentOutput>*,
                             SceneNode* node) {
    if (!node || !mesh) return false;
    const uint32_t n = mesh->pointCount();
    logDebug("Attractor::deform points" + std::to_string(n));

    // The children as they are now, in order.
    const uint32_t childCount = node->childCount();
    for (uint32_t i = 0; i < childCount; ++i) {
        SceneNode* child = node->childAt(i);
        ParameterSource* own = child ? child->ownParams() : nullptr;
        if (!own) continue;
        const double strength = own->getReal(AttractorParam::Strength);
        // A strength that is not finite, or whose push does not fit a float,
        // acts as none.
        const double push = strength * 100.0;
        if (strength == 0.0 || !(std::fabs(push) <= std::numeric_limits<float>::max())) continue;
        const float k = static_cast<float>(push);
        const int32_t mode = own->getInt(AttractorParam::Mode);
        logDebug(" child: " + std::to_string(child->childCount()));
        if (n == 0) continue;
        attract(*mesh, n, child->getLocalMatrix(), k, attractorReferencePoint(mode));
    }
    return true;
}

}  // namespace sylvo
