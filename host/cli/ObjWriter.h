#pragma once

#include <cstdint>
#include <string>

namespace c4d {
class BaseObject;
}

namespace host {

class Host;

// What an OBJ text holds.
struct ObjCounts {
    uint64_t objects = 0;
    uint64_t points = 0;
    uint64_t polygons = 0;
    uint64_t uvs = 0;  // vt lines
};

// Appends every polygon object of the tree below root (root included, its
// following siblings too) to out as Wavefront OBJ text: a "g" line named by
// the object's path of names (white space as '_'), "usemtl" with the
// material of the nearest texture tag, the points in world coordinates,
// one "vt" per polygon corner when the object has a UVW tag, and 1-based
// faces. A polygon with an index outside the object's points is skipped.
// Numbers are the shortest text that reads back to the same double.
// Material links are resolved through host.
void appendObj(const Host& host, c4d::BaseObject* root, std::string& out, ObjCounts& counts);

}  // namespace host
