#pragma once

#include "HostNode.h"

namespace host {

// The names and settings a host node starts with.
void writeBuiltinDefaults(HostNode& node);
// A caller-owned polygon object of a cube or sphere, with the primitive's
// name, matrix and copies of its tags; null for other types or when memory
// runs out.
HostNode* polygonForm(HostNode& primitive);
// A caller-owned spline of a circle or arc primitive, likewise.
HostNode* splineForm(HostNode& primitive);

}  // namespace host
