/*
 * Builds a tree of Nodes from the importer's create and insert calls. A create operation makes a
 * node, fills its numbered parameters and enters it in the registry, whose answer is the name
 * later calls must use. insertUnder then links nodes by name, and linking one to the World takes
 * it out of the registry. Nodes that end up without a parent are deleted by the destructor, so the
 * World has to outlive the builder. Material records are gathered beside the tree in a table keyed
 * by material index.
 */
#include "scene/ClassicNodeBuilder.h"

#include <algorithm>
#include <climits>
#include <new>

#include "components/AttractorPrim.h"
#include "components/Box.h"
#include "components/Cone.h"
#include "components/Cylinder.h"
#include "components/Disk.h"
#include "components/Plane.h"
#include "components/Sphere.h"
#include "components/Variation.h"
#include "foundation/Log.h"
#include "foundation/SplineCurve.h"
#include "foundation/SplineFunctions.h"
#include "scene/NodeMaking.h"
#include "scene/NodeMaterial.h"
#include "scene/World.h"

namespace sylvo {

namespace {

// segments + more, kept within an int.
int32_t plusSaturated(int32_t segments, int32_t more) {
    // The sum is formed in 64 bits, since INT32_MAX + 4 would overflow an int; here it gives
    // INT32_MAX.
    return static_cast<int32_t>(std::min<int64_t>(int64_t{segments} + more, INT32_MAX));
}

// A node of the name and placement that owns `spline`; null, deleting the
// spline, when the node cannot be had.
Node* splineNode(const std::string& name, const Matrix4& placement, SplineCurve* spline) {
    // Ownership of the spline passes in on every path, so a caller must not touch or delete it
    // after the call, even when null comes back.
    Node* node = new (std::nothrow) Node();
    if (!node) {
        delete spline;
        return nullptr;
    }
    node->setName(name);
    // The node stores the inverse of the placement, not the placement itself.
    node->setMatrix(Matrix4::inverse(placement));
    node->setSpline(spline);
    return node;
}

}  // namespace

// The World is borrowed and may be null; nodes can then still be made and linked to each other,
// but inserting at the top level fails.
ClassicNodeBuilder::ClassicNodeBuilder(World* world) : world_(world) {}

// The nodes no parent holds are collected before any goes: deleting one
// releases its children, and their registry entries must not be read after.
// Every unlinked node goes, so the order they go in changes nothing.
ClassicNodeBuilder::~ClassicNodeBuilder() {
    std::vector<Node*> unlinked;
    for (Node* node : registry_.nodesInAnyOrder()) {
        // A count of zero means no parent holds the node. A node with a parent is left to that
        // parent; deleting it here as well would free it twice.
        if (node && node->refCount() == 0) unlinked.push_back(node);
    }
    registry_.clear();
    materialTable_.clear();
    for (Node* node : unlinked) delete node;
}

std::string ClassicNodeBuilder::registerNode(const std::string& name, Node* node) {
    // Taking null here lets the spline operations pass on the result of splineNode unchecked: a
    // failed node becomes the empty name that stands for nothing made.
    if (!node) return "";
    return registry_.add(name, node);
}

// Frame count and background have no place in the node tree; both are accepted and ignored.
bool ClassicNodeBuilder::setFrames(int) { return true; }

bool ClassicNodeBuilder::setBackground(const float*) { return true; }

bool ClassicNodeBuilder::addMaterial(const std::string& name, const MaterialRecord& material, const Vector&,
                                     const Vector&, int materialIndex) {
    logDebug("addMaterial(" + name + ", " + material.name + ", " + std::to_string(materialIndex) + ")");
    // The node is looked up first, so an unknown name leaves the material table untouched.
    Node* node = registry_.find(name);
    if (!node) return false;
    node->setMaterialIndex(materialIndex);
    // The first record stored for an index stays: a second material arriving with index 3 changes
    // nothing in the table, though its node still gets index 3.
    materialTable_.emplace(materialIndex, material);
    auto* owned = new (std::nothrow) NodeMaterial(material.name, material.uvOffset, material.uvScale);
    // Nothing reads the World's copy; the record is in the table already.
    if (!owned || !world_ || !world_->addOwned(owned)) {
        delete owned;
        logDebug("addMaterial: the World keeps no copy of " + material.name);
    }
    return true;
}

bool ClassicNodeBuilder::insertUnder(const std::string& name, const std::string& parent) {
    logDebug("insertUnder(" + name + ", " + parent + ")");
    Node* node = registry_.find(name);
    if (!node) {
        logDebug("object not found in node list");
        return false;
    }
    if (parent.empty()) {
        if (!world_ || !world_->addChild(node, "")) {
            logDebug("insertUnder Error");
            return false;
        }
        // The World holds the node now, so its name is given up and the destructor no longer looks
        // at it. Later calls cannot find it, so everything that goes below a root must be inserted
        // before the root itself: insertUnder("leaf", "tree") fails once insertUnder("tree", "")
        // has succeeded.
        registry_.remove(name);
        return true;
    }
    Node* parentNode = registry_.find(parent);
    if (!parentNode) {
        logDebug("parent not found in node list");
        return false;
    }
    // Unlike a top-level node, the child stays registered, so it can still receive a material or
    // serve as a parent itself.
    if (!parentNode->addChild(node, "")) {
        logDebug("insertUnder Error");
        return false;
    }
    return true;
}

std::string ClassicNodeBuilder::createMesh(const std::string& name, bool, const Matrix4&, PolygonMesh*, int) {
    logDebug("createMesh");
    return name;
}

std::string ClassicNodeBuilder::createSpline(const std::string& name, bool, const Matrix4& matrix, int, int,
                                             SplineCurve* spline) {
    logDebug("createSpline");
    if (!spline) return "";
    // The caller keeps its spline, which may be a local as in createPathFromPoints, so the node
    // gets a copy of its own. Until splineNode takes that copy over, each failure has to delete it
    // here.
    auto* copy = new (std::nothrow) SplineCurve();
    if (!copy) return "";
    if (!copySpline(*copy, *spline)) {
        delete copy;
        return "";
    }
    return registerNode(name, splineNode(name, matrix, copy));
}

std::string ClassicNodeBuilder::createBox(const std::string& name, const Matrix4& matrix, int segments,
                                          double size) {
    logDebug("createBox");
    auto made = makeShapedNode<Box>(name, matrix);
    if (!made) return "";
    made.params().setInt(10003, segments);
    // One size serves all three axes, which makes the box a cube.
    made.params().setVector(10600, Vector(size, size, size));
    // release gives the node up to the registry; an earlier return would let `made` clean it up.
    // The other shape operations end the same way.
    return registerNode(name, made.node.release());
}

// Height comes before radius here, while createCylinder takes radius first. Both are doubles, so
// the compiler does not notice a swap. The third count is ignored.
std::string ClassicNodeBuilder::createCone(const std::string& name, const Matrix4& matrix, int a, int b, int,
                                           double height, double radius) {
    logDebug("createCone");
    auto made = makeShapedNode<Cone>(name, matrix);
    if (!made) return "";
    made.params().setInt(10000, a);
    made.params().setInt(10001, b);
    made.params().setReal(10200, radius);
    made.params().setReal(10201, height);
    return registerNode(name, made.node.release());
}

std::string ClassicNodeBuilder::createCylinder(const std::string& name, const Matrix4& matrix, int segments,
                                               double radius, double height) {
    logDebug("createCylinder");
    auto made = makeShapedNode<Cylinder>(name, matrix);
    if (!made) return "";
    // The single segment count is used for both parameters, as it is for the plane and the disk.
    made.params().setInt(10000, segments);
    made.params().setInt(10001, segments);
    made.params().setReal(10300, radius);
    made.params().setReal(10301, height);
    return registerNode(name, made.node.release());
}

std::string ClassicNodeBuilder::createSphere(const std::string& name, const Matrix4& matrix, int segments,
                                             double radius) {
    logDebug("createSphere");
    auto made = makeShapedNode<Sphere>(name, matrix);
    if (!made) return "";
    // The sphere gets more divisions than asked for: 8 segments give 12 and 10. Near the top of
    // the int range both values stop at INT32_MAX.
    made.params().setInt(10000, plusSaturated(segments, 4));
    made.params().setInt(10001, plusSaturated(segments, 2));
    made.params().setReal(10100, radius);
    return registerNode(name, made.node.release());
}

std::string ClassicNodeBuilder::createPlane(const std::string& name, const Matrix4& matrix, int orientation,
                                            int segments, double size) {
    logDebug("createPlane");
    auto made = makeShapedNode<Plane>(name, matrix);
    if (!made) return "";
    made.params().setInt(10000, segments);
    made.params().setInt(10001, segments);
    made.params().setReal(10400, size);
    made.params().setInt(10401, orientation);
    return registerNode(name, made.node.release());
}

std::string ClassicNodeBuilder::createDisk(const std::string& name, const Matrix4& matrix, int segments,
                                           double radius) {
    logDebug("createDisk");
    auto made = makeShapedNode<Disk>(name, matrix);
    if (!made) return "";
    made.params().setInt(10000, segments);
    made.params().setInt(10001, segments);
    made.params().setReal(10500, radius);
    return registerNode(name, made.node.release());
}

std::string ClassicNodeBuilder::createCircle(const std::string& name, const Matrix4& matrix, int points,
                                             double radius) {
    logDebug("createCircle");
    auto* circle = new (std::nothrow) SplineCurve();
    if (!circle) return "";
    // A negative count is raised to 0 before the cast, which would otherwise turn -1 into
    // 4294967295 points. The circle is still owned here until splineNode receives it.
    if (!makeCircle(*circle, static_cast<uint32_t>(std::max(points, 0)), radius)) {
        delete circle;
        return "";
    }
    return registerNode(name, splineNode(name, matrix, circle));
}

std::string ClassicNodeBuilder::createArc(const std::string& name, double, double, double, double) {
    logDebug("createArc");
    return name;
}

std::string ClassicNodeBuilder::createAttractorPrim(const std::string& name, const Matrix4& matrix, int mode,
                                                    double centre, double strength) {
    logDebug("createAttractorPrim");
    auto made = makeShapedNode<AttractorPrim>(name, matrix);
    if (!made) return "";
    made.params().setReal(5000, centre);
    made.params().setReal(5001, strength);
    made.params().setInt(5002, mode);
    return registerNode(name, made.node.release());
}

std::string ClassicNodeBuilder::createVariation(const std::string& name, int mode, int seed, int compareIndex) {
    logDebug("createVariation");
    auto made = makeShapedNode<Variation>(name, Matrix4());
    if (!made) return "";
    // The call brings neither a placement nor a hide flag, so the node is given a default matrix
    // and made visible explicitly.
    made.node->setMatrix(Matrix4());
    made.node->setHidden(false);
    made.params().setInt(1000, mode);
    made.params().setInt(1001, seed);
    made.params().setInt(1002, compareIndex);
    return registerNode(name, made.node.release());
}

}  // namespace sylvo
