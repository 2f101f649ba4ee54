#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "components/ComponentOutput.h"
#include "components/SceneNode.h"
#include "components/Simple.h"
#include "foundation/GeometryStream.h"
#include "foundation/Log.h"
#include "foundation/MemoryMesh.h"
#include "foundation/ParameterSource.h"
#include "foundation/PolygonStream.h"
#include "scene/Node.h"
#include "scene/WriteMesh.h"

namespace sylvo::test {

// What a stub shape saw of one evaluation.
struct Seen {
    std::string shape;
    Matrix4 global;
    Matrix4 local;
    double growth = 0.0;
    double thickness = 0.0;
    double density = 0.0;
    int32_t index = 0;
    int32_t count = 0;
    ObjectProxy* geometryLinkWhileListing = nullptr;
    ObjectProxy* rayTargetWhileListing = nullptr;
    ObjectProxy* geometryLink = nullptr;
    ObjectProxy* rayTarget = nullptr;
    ObjectProxy* pathLink = nullptr;
    CurveBase* geometrySpline = nullptr;  // the spline link 1006 shows
    double ownReal = 0.0;  // the node's own 100 as the copy answers it
    int32_t mask = -1;
    uint32_t childCount = 0;
};

// A shape that lists scripted types, answers scripted outputs, draws one
// quad of scripted points in its own coordinates and records what it saw.
// The record outlives the shape, which its node deletes.
class StubShape : public Simple {
public:
    explicit StubShape(std::vector<Seen>* log, std::string name = "Stub")
        : log_(log), name_(std::move(name)) {}

    std::string getName() const override { return name_; }
    int32_t deformerKind() const override { return kind; }

    bool listOutputTypes(ParameterSource* params, std::vector<int32_t>* list,
                         uint32_t children) override {
        pending_ = Seen{};
        pending_.shape = name_;
        pending_.childCount = children;
        pending_.geometryLinkWhileListing = params->getLink(ParamId::GeometryLink);
        pending_.rayTargetWhileListing = params->getLink(ParamId::RayTarget);
        if (useDefaultTypes) return Simple::listOutputTypes(params, list, children);
        list->insert(list->end(), types.begin(), types.end());
        return true;
    }

    int32_t evaluate(ParameterSource* params, GeometryStream* stream, int32_t mask,
                     std::vector<ComponentOutput>* outputs, double) override {
        Seen& s = pending_;
        s.global = params->getMatrix(ParamId::GlobalMatrix);
        s.local = params->getMatrix(ParamId::LocalMatrix);
        s.growth = params->getReal(ParamId::Growth);
        s.thickness = params->getReal(ParamId::Thickness);
        s.density = params->getReal(ParamId::Density);
        s.index = params->getInt(ParamId::InstanceIndex);
        s.count = params->getInt(ParamId::InstanceCount);
        s.geometryLink = params->getLink(ParamId::GeometryLink);
        s.rayTarget = params->getLink(ParamId::RayTarget);
        s.pathLink = params->getLink(ParamId::PathLink);
        s.geometrySpline = params->getLinkedSpline(ParamId::GeometryLink);
        s.ownReal = params->getReal(100);
        s.mask = mask;
        // A shape may write into the copy; the node's own set must not see it.
        params->setReal(100, -1.0);
        if (log_) log_->push_back(s);
        if (!quad.empty()) {
            MemoryMesh mesh;
            uint32_t first = 0, firstPolygon = 0;
            mesh.appendSize(static_cast<uint32_t>(quad.size()), 1, &first, &firstPolygon);
            for (uint32_t i = 0; i < quad.size(); ++i) mesh.setPoint(i, quad[i]);
            mesh.setPolygon(0, {0, 1, 2, 3, -1});
            writeMesh(stream, &mesh);
        }
        outputs->insert(outputs->end(), answer.begin(), answer.end());
        return 0;
    }

    bool deformGeometry(ParameterSource* params, MemoryMesh* mesh) override {
        deformedWith = params;
        pointsSeen.clear();
        for (uint32_t i = 0; i < mesh->pointCount(); ++i) pointsSeen.push_back(mesh->getPoint(i));
        for (uint32_t i = 0; i < mesh->pointCount(); ++i) {
            mesh->setPoint(i, mesh->getPoint(i) + offset);
        }
        return true;
    }

    bool deformPoints(ParameterSource* params, MemoryMesh* mesh, std::vector<ComponentOutput>*,
                      SceneNode* node) override {
        deformedWith = params;
        owner = node;
        childReals.clear();
        for (uint32_t i = 0; node && i < node->childCount(); ++i) {
            childReals.push_back(node->childAt(i)->ownParams()->getReal(5001));
        }
        for (uint32_t i = 0; i < mesh->pointCount(); ++i) {
            mesh->setPoint(i, mesh->getPoint(i) + offset);
        }
        return true;
    }

    // Scripted behaviour.
    std::vector<int32_t> types;
    bool useDefaultTypes = false;
    std::vector<ComponentOutput> answer;
    std::vector<Vector> quad;
    int32_t kind = 0;
    Vector offset;

    // What the deformer operations were given.
    ParameterSource* deformedWith = nullptr;
    SceneNode* owner = nullptr;
    std::vector<Vector> pointsSeen;
    std::vector<double> childReals;

private:
    std::vector<Seen>* log_;
    std::string name_;
    Seen pending_;
};

// One output of the given type holding the given placements.
inline ComponentOutput outputOf(int32_t type, std::vector<Link> links) {
    ComponentOutput out;
    out.type = type;
    out.links = std::move(links);
    return out;
}

inline Link placedAt(const Matrix4& transform) {
    Link link;
    link.transform = transform;
    return link;
}

// A node named `name` that owns `shape`; the caller adds it to a parent,
// which then owns it.
inline Node* shapedNode(const std::string& name, Simple* shape) {
    Node* node = new Node();
    node->setName(name);
    node->setShape(shape);
    return node;
}

// A node with a fresh stub shape.
inline Node* stubNode(const std::string& name, std::vector<Seen>* log, StubShape** shape = nullptr,
                      const std::string& shapeName = "Stub") {
    auto* stub = new StubShape(log, shapeName);
    if (shape) *shape = stub;
    return shapedNode(name, stub);
}

// The four corners of a unit quad in the xy plane.
inline std::vector<Vector> unitQuad() { return {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}; }

// Keeps every value reported and answers cancelled from a chosen call of
// isCancelled on.
class RecordingReporter : public ProgressReporter {
public:
    void start(const std::string&) override {}
    void clear() override {}
    void spin() override {}
    void setProgress(double fraction) override { values.push_back(fraction); }
    bool isCancelled() override { return ++cancelQuestions > cancelAfter; }

    std::vector<double> values;
    uint64_t cancelQuestions = 0;
    uint64_t cancelAfter = UINT64_MAX;
};

}  // namespace sylvo::test
