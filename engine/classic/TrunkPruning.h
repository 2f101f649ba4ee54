#pragma once

#include <vector>

#include "classic/PathFrame.h"
#include "foundation/Matrix4.h"

namespace sylvo {

class ObjectProxy;

// Cuts the trunk where it leaves the pruning volume: the first child of the
// pruning node, in order, whose shape is a Sphere, Cylinder, Cone or Box.
// Each frame from the second on has its origin taken out of the tree's world
// matrix (inverse of worldMatrix) and into the child's local matrix; the
// first frame outside is kept and every later one removed. A link that is no
// scene node, or a node without a solid child, leaves the trunk whole.
void pruneTrunk(std::vector<PathFrame>& frames, ObjectProxy* pruningNode,
                const Matrix4& worldMatrix);

}  // namespace sylvo
