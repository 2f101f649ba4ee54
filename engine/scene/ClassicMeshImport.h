#pragma once

#include <string>

#include "scene/ClassicNodeBuilder.h"

namespace sylvo {

class ParameterSource;
class PolygonSink;

// Imports a classic file as one mesh: reads it into a node tree under a
// World, logs the tree, generates it from the root state (the global
// progress holder) into a polygon stream with flags 1 over `sink` and
// flushes. `materials`, when given, receives the builder's material table.
// False when the file cannot be read and built (nothing is generated then)
// and when the generation is cancelled.
bool importClassicMesh(ParameterSource* settings, const std::string& path, PolygonSink* sink,
                       ClassicNodeBuilder::MaterialMap* materials);

}  // namespace sylvo
