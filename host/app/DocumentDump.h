#pragma once

#include <string>

namespace c4d {
class BaseDocument;
class BaseList2D;
}  // namespace c4d

namespace host {

class Host;

// A text picture of a document for tests to compare and to print when they
// fail: its time range, then every object in hierarchy order (type, name,
// local and world matrix, editor and render mode, container by id, point,
// polygon and segment counts, tags, children, each one level deeper), then
// every material (name, container, channels). Numbers are written in their
// shortest form that reads back the same, without the locale; links by the
// kind and name of the node they reach ("none" for an empty link, "freed"
// once the node is gone); custom values by their type id and the tokens
// their class writes to a HyperFile.
std::string dumpDocument(Host& host, c4d::BaseDocument* doc);
// One object, tag or material alone, at the given depth.
std::string dumpNode(Host& host, c4d::BaseList2D* node, int depth = 0);

}  // namespace host
