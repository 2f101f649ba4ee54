#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "components/SceneNode.h"
#include "foundation/Matrix4.h"
#include "foundation/ParamSet.h"
#include "scene/ReadOnlyParams.h"

namespace sylvo {

class CurveBase;
class GenerateState;
class GeometryStream;
class MemoryMesh;
class Simple;
struct ComponentOutput;

// One node of the classic scene graph: a shape (a component or primitive)
// with its own parameters, a local matrix, a material index and a hidden
// flag, or a spline. The local matrix holds the inverse of the node's
// placement, so composing on the right accumulates world-to-object matrices.
//
// Children are shared: each parent holding a node counts once in its
// reference count, and the last parent to go deletes it. addChild keeps the
// graph free of cycles.
class Node : public SceneNode {
public:
    // Generation goes no deeper than this many levels below the root.
    static constexpr uint32_t kMaxDepth = 512;
    // print stops after this many lines.
    static constexpr uint32_t kMaxPrintLines = 100000;

    Node();
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // ObjectProxy: the name, the identity as global matrix, the local
    // matrix, the owned spline; no mesh and no ray hit.
    std::string getName() const override;
    Matrix4 getGlobalMatrix() const override;
    Matrix4 getLocalMatrix() const override;
    CurveBase* splineView() override;
    PolygonMesh* meshView() override;
    double rayDistance(const Vector& origin, const Vector& direction, bool limited) override;

    // Logs the tree below this node, one line a node: 4 blanks per level of
    // indent, the name and " [shape name]". A node shared by several parents
    // prints once per path; printing stops at kMaxDepth levels and after
    // kMaxPrintLines lines, with one warning each.
    virtual void print(int indent);

    // SceneNode.
    uint32_t childCount() const override;
    SceneNode* childAt(uint32_t i) const override;
    Simple* getShape() const override;
    ParameterSource* ownParams() override { return &readOnly_; }

    void setName(const std::string& name) { name_ = name; }
    void setMaterialIndex(int32_t index) { materialIndex_ = index; }
    int32_t getMaterialIndex() const { return materialIndex_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    bool isHidden() const { return hidden_; }
    void setMatrix(const Matrix4& m) { localMatrix_ = m; }
    // Takes ownership; replacing a shape deletes it and empties the
    // parameters before the new shape writes its defaults (size 1.0);
    // handing back the shape already held changes nothing.
    void setShape(Simple* shape);
    // Takes ownership of the spline; a previous one is deleted.
    void setSpline(CurveBase* spline);
    // The node's own parameters, for the builder that fills them.
    ParamSet& params() { return params_; }
    uint32_t refCount() const { return refCount_; }

    // A copy of the children in insertion order.
    std::vector<Node*> getChildren() const;

    // Appends child to the first node, in a depth-first search in child
    // order from this one, whose name is parentName (to this node when
    // parentName is empty). Refused (false, no count changed) for a null
    // child, when no node has the name, and when the child is the found node
    // or lies above it.
    bool addChild(Node* child, const std::string& parentName);

    // Writes this node and its subtree into out (see NodeGenerate.cpp).
    // False for a null stream, a node kMaxDepth or more levels deep, a
    // failed allocation and a cancelled traversal.
    bool generate(GenerateState& state, GeometryStream* out);

private:
    struct Remembered;

    bool generateNode(GenerateState& state, GeometryStream* out);
    void evaluateShape(const GenerateState& state, GeometryStream* out, bool collecting,
                       std::vector<int32_t>* types, std::vector<ComponentOutput>* outputs);
    void generateIntoMesh(Node* child, GenerateState& childState, MemoryMesh* mesh,
                          const GenerateState& state, GeometryStream* out, Remembered* remembered);
    void writeDeformed(int32_t kind, const GenerateState& state, MemoryMesh* mesh,
                       std::vector<ComponentOutput>* outputs, GeometryStream* out,
                       const Remembered& remembered);
    Node* findByName(const std::string& name);
    bool reaches(const Node* target) const;

    CurveBase* spline_ = nullptr;
    ParamSet params_;
    ReadOnlyParams readOnly_{&params_};
    uint32_t refCount_ = 0;
    std::string name_;
    Matrix4 localMatrix_;
    int32_t materialIndex_ = -1;
    bool hidden_ = false;
    std::vector<Node*> children_;
    Simple* shape_ = nullptr;
};

}  // namespace sylvo
