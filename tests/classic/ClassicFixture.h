/*
 * Lets tests run components without a real scene. A test fills the public fields of a fake node or
 * linked object, and the component reads them back through the virtual interface, so a change to a
 * field shows at the next call. The free functions supply expected points, constant curves and
 * rigid placements to compare with or to feed in.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "components/SceneNode.h"
#include "components/Simple.h"
#include "foundation/CurveParam.h"
#include "foundation/MemoryMesh.h"
#include "foundation/ObjectProxy.h"
#include "foundation/ParamSet.h"
#include "foundation/SplineCurve.h"

namespace sylvo::classic_test {

inline void expectNear(const Vector& got, const Vector& want, double tolerance,
                       const std::string& what = "") {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

// p × Rz(θ) and p × Rx(θ) in the classic shapes, written out.
inline Vector turnZ(const Vector& p, double a) {
    // A positive angle takes x towards y: at π/2, (1, 0, 0) goes to (0, 1, 0).
    return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a), p.z};
}
inline Vector turnX(const Vector& p, double a) {
    // A positive angle takes y towards z: at π/2, (0, 1, 0) goes to (0, 0, 1).
    return {p.x, p.y * std::cos(a) - p.z * std::sin(a), p.y * std::sin(a) + p.z * std::cos(a)};
}

inline CurveParam constant(double y) { return CurveParam("id", -10.0, 10.0, y, y); }

// A linked object: a spline with a local matrix, or a polygon mesh.
class ProfileProxy : public ObjectProxy {
public:
    SplineCurve curve;
    MemoryMesh mesh;
    // Decides which view is handed out; the other one is null, so a proxy is never a spline and a
    // mesh at once.
    bool isMesh = false;
    Matrix4 local;

    std::string getName() const override { return isMesh ? "mesh" : "profile"; }
    Matrix4 getGlobalMatrix() const override { return local; }
    Matrix4 getLocalMatrix() const override { return local; }
    CurveBase* splineView() override { return isMesh ? nullptr : &curve; }
    PolygonMesh* meshView() override { return isMesh ? &mesh : nullptr; }
    double rayDistance(const Vector&, const Vector&, bool) override { return -1.0; }
};

// A scene node as a component sees it: children, a shape, own parameters.
class FakeNode : public SceneNode {
public:
    explicit FakeNode(std::unique_ptr<Simple> shape = nullptr) : shape_(std::move(shape)) {}

    ParamSet params;
    Matrix4 local;
    // Not owned: whoever adds a child must keep it alive for as long as this node is used.
    std::vector<FakeNode*> children;

    std::string getName() const override { return "node"; }
    // Parents are not followed, so the global matrix is the local one even for a nested node.
    Matrix4 getGlobalMatrix() const override { return local; }
    Matrix4 getLocalMatrix() const override { return local; }
    CurveBase* splineView() override { return nullptr; }
    PolygonMesh* meshView() override { return nullptr; }
    double rayDistance(const Vector&, const Vector&, bool) override { return -1.0; }

    uint32_t childCount() const override { return static_cast<uint32_t>(children.size()); }
    SceneNode* childAt(uint32_t i) const override {
        return i < children.size() ? children[i] : nullptr;
    }
    Simple* getShape() const override { return shape_.get(); }
    ParameterSource* ownParams() override { return &params; }

private:
    std::unique_ptr<Simple> shape_;
};

}  // namespace sylvo::classic_test

namespace sylvo::classic_test {

// A rotation by three angles followed by a move.
inline Matrix4 rigid(double ax, double ay, double az, const Vector& move) {
    Matrix4 m = Matrix4::multiply(Matrix4::multiply(Matrix4::rotateX(ax), Matrix4::rotateY(ay)),
                                  Matrix4::rotateZ(az));
    // Replaces the translation row after the turns are multiplied, so the move itself is not
    // rotated.
    m.setRow(3, move);
    return m;
}

}  // namespace sylvo::classic_test
