#pragma once

#include "c4d/NodeData.h"

namespace c4d {

// The plug-in part of a tag.
class TagData : public NodeData {};

}  // namespace c4d
