#pragma once

#include "c4d/NodeData.h"

namespace c4d {

// The plug-in part of a scene object: generators, spline generators and
// modifiers. Their callbacks join here as the host learns to run them.
class ObjectData : public NodeData {};

}  // namespace c4d
