#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace c4d {
class BaseList2D;
class BaseObject;
}  // namespace c4d

namespace host {

class Host;

// What an OBJ text holds.
struct ObjCounts {
    uint64_t objects = 0;
    uint64_t points = 0;
    uint64_t polygons = 0;
    uint64_t uvs = 0;  // vt lines
};

// The materials the "usemtl" lines of an OBJ text name, each under one name
// of its own, in the order of first use. A name is the material's name with
// white space as '_' ("material" when it is empty); a name already taken by
// another material gets "_2", "_3", ... appended. Null stands for faces
// without a material once earlier faces had one: they are named "None" (made
// unique the same way), which the material library writes as plain grey.
class ObjMaterials {
public:
    struct Entry {
        c4d::BaseList2D* material;  // null for "None"
        std::string name;
    };

    const std::string& nameOf(c4d::BaseList2D* material);
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
    std::set<std::string> taken_;
};

// Appends every polygon object of the tree below root (root included, its
// following siblings too) to out as Wavefront OBJ text: a "g" line named by
// the object's path of names (white space as '_'), a "usemtl" line at the
// start of each run of faces of one material, the points in world
// coordinates, one "vt" per polygon corner when the object has a UVW tag,
// and 1-based faces. A polygon with an index outside the object's points is
// skipped. Numbers are the shortest text that reads back to the same double.
//
// A polygon's material is that of the last texture tag of its object, in
// tag order, whose restriction names a polygon selection of the object
// holding the polygon; failing that, that of the last unrestricted texture
// tag of the nearest object, going up from the polygon's own, that has one.
// A tag whose material is gone counts as no tag, and so does a restricted
// tag whose selection the object lacks. Restricted tags of parents do not
// reach their children.
//
// An object switched off for rendering is left out, and so is an object
// below it whose render mode is undefined (the default); a render mode set
// on brings an object below a switched-off one back. The objects below a
// left-out object are still visited. Material links are resolved through
// host.
void appendObj(const Host& host, c4d::BaseObject* root, std::string& out, ObjCounts& counts, ObjMaterials& materials);

}  // namespace host
