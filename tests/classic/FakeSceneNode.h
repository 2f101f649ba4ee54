/*
 * Lets tests build a scene tree by hand: addChild grows it, and the lookups read the public fields
 * back. Each node owns its children, so the tree lives as long as its root. The global matrix
 * stays the identity whatever the local matrices hold.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "components/SceneNode.h"
#include "foundation/ParamSet.h"

namespace sylvo::test {

// A scene node made by hand: its children, local matrix and own
// parameters are whatever the test puts there.
class FakeSceneNode : public SceneNode {
public:
    std::string getName() const override { return "fake"; }
    Matrix4 getGlobalMatrix() const override { return Matrix4(); }
    Matrix4 getLocalMatrix() const override { return local; }
    CurveBase* splineView() override { return nullptr; }
    PolygonMesh* meshView() override { return nullptr; }
    double rayDistance(const Vector&, const Vector&, bool) override { return -1.0; }

    uint32_t childCount() const override { return static_cast<uint32_t>(children.size()); }
    // An index past the end gives null; the node keeps ownership of what it returns.
    SceneNode* childAt(uint32_t i) const override { return i < children.size() ? children[i].get() : nullptr; }
    Simple* getShape() const override { return nullptr; }
    ParameterSource* ownParams() override { return &params; }

    // The reference survives later calls, because a growing vector moves the owning pointers and
    // not the nodes.
    FakeSceneNode& addChild() {
        children.push_back(std::make_unique<FakeSceneNode>());
        return *children.back();
    }

    Matrix4 local;
    ParamSet params;
    std::vector<std::unique_ptr<FakeSceneNode>> children;
};

}  // namespace sylvo::test
